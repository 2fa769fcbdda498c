/*
 * Runs the statement reader as a separate process and turns whatever happens to it into a
 * StatementRead. The parent forks, limits the child's processor time, core size and address space,
 * executes the program with --read-statement and collects its standard output through a pipe. It
 * then reaps the child, judges how it ended, and only after that decodes the answer.
 * RunStatementReader is the other end of the pipe: its lines and exit status are what
 * ReadStatementInChild interprets, so the two must change together.
 */
#include "statements/statement_child.h"

#include "statements/statement_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves terabytes of address space at start, so under RLIMIT_AS the child
// would die before reading anything.
#define KLUNK_NO_MEMORY_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KLUNK_NO_MEMORY_LIMIT 1
#endif
#endif

namespace klunk {

namespace {
std::string g_readerProgram;

// More than any statement of 16 MB can give as plain lines.
constexpr std::size_t kAnswerBytesLimit = 64 * 1024 * 1024;

std::string OwnProgram()
{
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // failed call gives an empty path.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, std::size_t(n)) : std::string();
}

StatementRead Failure(std::string message)
{
    StatementRead read;
    read.error = std::move(message);
    return read;
}

void KillAndReap(pid_t pid)
{
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}
}  // namespace

std::string StatementReaderProgram()
{
    return g_readerProgram.empty() ? OwnProgram() : g_readerProgram;
}

void SetStatementReaderProgram(std::string program)
{
    g_readerProgram = std::move(program);
}

StatementRead ReadStatementInChild(const std::string& path, const std::string& shownName,
                                   const std::function<void()>& betweenPolls, ReaderLimits limits)
{
    // The argument strings are built before the fork: allocating memory between fork and exec can
    // deadlock when another thread held the allocator's lock.
    const std::string program = StatementReaderProgram();
    std::string option = "--read-statement";
    std::string file = path;
    char* argv[] = {const_cast<char*>(program.c_str()), option.data(), file.data(), nullptr};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return Failure("The statement reader could not be started.");
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec.
        ::dup2(fds[1], 1);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
            ::dup2(devNull, 2);
        }
        // This counts processor time only. A child that sleeps or blocks uses none, and is caught
        // by the parent's wall-clock deadline instead.
        rlimit cpu{rlim_t(limits.seconds), rlim_t(limits.seconds)};
        ::setrlimit(RLIMIT_CPU, &cpu);
        rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
#ifndef KLUNK_NO_MEMORY_LIMIT
        rlimit memory{rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes)};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    ::close(fds[1]);
    if (devNull >= 0)
        ::close(devNull);
    if (pid < 0) {
        ::close(fds[0]);
        return Failure("The statement reader could not be started.");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
    std::string answer;
    bool tooLong = false;
    bool tooMuch = false;
    char buffer[65536];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // The wait is at most 20 ms and each turn reads at most one buffer, so the deadline is
        // checked and betweenPolls is called whether the child is silent or writes without pause.
        const int ready = ::poll(&p, 1, 20);
        if (ready > 0) {
            // Zero bytes means end of output, which can be seen only because the parent closed its
            // own copy of the write end.
            const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            if (got == 0)
                break;
            if (got > 0) {
                answer.append(buffer, std::size_t(got));
                if (answer.size() > kAnswerBytesLimit) {
                    tooMuch = true;
                    break;
                }
            } else if (errno != EINTR && errno != EAGAIN) {
                break;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            tooLong = true;
            break;
        }
        if (betweenPolls)
            betweenPolls();
    }
    ::close(fds[0]);
    int status = 0;
    // Its output closed, the child is ending; one that lingers is stopped at the deadline.
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return Failure("The statement reader was lost while reading " + shownName + "; nothing was changed.");
        // Exactly one of the two flags is set after a kill, with tooMuch taking precedence, so the
        // checks below return before status is looked at.
        if (tooLong || tooMuch || std::chrono::steady_clock::now() > deadline) {
            tooLong = !tooMuch;
            KillAndReap(pid);
            status = 0;
            break;
        }
        ::poll(nullptr, 0, 10);
        if (betweenPolls)
            betweenPolls();
    }
    if (tooLong)
        return Failure("Reading " + shownName + " took longer than " + std::to_string(limits.seconds) +
                       " seconds and was stopped; nothing was changed.");
    if (tooMuch)
        return Failure("The statement reader gave back far too much for " + shownName + "; nothing was changed.");
    if (WIFSIGNALED(status))
        return Failure("The statement reader failed on " + shownName + " (" + strsignal(WTERMSIG(status)) +
                       ") and was stopped; nothing was changed.");
    // Statuses 0 and 1 both come with lines to decode, 1 meaning they hold an error. Others, such
    // as 127 after a failed exec or 3 after a failed write, leave no answer to rely on.
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1))
        return Failure("The statement reader could not read " + shownName + "; nothing was changed.");
    StatementRead read = DecodeStatement(answer);
    if (read.error.empty() && read.transactions.empty())
        read.error = shownName + " holds no transaction.";
    return read;
}

int RunStatementReader(const std::string& path)
{
    const StatementRead read = ReadStatementFile(path, path);
    const std::string lines = EncodeStatement(read);
    // Output is buffered, so a full disk or closed pipe may show only at the flush; both results
    // count as the write.
    const bool written = std::fwrite(lines.data(), 1, lines.size(), stdout) == lines.size() && std::fflush(stdout) == 0;
    return !written ? 3 : read.error.empty() ? 0 : 1;
}

}  // namespace klunk
