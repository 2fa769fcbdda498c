#include "platform/high_contrast.h"

#include "colours/contrast.h"
#include "platform/colour.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <utility>

namespace klunk {

namespace {
bool g_highContrast = false;
}  // namespace

bool HighContrast()
{
    return g_highContrast;
}

void SetHighContrast(bool on)
{
    g_highContrast = on;
    // Qt's own widgets (message boxes, the file browser's lists, the help viewer) draw in the application's
    // palette: its texts, and a list's chosen row, lifted the same way; off again, the palette comes back.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    static std::optional<QPalette> designed;
    if (!on) {
        if (designed)
            QGuiApplication::setPalette(*designed);
        designed.reset();
        return;
    }
    if (!designed)
        designed = QGuiApplication::palette();
    QPalette lifted = *designed;
    constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> kPairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase}};
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto& [text, back] : kPairs) {
            const uint32_t background = FromQColor(lifted.color(group, back));
            if (text == QPalette::HighlightedText)
                // The chosen row's colour gives way, so its letters keep theirs.
                lifted.setColor(group, back, ToQColor(LiftedColour(background, FromQColor(lifted.color(group, text)))));
            else
                lifted.setColor(group, text, ToQColor(LiftedColour(FromQColor(lifted.color(group, text)), background)));
        }
    QGuiApplication::setPalette(lifted);
}

uint32_t ReadableColour(uint32_t colour, uint32_t background)
{
    return g_highContrast ? LiftedColour(colour & 0xffffff, background & 0xffffff) : colour;
}

std::optional<bool> HighContrastSetting()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "KLUNK", "KLUNK");
    const QString value = settings.value("Display/HighContrast").toString().trimmed().toLower();
    if (value == "1" || value == "true" || value == "on" || value == "yes")
        return true;
    if (value == "0" || value == "false" || value == "off" || value == "no")
        return false;
    return std::nullopt;
}

bool DesktopMeansHighContrast(const QString& gnomeHighContrast, const QString& kdeColourScheme)
{
    if (gnomeHighContrast.trimmed() == "true")
        return true;
    // KDE names its high-contrast schemes so ("Breeze High Contrast", "HighContrast"); Zion is its old one.
    const QString scheme = kdeColourScheme.simplified().remove(' ');
    return scheme.contains("HighContrast", Qt::CaseInsensitive) || scheme.startsWith("Zion", Qt::CaseInsensitive);
}

bool DesktopWantsHighContrast()
{
    QString gnome;
    const QString gsettings = QStandardPaths::findExecutable("gsettings");
    if (!gsettings.isEmpty()) {
        QProcess p;
        p.start(gsettings, {"get", "org.gnome.desktop.a11y.interface", "high-contrast"}, QIODevice::ReadOnly);
        // A desktop that does not answer at once is not waited for: the start goes on in the designed look.
        if (p.waitForFinished(2000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            gnome = QString::fromUtf8(p.readAllStandardOutput());
        else {
            p.kill();
            p.waitForFinished(500);
        }
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QSettings kde(QDir(config).filePath("kdeglobals"), QSettings::IniFormat);
    return DesktopMeansHighContrast(gnome, kde.value("General/ColorScheme").toString());
}

bool ChooseHighContrast(bool option, std::optional<bool> setting, bool desktop)
{
    if (option)
        return true;
    return setting.value_or(desktop);
}

}  // namespace klunk
