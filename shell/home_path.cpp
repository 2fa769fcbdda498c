#include "shell/home_path.h"

namespace klunk {

bool IsFirstRun(const SettingPairs& homeSection)
{
    return homeSection.empty();
}

std::string FormHomePath(const SettingPairs& homeSection, char separator)
{
    std::string home;
    for (const auto& [key, value] : homeSection) {
        if (key != "HomeDir")
            continue;
        home = value;
        // The usual install folder has blanks; command lines want its short form.
        if (home == "C:\\Program Files\\Klunk")
            home = "c:\\progra~1\\klunk";
        // Appended always, even after a value that ends in one already.
        home += separator;
    }
    return home;
}

std::string LauncherHomePath(const char* klunkHome, const char* xdgDataHome, const char* home)
{
    const auto given = [](const char* value) { return value != nullptr && *value != '\0'; };
    if (given(klunkHome))
        return std::string(klunkHome) + '/';
    const std::string data = given(xdgDataHome) ? xdgDataHome : std::string(home ? home : "") + "/.local/share";
    return data + "/klunk/";
}

bool NeedsScreenReminder(int screenWidthPixels)
{
    return screenWidthPixels > 640;
}

}  // namespace klunk
