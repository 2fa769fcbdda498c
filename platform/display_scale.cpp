#include "platform/display_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <array>
#include <optional>

namespace klunk {

namespace {
// What Qt reads at start about scaling; we set them for our own start only.
constexpr std::array<const char*, 4> kScaleVariables = {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_FONT_DPI",
                                                        "QT_SCREEN_SCALE_FACTORS"};
std::array<std::optional<QByteArray>, kScaleVariables.size()> g_saved;
bool g_requested = false;

void IgnoreDesktopScaling()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}
}  // namespace

int DisplayScale()
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? std::max(1, qRound(screen->devicePixelRatio())) : 1;
}

QSize ProbeScreenPixels(int argc, char** argv)
{
    const QByteArray enable = qgetenv("QT_ENABLE_HIGHDPI_SCALING");
    const bool hadEnable = qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING");
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    const bool hadFactor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    const QByteArray screens = qgetenv("QT_SCREEN_SCALE_FACTORS");
    const bool hadScreens = qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
    IgnoreDesktopScaling();
    qunsetenv("QT_SCALE_FACTOR");
    QSize size;
    {
        QGuiApplication probe(argc, argv);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = screen->geometry().size();
    }
    hadEnable ? qputenv("QT_ENABLE_HIGHDPI_SCALING", enable) : qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    hadFactor ? qputenv("QT_SCALE_FACTOR", factor) : qunsetenv("QT_SCALE_FACTOR");
    hadScreens ? qputenv("QT_SCREEN_SCALE_FACTORS", screens) : qunsetenv("QT_SCREEN_SCALE_FACTORS");
    return size;
}

void RequestDisplayScale(int scale)
{
    for (std::size_t i = 0; i < kScaleVariables.size(); ++i)
        g_saved[i] =
            qEnvironmentVariableIsSet(kScaleVariables[i]) ? std::optional(qgetenv(kScaleVariables[i])) : std::nullopt;
    g_requested = true;
    IgnoreDesktopScaling();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(std::max(scale, 1)));
    // The design's fonts are sized for 96 dots per inch; the factor does all the enlarging.
    qputenv("QT_FONT_DPI", "96");
}

void RestoreScaleEnvironment()
{
    if (!g_requested)
        return;
    for (std::size_t i = 0; i < kScaleVariables.size(); ++i)
        g_saved[i] ? qputenv(kScaleVariables[i], *g_saved[i]) : qunsetenv(kScaleVariables[i]);
    g_requested = false;
}

int ScaleSetting()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "KLUNK", "KLUNK");
    bool ok = false;
    const int value = settings.value("Display/Scale").toString().trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

}  // namespace klunk
