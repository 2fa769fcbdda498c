#include "files/safe_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace klunk {

namespace {

std::string ErrorText(int error)
{
    return std::strerror(error);
}

// What a non-file is, in words for a message.
std::string KindOfNonFile(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISDIR(mode))
        return "a folder";
    return "an unknown kind of entry";
}

// A link at `path` that leads to no file, in words for a message; empty when no link is there.
std::string DanglingLink(const std::string& path)
{
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
        return {};
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return "a link to \"" + target + "\", which leads to no file";
}

constexpr const char* kLinkLoop = "a link that leads round in a loop";

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// The file a replacement goes to, checked before anything is written.
struct Target {
    std::string path;  // the name renamed over: a link's target when writing through it
    std::string folder;
    std::string base;
    bool exists = false;  // a file is there whose permissions the new one keeps
    mode_t mode = 0;
};

std::string ResolveTarget(const std::string& path, AtALink atALink, Target& target)
{
    target.path = path;
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) == 0) {
        const bool link = S_ISLNK(entry.st_mode);
        if (link && atALink == AtALink::WriteThrough) {
            char* real = ::realpath(path.c_str(), nullptr);
            if (real == nullptr && errno == ELOOP)
                return std::string("the name is ") + kLinkLoop;
            if (real == nullptr && (errno == ENOENT || errno == ENOTDIR))
                return "the name is " + DanglingLink(path);
            if (real == nullptr)
                return "the name is a link that cannot be followed (" + ErrorText(errno) + ")";
            target.path = real;
            std::free(real);
        }
        if (!link || atALink == AtALink::WriteThrough) {
            struct stat file {};
            if (::stat(target.path.c_str(), &file) != 0)
                return "the file could not be examined (" + ErrorText(errno) + ")";
            if (!S_ISREG(file.st_mode))
                return "a folder or other non-file has that name";
            // Renaming over a file needs only a writable folder; a read-only budget must stay protected anyway.
            if ((file.st_mode & S_IWUSR) == 0)
                return "the file is read-only";
            target.exists = true;
            target.mode = file.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        return "its folder could not be reached (" + ErrorText(errno) + ")";
    }
    const std::size_t slash = target.path.rfind('/');
    target.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.path.substr(0, slash);
    target.base = slash == std::string::npos ? target.path : target.path.substr(slash + 1);
    return {};
}

constexpr std::size_t kTagLength = 8;

bool IsTagCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether a name is one this program gives its temporary files for `base`: the base, the suffix, a hyphen and
// a tag of eight letters and digits. Anything else beside it is a person's own file, however it starts.
bool IsTemporaryName(std::string_view name, std::string_view base)
{
    if (!name.starts_with(base))
        return false;
    name.remove_prefix(base.size());
    if (!name.starts_with(kSavingSuffix))
        return false;
    name.remove_prefix(kSavingSuffix.size());
    if (name.size() != kTagLength + 1 || name.front() != '-')
        return false;
    return std::all_of(name.begin() + 1, name.end(), IsTagCharacter);
}

// Temporary files of this name whose writer is gone: a writer holds a lock on its file until the rename.
// A link planted at such a name is removed as a link, never followed.
void RemoveStaleTemporaries(const Target& target)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(target.folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (IsTemporaryName(entry->d_name, target.base))
                names.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }
    for (const std::string& name : names) {
        const std::string path = target.folder + "/" + name;
        const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat st {};
        struct stat now {};
        if (fd.get() < 0) {
            if (::lstat(path.c_str(), &now) == 0 && S_ISLNK(now.st_mode))
                ::unlink(path.c_str());
        } else if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
                   ::lstat(path.c_str(), &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev) {
            // Still the file that was locked: its writer may have renamed it and made a new one meanwhile.
            ::unlink(path.c_str());
        }
    }
}

std::string RandomTag()
{
    static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    std::string tag(kTagLength, ' ');
    for (char& c : tag)
        c = kChars[pick(generator)];
    return tag;
}

std::string TemporaryName(const Target& target)
{
    return target.folder + "/" + target.base + std::string(kSavingSuffix) + "-" + RandomTag();
}

