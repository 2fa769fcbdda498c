#pragma once
// Spending on the spend-down sheet from the main window: by hand (Alt+S) and from a bank statement (Alt+I).

namespace klunk {

// "Spent on which item?" and "How much?": the item's left figure drops by that much.
void SpentOnItem();
// Asks for a statement, reads it in a child, asks an item for each payee without a rule, shows what it would
// spend from each item, and takes it onto the sheet on Return. Nothing is written until the sheet is saved.
void ImportStatementOnSheet();

}  // namespace klunk
