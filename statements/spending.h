#pragma once
// A statement's spending on the spend-down sheet: the payee rules of "klunk.rules", the month's debits matched
// to the sheet's expense items, the record of what was already counted, and each item's left before and after.

#include "ledger/ledger.h"
#include "statements/transaction.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace klunk {

inline constexpr std::string_view kRulesFileName = "klunk.rules";
inline constexpr std::string_view kTakenSuffix = ".taken";

// "payee text => item name": the payee text matched, without regard to case, as a part of a transaction's payee.
struct PayeeRule {
    std::string payee;   // UTF-8 as written
    std::string item;    // UTF-8 as written
    std::string folded;  // `payee` in lower case, for matching
};

// Reads the rules file's text; lines that are neither a rule, a comment nor blank are passed over.
std::vector<PayeeRule> ReadPayeeRules(std::string_view text);
// The rule whose payee text is the longest part of `payee` (the first such in the file); nullptr for none.
const PayeeRule* MatchPayeeRule(const std::vector<PayeeRule>& rules, std::string_view payee);
// The rule a person's answer makes: the payee without a trailing shop or card number ("CORNER GROCERY 4411"
// gives "CORNER GROCERY"), so that the next visit matches too.
PayeeRule LearnedRule(std::string_view payee, std::string_view item);
// The line a rule takes in the file, with its line end.
std::string RuleLine(const PayeeRule& rule);
// The text a new rules file starts with.
std::string RulesFileHeader();

// Budget files are Windows-1252, rules and statements UTF-8 (the other way: csv_export.h).
// False when a character has no place in Windows-1252.
bool Utf8ToWindows1252(std::string_view text, std::string& out);

// What was counted already: OFX transactions by their FITID, others by date, amount, payee and their place
// among equal ones of the same statement.
std::vector<std::string> TakenKeys(const std::vector<Transaction>& transactions);
std::set<std::string> ReadTakenRecord(std::string_view text);
std::string TakenRecordHeader(std::string_view sheetName);

enum class LeftOutReason { OtherMonth, NotDebit, AlreadyCounted, NoRule, NoSuchItem };

struct LeftOutLine {
    Transaction transaction;
    LeftOutReason reason = LeftOutReason::NoRule;
    std::string item;  // the rule's item, for NoSuchItem
};

struct ItemSpending {
    int row = 0;
    std::string name;  // as the ledger holds it, trailing blanks dropped
    long long leftBefore = 0;
    long long spent = 0;  // positive: money spent
    long long leftAfter() const { return leftBefore - spent; }
};

struct SpendingPlan {
    std::vector<ItemSpending> items;  // the items spent on, in the sheet's order
    std::vector<LeftOutLine> leftOut;
    std::vector<std::string> newTaken;  // the keys of the transactions counted now
    int counted = 0;
    int alreadyCounted = 0;
    int otherMonth = 0;
    int notDebit = 0;
    std::string error;  // an item's left figure would pass the ledger's limit
};

// The sheet's expense row named `name` (UTF-8) exactly, as Change an amount finds it; -1 for none.
int FindExpenseRow(const Ledger& sheet, std::string_view name);

// The debits dated in `month` of `year` that are not taken yet, each matched by the rules to an item.
SpendingPlan PlanSpending(const Ledger& sheet, int month, int year, const std::vector<Transaction>& transactions,
                          const std::vector<PayeeRule>& rules, const std::set<std::string>& taken);
// Each item's amount becomes its left after; the totals are recomputed.
void ApplySpending(Ledger& sheet, const SpendingPlan& plan);

// The summary: each item's left before, spent and left after, then the left-out lines and the counts.
std::vector<std::string> SpendingSummary(const SpendingPlan& plan);
// One transaction as the summary and the questions show it: "CORNER GROCERY 4411, 12.50".
std::string TransactionLabel(const Transaction& t);
std::string LeftOutText(const LeftOutLine& line);

}  // namespace klunk
