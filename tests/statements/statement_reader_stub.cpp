// The program's statement-reading mode, with two faults on demand: a file whose name ends in ".crash" crashes the
// reader, one ending in ".hang" hangs it, and ".garble" makes it hand back what no reader would.
#include "statements/statement_child.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 3 || std::strcmp(argv[1], "--read-statement") != 0)
        return 2;
    const std::string file = argv[2];
    if (file.ends_with(".crash")) {
        // A real crash also under the address sanitizer, whose own handler would turn it into an exit status.
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
    }
    if (file.ends_with(".hang"))
        for (;;)
            ::pause();
    if (file.ends_with(".garble")) {
        std::fputs("T\t2026-02-30\t-100\t\tNOT A DAY\n", stdout);
        return 0;
    }
    return klunk::RunStatementReader(file);
}
