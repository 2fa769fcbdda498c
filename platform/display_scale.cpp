#include "platform/display_scale.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QSettings>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#if KLUNK_HAVE_XCB
#include <QGuiApplication>
#include <sys/socket.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>
#endif

namespace klunk {

namespace {
// What Qt reads at start about scaling; we set them for our own start only.
constexpr std::array<const char*, 4> kScaleVariables = {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_FONT_DPI",
                                                        "QT_SCREEN_SCALE_FACTORS"};
using SavedVariables = std::array<std::optional<QByteArray>, kScaleVariables.size()>;
SavedVariables g_saved;
bool g_requested = false;
bool g_platformChosen = false;

SavedVariables SaveScaleVariables()
{
    SavedVariables saved;
    for (std::size_t i = 0; i < kScaleVariables.size(); ++i)
        saved[i] =
            qEnvironmentVariableIsSet(kScaleVariables[i]) ? std::optional(qgetenv(kScaleVariables[i])) : std::nullopt;
    return saved;
}

void RestoreScaleVariables(const SavedVariables& saved)
{
    for (std::size_t i = 0; i < kScaleVariables.size(); ++i)
        saved[i] ? qputenv(kScaleVariables[i], *saved[i]) : qunsetenv(kScaleVariables[i]);
}

void IgnoreDesktopScaling()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}
}  // namespace

double DisplayFactor()
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? std::max(1.0, screen->devicePixelRatio()) : 1.0;
}

int SurfaceScale(double factor)
{
    return std::max(1, int(std::ceil(factor - 1e-6)));
}

int DisplayScale()
{
    return SurfaceScale(DisplayFactor());
}

namespace {
// Qt will speak X11 to the display DISPLAY names: no other platform or display asked for on the
// command line or in the environment, and no Wayland session to prefer.
bool QtWillUseX11(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "-display") == 0)
            return false;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return platform == "xcb" || platform.startsWith("xcb:");
    return qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

bool PlatformAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

bool WaylandPluginInstalled()
{
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders)
        if (!QDir(folder + QStringLiteral("/platforms"))
                 .entryList({QStringLiteral("*qwayland*")}, QDir::Files)
                 .isEmpty())
            return true;
    return false;
}

QSize ProbeWithQt(int argc, char** argv)
{
    const SavedVariables saved = SaveScaleVariables();
    IgnoreDesktopScaling();
    qunsetenv("QT_SCALE_FACTOR");
    QSize size;
    {
        QGuiApplication probe(argc, argv);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = screen->geometry().size();
    }
    RestoreScaleVariables(saved);
    return size;
}
}  // namespace

#if KLUNK_HAVE_XCB
namespace {
std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> g_probeConnection(nullptr, &xcb_disconnect);
}
#endif

void ReleaseScreenProbe()
{
#if KLUNK_HAVE_XCB
    g_probeConnection.reset();
#endif
}

std::optional<QSize> ProbeX11ScreenPixels()
{
#if KLUNK_HAVE_XCB
    int number = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(nullptr, &number), &xcb_disconnect);
    if (!c || xcb_connection_has_error(c.get()))
        return std::nullopt;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    for (; it.rem > 0 && number > 0; --number)
        xcb_screen_next(&it);
    if (it.rem <= 0)
        return std::nullopt;
    const xcb_screen_t* root = it.data;
    QSize size(root->width_in_pixels, root->height_in_pixels);
    // Qt takes the primary monitor (the first when none is primary) where the server lists them.
    const auto free = [](void* p) { std::free(p); };
    const std::unique_ptr<xcb_randr_query_version_reply_t, decltype(free)> version(
        xcb_randr_query_version_reply(c.get(), xcb_randr_query_version(c.get(), 1, 5), nullptr), free);
    if (version && (version->major_version > 1 || version->minor_version >= 5)) {
        const std::unique_ptr<xcb_randr_get_monitors_reply_t, decltype(free)> monitors(
            xcb_randr_get_monitors_reply(c.get(), xcb_randr_get_monitors(c.get(), root->root, 1), nullptr), free);
        if (monitors) {
            bool found = false;
            for (auto m = xcb_randr_get_monitors_monitors_iterator(monitors.get()); m.rem > 0;
                 xcb_randr_monitor_info_next(&m)) {
                if (!found || m.data->primary)
                    size = QSize(m.data->width, m.data->height);
                found = true;
                if (m.data->primary)
                    break;
            }
        }
    }
    g_probeConnection = std::move(c);
    return size;
#else
    return std::nullopt;
#endif
}

QSize ProbeScreenPixels(int argc, char** argv)
{
    // Asking the X server takes a few requests; starting Qt an extra time takes as long as the rest of the start.
    if (QtWillUseX11(argc, argv))
        if (const std::optional<QSize> size = ProbeX11ScreenPixels())
            return *size;
    return ProbeWithQt(argc, argv);
}

void PreferAvailablePlatform(int argc, char** argv)
{
    if (PlatformAsked(argc, argv) || !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsSet("DISPLAY") || WaylandPluginInstalled())
        return;
    qputenv("QT_QPA_PLATFORM", "xcb");
    g_platformChosen = true;
}

void RequestDisplayScale(double scale)
{
    g_saved = SaveScaleVariables();
    g_requested = true;
    IgnoreDesktopScaling();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(std::max(scale, 1.0), 'g', 12));
    // The design's fonts are sized for 96 dots per inch; the factor does all the enlarging.
    qputenv("QT_FONT_DPI", "96");
}

void RestoreScaleEnvironment()
{
    if (g_platformChosen)
        qunsetenv("QT_QPA_PLATFORM");
    g_platformChosen = false;
    if (!g_requested)
        return;
    RestoreScaleVariables(g_saved);
    g_requested = false;
}

void WidenDisplayPipe()
{
#if KLUNK_HAVE_XCB
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    // An animation frame at twice the size is about 64 KiB of pixels: with room for it in the
    // socket the frame goes out in one write, and the program need not sleep until the display
    // server has read the first part.
    const int bytes = 1 << 20;
    setsockopt(xcb_get_file_descriptor(x11->connection()), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
#endif
}

int ScaleSetting()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "KLUNK", "KLUNK");
    bool ok = false;
    const int value = settings.value("Display/Scale").toString().trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

}  // namespace klunk
