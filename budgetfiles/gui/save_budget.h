#pragma once
// Saving the ledger through the month menu to any month's budget or spend-down sheet.

#include <optional>
#include <string>

namespace klunk {

void SaveBudget();
// The month menu without its legend: the file a save writes, or none when nothing is to be saved.
std::optional<std::string> ChooseSaveMonth();

}  // namespace klunk