// Takes the lock a writer holds on its temporary file until the rename, so another program's clean-up sees
// the file is in use. False when a clean-up removed the name before the lock was taken.
bool LockAsOurs(int fd, const std::string& path)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
           held.st_dev == named.st_dev;
}

// A temporary name beside a target that no one else can have opened or pointed elsewhere: a new file, or a
// second name for an existing file. Removed again unless it was renamed over the target.
class TempFile {
public:
    ~TempFile()
    {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    std::string create(const Target& target)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string path = TemporaryName(target);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return "a new file could not be created in its folder (" + ErrorText(errno) + ")";
            }
            Descriptor held(fd);
            if (!LockAsOurs(fd, path))
                continue;
            if (target.exists)
                ::fchmod(fd, target.mode);
            m_fd.reset(held.release());
            m_path = path;
            return {};
        }
        return "no free name for a temporary file in its folder";
    }

    // A second name beside `target` for the regular file at `existing`, without reading or copying it. Sets
    // `unsupported` when the disk cannot give a file a second name there (another disk, or a file system
    // without links), so the caller may copy instead.
    std::string link(const Target& target, const std::string& existing, bool& unsupported)
    {
        unsupported = false;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string path = TemporaryName(target);
            if (::link(existing.c_str(), path.c_str()) != 0) {
                const int error = errno;
                if (error == EEXIST)
                    continue;
                // Another program's save renamed a new file over it in that instant: the kernel refuses a
                // second name for a file whose last name just went. The new file is the previous version now.
                struct stat now {};
                if (error == ENOENT && ::lstat(existing.c_str(), &now) == 0)
                    continue;
                if (error == EXDEV || error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS)
                    unsupported = true;
                return "a second name for it could not be made (" + ErrorText(error) + ")";
            }
            // Swapped for something else since it was checked: a link or a non-file is no previous version.
            // A name that is gone again was taken by another program's clean-up before it could be locked.
            struct stat st {};
            if (::lstat(path.c_str(), &st) != 0)
                continue;
            m_path = path;
            if (!S_ISREG(st.st_mode))
                return "it was replaced by something that is not a file while it was being saved";
            // A file that cannot be opened for reading cannot be locked; the clean-up of another program may
            // then take it, and the rename reports that.
            const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            if (fd < 0 && errno == ENOENT) {
                m_path.clear();
                continue;
            }
            if (fd < 0)
                return {};
            m_fd.reset(fd);
            if (LockAsOurs(fd, path))
                return {};
            m_fd.reset();
            m_path.clear();  // already removed by a clean-up
        }
        return "no free name for a temporary file in its folder";
    }

    std::string write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_fd.get(), bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return "writing failed (" + ErrorText(written < 0 ? errno : ENOSPC) + ")";
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    }

    std::string sync()
    {
        if (::fsync(m_fd.get()) != 0)
            return "the disk did not confirm the write (" + ErrorText(errno) + ")";
        return {};
    }

    std::string renameOver(const std::string& target)
    {
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            return "the new file could not replace the old one (" + ErrorText(errno) + ")";
        // A rename between two names of one file does nothing (another save made the same previous version a
        // moment ago): the temporary name is left, and goes here.
        struct stat left {};
        struct stat named {};
        if (::lstat(m_path.c_str(), &left) == 0 && ::lstat(target.c_str(), &named) == 0 &&
            left.st_ino == named.st_ino && left.st_dev == named.st_dev)
            ::unlink(m_path.c_str());
        m_path.clear();
        m_fd.reset();
        return {};
    }

    // Gives the temporary file the name `target` only while nothing has it.
    std::string renameIfFree(const std::string& target, bool& taken)
    {
        if (::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            taken = errno == EEXIST;
            return taken ? "something already has that name"
                         : "the copy could not take its name (" + ErrorText(errno) + ")";
        }
        m_path.clear();
        m_fd.reset();
        return {};
    }

private:
    Descriptor m_fd;
    std::string m_path;
};

