#pragma once
// Writing budget files so that a failure never destroys the file that was there.

#include "ledger/ledger.h"

#include <string>
#include <string_view>

namespace klunk {

// Writes `bytes` to a temporary file beside `path`, flushes it, then renames it over `path`. A read-only
// target is refused. On any failure the old file stays as it was, no temporary file is left, and the result
// says what failed in a few words for the caller's message ("the file is read-only"); it is empty on success.
std::string WriteFileSafely(const std::string& path, std::string_view bytes);

// The ledger in the budget file format (WriteBudget), written with WriteFileSafely. Returns empty on success,
// otherwise a user-facing message naming the file and what failed.
std::string SaveBudgetFile(const std::string& path, const Ledger& ledger);

}  // namespace klunk
