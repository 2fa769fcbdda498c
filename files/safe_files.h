#pragma once
// Reading and replacing files in the home folder so that no file there can hang the program, eat its
// memory, redirect a write or leave a half-written budget behind. POSIX calls, not streams: only they can
// open without blocking, create exclusively, refuse links where needed and sync to disk.

#include <string>
#include <string_view>

namespace klunk {

struct FileBytes {
    enum class Status {
        Read,        // `bytes` holds the file, or its first `limit` bytes when `cut` is set
        Missing,     // nothing of that name, or a link to nothing, which `why` then names
        NotAFile,    // a named pipe, device, socket or folder, after following links, or a link loop; `why` names it
        Unreadable,  // it could not be opened or read; `why` says why
    };
    Status status = Status::Missing;
    std::string bytes;
    bool cut = false;  // the file is larger than the limit and was not read to its end
    std::string why;
};

// Reads at most `limit` bytes of a regular file, following links. Anything else is refused before it is
// read, and the open never blocks (a named pipe with no writer is refused, not waited on).
FileBytes ReadRegularFile(const std::string& path, std::size_t limit);

// Opens the file as ReadRegularFile does and reads nothing: `status` is Read when it could be opened, and
// `cut` is set when it is larger than `limit`. For files that another library reads by name afterwards.
FileBytes CheckRegularFile(const std::string& path, std::size_t limit);

// How a link at the name being replaced is treated.
enum class AtALink {
    WriteThrough,  // replace the file the link leads to, keeping the link (a budget file kept elsewhere)
    Replace,       // replace the link itself with a plain file
};

// Writes `bytes` to a new, uniquely named temporary file beside the file to replace (created exclusively,
// never through a link), syncs it to disk, renames it over the file, then syncs the folder, so a power cut
// leaves the old file or the new one. Temporary files of the same name left by a killed program are removed
// first. A read-only file, a folder or other non-file at the name, or a link to nothing is refused. On any
// failure the old file stays as it was, no temporary file is left, and the result says what failed in a few
// words for the caller's message ("the file is read-only"); it is empty on success.
std::string WriteFileSafely(const std::string& path, std::string_view bytes, AtALink atALink = AtALink::WriteThrough);

// The same through a link, keeping the file that was there as `previousPath` (when there was one and the
// name is given). The previous version is a second name for the old file, made without reading it, so neither
// memory nor time grows with its size; where the disk cannot give a second name it is copied through a small
// buffer, and one over kMaxPreviousCopy is refused. A link at `previousPath` is replaced, never followed; a
// read-only file or a non-file there is refused. The previous version takes its name before the new file
// takes its own, so on any failure the old file is still whole under its name. `previousFailed`, when given,
// says whether a failure concerns the previous version.
std::string ReplaceFileKeepingPrevious(const std::string& path, std::string_view bytes, const std::string& previousPath,
                                       bool* previousFailed = nullptr);

// Gives the file at `existing` (through a link, the file the link leads to) the further name `newName`, never
// replacing anything there: a second name for the same file where the disk allows it, else a synced copy that
// takes the name only if it is still free. The new name's folder is synced afterwards, so once this returns the
// file is under both names on disk. `taken` says whether something already had the name; nothing is changed then.
// Empty on success, otherwise what failed in a few words.
std::string AddNameWithoutReplacing(const std::string& existing, const std::string& newName, bool* taken);

// Makes the folder `folder` and syncs the folder it lies in, so the new folder outlasts a power cut. A folder
// already there is fine; a link or anything else at that name is refused. Empty on success, otherwise why not.
std::string MakeFolder(const std::string& folder);

// Whether two names hold the same bytes (or are the same file); false when either cannot be read.
bool SameBytes(const std::string& a, const std::string& b);

// Larger than any budget by far: a previous version that must be copied is refused beyond this.
inline constexpr std::size_t kMaxPreviousCopy = 16 * 1024 * 1024;

// The suffix of the temporary files, after the name of the file they replace; a hyphen and a tag of eight
// letters and digits follow it. Only names of exactly that form are ever removed as left over.
inline constexpr std::string_view kSavingSuffix = ".klunk-saving";

}  // namespace klunk
