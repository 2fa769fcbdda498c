#pragma once
// A statement is read in a short-lived child process with a time and a memory limit: a fault, a hang or a
// crash in a reader or in libofx ends only that child, never the program or a person's unsaved work.

#include "statements/transaction.h"

#include <functional>
#include <string>
#include <vector>

namespace klunk {

struct ReaderLimits {
    int seconds = 10;                              // wall clock and processor time
    long long memoryBytes = 1024LL * 1024 * 1024;  // address space (not set under the sanitizers)
};

// The program that reads statements: this program itself in its reading mode, unless a test has set another.
// Its command line is `program --read-statement FILE`.
std::string StatementReaderProgram();
void SetStatementReaderProgram(std::string program);

// Starts the reader on `path` (started with an argument list, never a shell), waits for it within the limits,
// calling `betweenPolls` while it waits, and checks what it hands back. Every failure of the child comes back
// as `error`, naming `shownName`.
StatementRead ReadStatementInChild(const std::string& path, const std::string& shownName,
                                   const std::function<void()>& betweenPolls = {}, ReaderLimits limits = {});

// The child's side: reads the statement and writes the plain lines on standard output. Returns the exit status.
int RunStatementReader(const std::string& path);

}  // namespace klunk
