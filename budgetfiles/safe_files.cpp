#include "budgetfiles/safe_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <set>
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
            if (real == nullptr)
                return "the name is a link to a file that cannot be found";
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

// Temporary files of this name whose writer is gone: a writer holds a lock on its file until the rename.
// A link planted at such a name is removed as a link, never followed.
void RemoveStaleTemporaries(const Target& target)
{
    const std::string prefix = target.base + std::string(kSavingSuffix);
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(target.folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::string_view(entry->d_name).starts_with(prefix))
                names.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }
    for (const std::string& name : names) {
        const std::string path = target.folder + "/" + name;
        const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat st {};
        if (fd.get() < 0) {
            struct stat entry {};
            if (::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode))
                ::unlink(path.c_str());
        } else if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
        }
    }
}

std::string RandomTag()
{
    static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    std::string tag(8, ' ');
    for (char& c : tag)
        c = kChars[pick(generator)];
    return tag;
}

// A new file beside the target that no one else can have opened or pointed elsewhere; removed again
// unless it was renamed over the target.
class TempFile {
public:
    ~TempFile()
    {
        if (m_fd.get() >= 0 && !m_path.empty())
            ::unlink(m_path.c_str());
    }

    std::string create(const Target& target)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string path = target.folder + "/" + target.base + std::string(kSavingSuffix) + "-" + RandomTag();
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return "a new file could not be created in its folder (" + ErrorText(errno) + ")";
            }
            Descriptor held(fd);
            // Held until the rename, so another program's clean-up sees the file is in use.
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_nlink == 0)
                continue;  // a clean-up removed it before the lock was taken
            if (target.exists)
                ::fchmod(fd, target.mode);
            m_fd.reset(held.release());
            m_path = path;
            return {};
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
        if (::fsync(m_fd.get()) != 0)
            return "the disk did not confirm the write (" + ErrorText(errno) + ")";
        return {};
    }

    std::string renameOver(const std::string& target)
    {
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            return "the new file could not replace the old one (" + ErrorText(errno) + ")";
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

}  // namespace

FileBytes ReadRegularFile(const std::string& path, std::size_t limit)
{
    FileBytes result;
    struct stat st {};
    // The type is checked before opening: opening a device can have effects of its own.
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            result.status = FileBytes::Status::Unreadable;
            result.why = ErrorText(errno);
        }
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = FileBytes::Status::NotAFile;
        result.why = KindOfNonFile(st.st_mode);
        return result;
    }
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        result.status = FileBytes::Status::Unreadable;
        result.why = ErrorText(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {  // swapped for something else in between
        result.status = FileBytes::Status::NotAFile;
        result.why = KindOfNonFile(st.st_mode);
        return result;
    }
    constexpr std::size_t kChunk = 64 * 1024;
    std::string& bytes = result.bytes;
    while (bytes.size() <= limit) {
        // One byte past the limit tells a file that is larger from one that is exactly that long.
        const std::size_t remaining = limit - bytes.size();
        const std::size_t wanted = remaining >= kChunk ? kChunk : remaining + 1;
        const std::size_t at = bytes.size();
        bytes.resize(at + wanted);
        const ssize_t got = ::read(fd.get(), bytes.data() + at, wanted);
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0) {
            result.status = FileBytes::Status::Unreadable;
            result.why = ErrorText(errno);
            result.bytes.clear();
            return result;
        }
        bytes.resize(at + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    if (bytes.size() > limit) {
        bytes.resize(limit);
        result.cut = true;
    }
    result.status = FileBytes::Status::Read;
    return result;
}

std::string WriteFilesSafely(const FileToWrite* files, std::size_t count, std::size_t* failedFile)
{
    std::vector<Target> targets(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (failedFile)
            *failedFile = i;
        const std::string why = ResolveTarget(files[i].path, files[i].atALink, targets[i]);
        if (!why.empty())
            return why;
    }
    const auto temps = std::make_unique<TempFile[]>(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (failedFile)
            *failedFile = i;
        RemoveStaleTemporaries(targets[i]);
        std::string why = temps[i].create(targets[i]);
        if (why.empty())
            why = temps[i].write(files[i].bytes);
        if (!why.empty())
            return why;
    }
    std::set<std::string> folders;
    for (std::size_t i = 0; i < count; ++i) {
        if (failedFile)
            *failedFile = i;
        const std::string why = temps[i].renameOver(targets[i].path);
        if (!why.empty())
            return why;
        folders.insert(targets[i].folder);
    }
    for (const std::string& folder : folders)
        SyncFolder(folder);
    return {};
}

std::string WriteFileSafely(const std::string& path, std::string_view bytes, AtALink atALink)
{
    const FileToWrite file{path, bytes, atALink};
    return WriteFilesSafely(&file, 1, nullptr);
}

}  // namespace klunk
