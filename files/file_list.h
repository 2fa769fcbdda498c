#pragma once
// The file list of a folder, filtered by a pattern list such as "*.bmp;*.txt": what the file list control
// shows and what loading searches for budget files.

#include <string>
#include <string_view>
#include <vector>

namespace klunk {

// Whether a bare name matches any of the semicolon-separated patterns. "*" stands for any run of
// characters, "?" for one; letters match without regard to ASCII case. Blanks around a pattern are ignored.
bool MatchesPattern(std::string_view name, std::string_view patterns);

// Names of the regular files in `dir` (the current folder when empty) that match, sorted alphabetically
// without regard to case. A missing or unreadable folder gives an empty list.
std::vector<std::string> ListFiles(const std::string& dir, std::string_view patterns);

}  // namespace klunk
