#pragma once
// Which outside program opens a file double-clicked in the file browser, and the one argument it is given.
// pictures/: the browser and slideshow rules, plain C++.

#include <optional>
#include <string>
#include <string_view>

namespace klunk {

// The program for a file name, chosen by its last four characters compared exactly (letter case counts): ".txt"
// opens in "notepad", ".bmp" and ".pcx" in "pbrush". Any other name has no viewer.
std::optional<std::string> ViewerFor(std::string_view fileName);

// The file's full path as one argument: the folder, a separator unless the folder already ends in one, the name.
std::string FileArgument(std::string_view folder, std::string_view fileName, char separator);

struct ViewerCommand {
    std::string program;   // a name the outside-program table knows
    std::string argument;  // the file, whole, however many blanks or quotes it holds
};

// The program and its argument for a file in a folder; nothing when the name has no viewer.
std::optional<ViewerCommand> ViewerCommandFor(std::string_view folder, std::string_view fileName, char separator);

}  // namespace klunk
