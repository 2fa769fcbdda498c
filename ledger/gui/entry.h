#pragma once
// All typed input of the ledger goes through the entry box Text1, with its question in the
// status box Text2. Enter ends an entry with its text; Esc ends it with "VoidXX".
// ledger/gui/: the ledger's windows.

#include "platform/text.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace klunk {

inline const QString kVoidXX = QStringLiteral("VoidXX");
inline const QString kWaitingStatus = QStringLiteral("Waiting Beary Patiently");

// The names Tab may complete the typed text to, best first.
using NameChoices = std::function<QStringList(const QString& typed)>;

// Shows the question, enables Text1 and waits until an entry ends; gives Text1's text. With `choices`, Tab
// completes what is typed to the first of them, and Tab again (Shift+Tab back) turns through them; the status
// box lists them after the question. Typing starts afresh from what is typed then.
QString WaitForEntry(const QString& question, const NameChoices& choices = {});
// Asks a name and, unless it is "VoidXX", an amount ("Enter Name of " / "Enter Amount of " + what).
void PromptItem(const QString& what, QString& name, QString& amount);
// Asks an amount alone; Esc gives the empty amount.
void PromptAmount(const QString& what, QString& amount);
// Asks an amount with a question of its own, with the same checks; Esc gives the empty amount.
QString AskAmount(const QString& question);
// Installs the key and focus-loss handlers of Text1.
void WireEntryBox();

// The amount check: digits and decimal points only.
bool AmountCharactersOk(const QString& text);
// The whole check of an amount typed so far: its characters, and no more than the largest amount counted
// (99,999,999,999.99), so that every total of a full budget stays exact to the cent.
bool AmountEntryOk(const QString& text);

}  // namespace klunk
