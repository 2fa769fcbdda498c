#include "platform/high_contrast.h"

#include "colours/contrast.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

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
