/*
 * Looks the name's ending up in a fixed table and, only when a program is found, joins folder and
 * name into its argument.
 */
#include "pictures/viewer_table.h"

#include <array>
#include <utility>

namespace klunk {

std::optional<std::string> ViewerFor(std::string_view fileName)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> table{{
        {".txt", "notepad"},
        {".bmp", "pbrush"},
        {".pcx", "pbrush"},
    }};
    // A name of four characters or fewer is compared whole, so a file called just ".txt" still
    // matches.
    const std::string_view lastFour = fileName.size() > 4 ? fileName.substr(fileName.size() - 4) : fileName;
    for (const auto& [ending, program] : table)
        if (lastFour == ending)
            return std::string(program);
    return std::nullopt;
}

std::string FileArgument(std::string_view folder, std::string_view fileName, char separator)
{
    std::string path(folder);
    // Testing for empty first keeps back() defined; an empty folder yields the separator followed
    // by the name.
    if (path.empty() || path.back() != separator)
        path += separator;
    path += fileName;
    return path;
}

std::optional<ViewerCommand> ViewerCommandFor(std::string_view folder, std::string_view fileName, char separator)
{
    std::optional<std::string> program = ViewerFor(fileName);
    if (!program)
        return std::nullopt;
    return ViewerCommand{std::move(*program), FileArgument(folder, fileName, separator)};
}

}  // namespace klunk
