/*
 * Lists the regular files of one folder whose names fit a wildcard list. ListFiles walks the
 * folder once, without descending, and passes each bare name to MatchesPattern, which tries the
 * patterns left to right until one fits; the survivors are sorted at the end. Matching and sorting
 * share the same ASCII case folding, so neither depends on the locale.
 */
#include "files/file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace klunk {

namespace {
std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Bytes outside A to Z pass unchanged, so accented letters in UTF-8 names still differ by case.
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Greedy wildcard match with one backtrack point: linear enough for file names, no recursion.
bool MatchesOne(std::string_view name, std::string_view pattern)
{
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++n;
            ++p;
        } else if (starP != std::string_view::npos) {
            // The last star takes one more character and matching resumes behind it: "*.txt" on
            // "a.b.txt" fails at 'b' with starN 1, then moves to 2 and 3, where ".txt" fits to the
            // end.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool LessIgnoringCase(const std::string& a, const std::string& b)
{
    const auto lowerLess = [](char x, char y) { return Lower(x) < Lower(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess))
        return false;
    return a < b;  // names equal but for case still come in a fixed order
}
}  // namespace

bool MatchesPattern(std::string_view name, std::string_view patterns)
{
    while (true) {
        const std::size_t stop = patterns.find(';');
        const std::string_view one = TrimBlanks(patterns.substr(0, stop));
        // An empty piece, as in "*.bmp;;*.txt", is skipped, so an empty list matches nothing.
        if (!one.empty() && MatchesOne(name, one))
            return true;
        if (stop == std::string_view::npos)
            return false;
        patterns.remove_prefix(stop + 1);
    }
}

std::vector<std::string> ListFiles(const std::string& dir, std::string_view patterns)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, which ends the loop: an entry that cannot be examined is only
        // skipped.
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        std::string name = it->path().filename().string();
        if (MatchesPattern(name, patterns))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    return names;
}

}  // namespace klunk