void SyncFolder(const std::string& folder)
{
    // Some file systems cannot sync a folder; the file itself is already on disk by then.
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// Opens a regular file for reading, following links. Anything else is refused before it is opened (opening a
// device can have effects of its own), and the open never blocks (a named pipe with no writer is refused, not
// waited on). On success `fd` is open and `st` describes the file.
FileBytes::Status OpenRegularFile(const std::string& path, Descriptor& fd, struct stat& st, std::string& why)
{
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ELOOP) {
            why = kLinkLoop;
            return FileBytes::Status::NotAFile;
        }
        if (errno != ENOENT && errno != ENOTDIR) {
            why = ErrorText(errno);
            return FileBytes::Status::Unreadable;
        }
        why = DanglingLink(path);
        return FileBytes::Status::Missing;
    }
    if (!S_ISREG(st.st_mode)) {
        why = KindOfNonFile(st.st_mode);
        return FileBytes::Status::NotAFile;
    }
    fd.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        why = ErrorText(errno);
        return FileBytes::Status::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {  // swapped for something else in between
        why = KindOfNonFile(st.st_mode);
        return FileBytes::Status::NotAFile;
    }
    return FileBytes::Status::Read;
}

// Reads at most `limit` bytes from an open file into `bytes`, in chunks; sets `cut` when there was more.
std::string ReadAtMost(int fd, std::size_t limit, std::string& bytes, bool& cut)
{
    constexpr std::size_t kChunk = 64 * 1024;
    while (bytes.size() <= limit) {
        // One byte past the limit tells a file that is larger from one that is exactly that long.
        const std::size_t remaining = limit - bytes.size();
        const std::size_t wanted = remaining >= kChunk ? kChunk : remaining + 1;
        const std::size_t at = bytes.size();
        bytes.resize(at + wanted);
        const ssize_t got = ::read(fd, bytes.data() + at, wanted);
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0) {
            bytes.clear();
            return ErrorText(errno);
        }
        bytes.resize(at + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    cut = bytes.size() > limit;
    if (cut)
        bytes.resize(limit);
    return {};
}

// Copies the regular file at `from` into `to` through one small buffer, so memory does not grow with the file;
// a file over `limit` bytes is not copied.
std::string CopyInto(TempFile& to, const std::string& from, std::size_t limit)
{
    Descriptor fd;
    struct stat st {};
    std::string why;
    if (OpenRegularFile(from, fd, st, why) != FileBytes::Status::Read)
        return "it could not be read (" + why + ")";
    if (static_cast<std::uintmax_t>(st.st_size) > limit)
        return "it is too large to copy (over " + std::to_string(limit / (1024 * 1024)) + " MB)";
    std::vector<char> buffer(64 * 1024);
    std::size_t copied = 0;
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return "it could not be read (" + ErrorText(errno) + ")";
        if (got == 0)
            break;
        copied += static_cast<std::size_t>(got);
        if (copied > limit)  // it grew meanwhile
            return "it is too large to copy (over " + std::to_string(limit / (1024 * 1024)) + " MB)";
        why = to.write(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        if (!why.empty())
            return why;
    }
    return to.sync();
}

}  // namespace

FileBytes ReadRegularFile(const std::string& path, std::size_t limit)
{
    FileBytes result;
    Descriptor fd;
    struct stat st {};
    result.status = OpenRegularFile(path, fd, st, result.why);
    if (result.status != FileBytes::Status::Read)
        return result;
    const std::string why = ReadAtMost(fd.get(), limit, result.bytes, result.cut);
    if (!why.empty()) {
        result.status = FileBytes::Status::Unreadable;
        result.why = why;
    }
    return result;
}

FileBytes CheckRegularFile(const std::string& path, std::size_t limit)
{
    FileBytes result;
    Descriptor fd;
    struct stat st {};
    result.status = OpenRegularFile(path, fd, st, result.why);
    if (result.status == FileBytes::Status::Read)
        result.cut = static_cast<std::uintmax_t>(st.st_size) > limit;
    return result;
}

