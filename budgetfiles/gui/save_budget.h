#pragma once
// Saving the ledger through the month menu to any month's budget or spend-down sheet.

namespace klunk {

void SaveBudget();
void ChooseSaveMonth();

}  // namespace klunk
