#pragma once
// Spending on the spend-down sheet from the main window: by hand (Alt+S) and from a bank statement (Alt+I).

#include "stage/gui/second_window.h"

namespace klunk {

// "Spent on which item?" and "How much?": the item's left figure drops by that much.
void SpentOnItem();
// Asks for a statement, reads it in a child, asks an item for each payee without a rule, shows what it would
// spend from each item, and takes it onto the sheet on Return. Nothing is written until the sheet is saved.
void ImportStatementOnSheet();
// The statement preview's keys on Form2: Return takes, Esc drops, any other key with a character turns the page;
// a click does nothing, so that no stray click decides.
Form2Keys PreviewKeys();

}  // namespace klunk