namespace {
std::string Replace(const std::string& path, std::string_view bytes, AtALink atALink, const std::string& previousPath,
                    bool* previousFailed)
{
    Target target;
    std::string why = ResolveTarget(path, atALink, target);
    if (!why.empty())
        return why;
    const bool keepPrevious = target.exists && !previousPath.empty();
    Target previous;
    if (keepPrevious) {
        // A link at the previous version's name is replaced, never followed: the old file goes nowhere else.
        why = ResolveTarget(previousPath, AtALink::Replace, previous);
        if (!why.empty()) {
            *previousFailed = true;
            return why;
        }
    }

    RemoveStaleTemporaries(target);
    TempFile fresh;
    why = fresh.create(target);
    if (why.empty())
        why = fresh.write(bytes);
    if (why.empty())
        why = fresh.sync();
    if (!why.empty())
        return why;

    TempFile kept;
    if (keepPrevious) {
        RemoveStaleTemporaries(previous);
        // A second name keeps the old file whole at no cost, whatever its size; only where the disk cannot
        // give one is it copied, through a small buffer and up to a size no budget comes near.
        bool unsupported = false;
        why = kept.link(previous, target.path, unsupported);
        if (!why.empty() && unsupported) {
            why = kept.create(previous);
            if (why.empty())
                why = CopyInto(kept, target.path, kMaxPreviousCopy);
        }
        // The previous version takes its name first: should the new file then fail to take its own, the old
        // file is still there, under both names.
        if (why.empty())
            why = kept.renameOver(previous.path);
        if (!why.empty()) {
            *previousFailed = true;
            return why;
        }
    }
    why = fresh.renameOver(target.path);
    if (!why.empty())
        return why;
    SyncFolder(target.folder);
    if (keepPrevious && previous.folder != target.folder)
        SyncFolder(previous.folder);
    return {};
}
}  // namespace

std::string ReplaceFileKeepingPrevious(const std::string& path, std::string_view bytes, const std::string& previousPath,
                                       bool* previousFailed)
{
    bool failed = false;
    const std::string why = Replace(path, bytes, AtALink::WriteThrough, previousPath, &failed);
    if (previousFailed)
        *previousFailed = failed;
    return why;
}

std::string WriteFileSafely(const std::string& path, std::string_view bytes, AtALink atALink)
{
    bool failed = false;
    return Replace(path, bytes, atALink, {}, &failed);
}

std::string AddNameWithoutReplacing(const std::string& existing, const std::string& newName, bool* taken)
{
    *taken = false;
    char* real = ::realpath(existing.c_str(), nullptr);
    if (real == nullptr)
        return "it could not be found (" + ErrorText(errno) + ")";
    const std::string file = real;
    std::free(real);
    Target to;
    to.path = newName;
    const std::size_t slash = newName.rfind('/');
    to.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : newName.substr(0, slash);
    to.base = slash == std::string::npos ? newName : newName.substr(slash + 1);

    // A link refuses a name that is taken, in one step: there is no moment when the name holds a part of it.
    if (::link(file.c_str(), newName.c_str()) != 0) {
        const int error = errno;
        if (error == EEXIST) {
            *taken = true;
            return "something already has that name";
        }
        if (error != EXDEV && error != EPERM && error != EOPNOTSUPP && error != EMLINK && error != ENOSYS)
            return "a second name for it could not be made (" + ErrorText(error) + ")";
        // Another disk, or one without links: a copy, synced, that takes the name only while it is free.
        RemoveStaleTemporaries(to);
        TempFile copy;
        std::string why = copy.create(to);
        if (why.empty())
            why = CopyInto(copy, file, kMaxPreviousCopy);
        if (why.empty())
            why = copy.renameIfFree(newName, *taken);
        if (!why.empty())
            return why;
    }
    SyncFolder(to.folder);
    return {};
}

std::string MakeFolder(const std::string& folder)
{
    struct stat st {};
    if (::lstat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return {};
        if (S_ISLNK(st.st_mode))
            return "a link has that name";
        return S_ISREG(st.st_mode) ? "a file has that name" : KindOfNonFile(st.st_mode) + " has that name";
    }
    if (::mkdir(folder.c_str(), 0777) != 0)
        return ErrorText(errno);
    const std::size_t slash = folder.find_last_of('/');
    SyncFolder(slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash));
    return {};
}

bool SameBytes(const std::string& a, const std::string& b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
        return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
        return true;
    if (sa.st_size != sb.st_size)
        return false;
    const FileBytes x = ReadRegularFile(a, kMaxPreviousCopy);
    const FileBytes y = ReadRegularFile(b, kMaxPreviousCopy);
    return x.status == FileBytes::Status::Read && y.status == FileBytes::Status::Read && !x.cut && !y.cut &&
           x.bytes == y.bytes;
}

}  // namespace klunk
