#pragma once
// Writing budget files so that a failure never destroys the file that was there.

#include "files/safe_files.h"
#include "ledger/ledger.h"

#include <string>
#include <string_view>

namespace klunk {

// The previous version of a budget file, kept beside it under its name followed by this.
inline constexpr std::string_view kPreviousSuffix = ".bak";

// The ledger in the budget file format (WriteBudget), written with ReplaceFileKeepingPrevious, through a link
// to the file it leads to. A file that is replaced is kept as "<name>.bak" beside the name saved to, however
// large it is, without being read. A ledger with a line end inside a field is not written at all. Returns
// empty on success, otherwise a user-facing message naming the file and what failed.
std::string SaveBudgetFile(const std::string& path, const Ledger& ledger);

}  // namespace klunk
