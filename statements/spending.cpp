/*
 * Turns a statement's transactions into new amounts on a sheet in two steps: PlanSpending works
 * everything out without touching the sheet, and ApplySpending then writes the results into it.
 * Payees are matched to items through rules compared in folded form, and each transaction gets a
 * text key that is looked up among those already taken. The caller must check the plan's error
 * before applying it and store its new keys afterwards, or the same spending counts again next
 * time. The rest reads and writes the lines of the rules and taken files and lays out the summary.
 */
#include "statements/spending.h"

#include "budgetfiles/budget_format.h"
#include "budgetfiles/csv_export.h"
#include "ledger/money.h"
#include "ledger/windows1252.h"
#include "statements/bank_formats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace klunk {

namespace {
constexpr std::string_view kArrow = "=>";

// Lower case for ASCII and the Latin-1 letters (À to Þ), the letters payees are written in.
std::string Fold(std::string_view text)
{
    // Letters are changed in place, so the folded text keeps its byte length. À is C3 80 and
    // becomes C3 A0, à; 0x97 is left alone because C3 97 is the multiplication sign, which has no
    // lower case.
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = char(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto d = static_cast<unsigned char>(out[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97)
                out[i + 1] = char(d + 0x20);
            ++i;
        }
    }
    return out;
}

// Counts the bytes that do not continue a UTF-8 character, so "Café" is 4 though it takes 5 bytes;
// padding by bytes would put the summary's columns out of line.
std::size_t Characters(std::string_view utf8)
{
    std::size_t n = 0;
    for (char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string PadRight(std::string text, std::size_t width)
{
    for (std::size_t n = Characters(text); n < width; ++n)
        text += ' ';
    return text;
}

std::string PadLeft(const std::string& text, std::size_t width)
{
    const std::size_t n = Characters(text);
    return (n < width ? std::string(width - n, ' ') : std::string()) + text;
}

// Part of the keys in the taken record: another form here would keep records already written from
// matching.
std::string DateText(const CalendarDate& d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::string Counted(int count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}
}  // namespace

std::vector<PayeeRule> ReadPayeeRules(std::string_view text)
{
    std::vector<PayeeRule> rules;
    // Left in place, a byte order mark would become part of the first rule's payee text, which
    // would then match no payee.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A "#" starts a comment anywhere in the line, not just at its front.
        const auto hash = line.find('#');
        line = TrimSpaces(line.substr(0, hash));
        const auto arrow = line.find(kArrow);
        if (arrow == std::string_view::npos)
            continue;
        PayeeRule rule;
        rule.payee = std::string(TrimSpaces(line.substr(0, arrow)));
        rule.item = std::string(TrimSpaces(line.substr(arrow + kArrow.size())));
        // An empty payee text would be found in every payee, so such a line must not become a
        // rule.
        if (rule.payee.empty() || rule.item.empty())
            continue;
        rule.folded = Fold(rule.payee);
        rules.push_back(std::move(rule));
    }
    return rules;
}

// Length is compared in bytes of the folded text, and only a strictly longer rule replaces the
// best so far, which leaves the first of equals. The pointer is into `rules` and lasts only while
// that vector is unchanged.
const PayeeRule* MatchPayeeRule(const std::vector<PayeeRule>& rules, std::string_view payee)
{
    const std::string folded = Fold(payee);
    const PayeeRule* best = nullptr;
    for (const PayeeRule& rule : rules)
        if ((!best || rule.folded.size() > best->folded.size()) && folded.find(rule.folded) != std::string::npos)
            best = &rule;
    return best;
}

PayeeRule LearnedRule(std::string_view payee, std::string_view item)
{
    std::string_view text = TrimSpaces(payee);
    // Drops trailing words made only of digits and number signs: "CORNER GROCERY 4411" loses
    // "4411" and stops at "GROCERY". The first word stays even when it is a number, so a payee
    // that has text does not lose all of it here.
    for (;;) {
        const auto space = text.find_last_of(' ');
        if (space == std::string_view::npos)
            break;
        const std::string_view word = text.substr(space + 1);
        if (word.find_first_not_of("0123456789#*/-.") != std::string_view::npos)
            break;
        text = TrimSpaces(text.substr(0, space));
    }
    PayeeRule rule;
    // "#" starts a comment and "=>" ends the payee text in the file: neither may stand in a learned payee.
    for (char c : text)
        rule.payee += c == '#' ? ' ' : c;
    // Blanks cannot form a new arrow with the characters beside them, so each pass leaves one
    // fewer and the loop ends.
    for (auto at = rule.payee.find(kArrow); at != std::string::npos; at = rule.payee.find(kArrow))
        rule.payee.replace(at, kArrow.size(), "  ");
    rule.payee = std::string(TrimSpaces(rule.payee));
    rule.item = std::string(TrimSpaces(item));
    rule.folded = Fold(rule.payee);
    return rule;
}

std::string RuleLine(const PayeeRule& rule)
{
    return rule.payee + " => " + rule.item + "\n";
}

std::string RulesFileHeader()
{
    return "# KLUNK's payee rules: one a line, \"payee text => item name\".\n"
           "# The payee text is found in a bank statement's payee without regard to case; the longest wins.\n";
}

// Decodes one character at a time and fails at the first without a Windows-1252 byte; `out` then
// holds only the part before it. For é, C3 A9, the bits 0x03 and 0x29 join to 0xE9.
bool Utf8ToWindows1252(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        std::size_t n = 0;
        // Four-byte characters lie above U+FFFF, where Windows-1252 has none.
        if (c >= 0xF0)
            return false;
        if (c >= 0xE0) {
            cp = c & 0x0F;
            n = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            n = 1;
        } else if (c >= 0x80) {
            return false;
        }
        // A character cut off by the end of the text fails here, before its missing bytes would be
        // read.
        if (i + n >= text.size() && n > 0)
            return false;
        for (std::size_t k = 1; k <= n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const int byte = cp <= 0xFFFF ? Windows1252Byte(char16_t(cp)) : -1;
        if (byte < 0)
            return false;
        out += char(byte);
        i += n + 1;
    }
    return true;
}

// Gives one key per transaction in the same order, as PlanSpending pairs them by index. Two equal
// debits of 4.50 on one day get places 1 and 2, so both count, yet the same statement read again
// yields the same two keys. Places are counted over the whole statement, before anything is
// filtered out.
std::vector<std::string> TakenKeys(const std::vector<Transaction>& transactions)
{
    std::vector<std::string> keys;
    keys.reserve(transactions.size());
    std::map<std::string, int> places;
    for (const Transaction& t : transactions) {
        if (!t.id.empty()) {
            keys.push_back("fitid\t" + t.id);
            continue;
        }
        const std::string base = "line\t" + DateText(t.date) + "\t" + std::to_string(t.cents);
        const int place = ++places[base + "\t" + t.payee];
        keys.push_back(base + "\t" + std::to_string(place) + "\t" + t.payee);
    }
    return keys;
}

std::set<std::string> ReadTakenRecord(std::string_view text)
{
    std::set<std::string> keys;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Only the line end is removed; blanks stay, since a key must equal the one TakenKeys
        // builds byte for byte.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty() && line.front() != '#')
            keys.emplace(line);
    }
    return keys;
}

std::string TakenRecordHeader(std::string_view sheetName)
{
    return "# Bank transactions already counted on " + std::string(sheetName) +
           ", one a line: \"fitid\", the bank's id; or \"line\", date, cents, place among equal ones, payee.\n";
}

// Compares names as the sheet stores them, in Windows-1252 at the fixed width, so case matters
// here although it does not for payees. The first matching expense row is taken.
int FindExpenseRow(const Ledger& sheet, std::string_view name)
{
    std::string bytes;
    if (!Utf8ToWindows1252(name, bytes) || bytes.size() > std::size_t(kNameWidth))
        return -1;
    const std::string wanted = FixWidth(bytes, kNameWidth);
    const RowSpan span = ExpenseRows(sheet);
    for (int r = span.first; r < span.end; ++r)
        if (sheet.Items[std::size_t(r)].kind() == 'e' && sheet.Items[std::size_t(r)].ItemName == wanted)
            return r;
    return -1;
}

// Each transaction falls into one group: other month, not a debit, already counted, left out or
// counted. Left-out ones get no entry in `newTaken`, so they can still be counted once a rule or
// item for them exists.
SpendingPlan PlanSpending(const Ledger& sheet, int month, int year, const std::vector<Transaction>& transactions,
                          const std::vector<PayeeRule>& rules, const std::set<std::string>& taken)
{
    SpendingPlan plan;
    const std::vector<std::string> keys = TakenKeys(transactions);
    std::set<std::string> now;
    for (std::size_t i = 0; i < transactions.size(); ++i) {
        const Transaction& t = transactions[i];
        if (t.date.month != month || t.date.year != year) {
            ++plan.otherMonth;
            continue;
        }
        if (t.cents >= 0) {
            ++plan.notDebit;
            continue;
        }
        // `now` catches a bank id that appears twice within this statement, which `taken` cannot
        // know yet.
        if (taken.contains(keys[i]) || now.contains(keys[i])) {
            ++plan.alreadyCounted;
            continue;
        }
        const PayeeRule* rule = MatchPayeeRule(rules, t.payee);
        // Only the best rule is tried: if its item is not on the sheet, the transaction is left
        // out rather than passed to a shorter rule.
        const int row = rule ? FindExpenseRow(sheet, rule->item) : -1;
        if (row < 0) {
            plan.leftOut.push_back(
                {t, rule ? LeftOutReason::NoSuchItem : LeftOutReason::NoRule, rule ? rule->item : ""});
            continue;
        }
        auto item = plan.items.begin();
        while (item != plan.items.end() && item->row != row)
            ++item;
        if (item == plan.items.end()) {
            ItemSpending s;
            s.row = row;
            s.name = Windows1252ToUtf8(TrimBlanks(sheet.Items[std::size_t(row)].ItemName));
            s.leftBefore = AmountCents(sheet.Items[std::size_t(row)].Amount);
            plan.items.push_back(s);
            // push_back may move the items, so the iterator is taken afresh.
            item = plan.items.end() - 1;
        }
        // Debits are negative: -1250 adds 1250 to `spent`, and an item with 10000 left before
        // comes to 8750.
        item->spent += -t.cents;
        if (item->leftAfter() < -kAmountCentsLimit) {
            plan.error = "What is left of " + item->name + " would pass -" + std::string(kAmountLimitText) +
                         ", beyond what KLUNK counts.";
            return plan;
        }
        now.insert(keys[i]);
        plan.newTaken.push_back(keys[i]);
        ++plan.counted;
    }
    // Items were added in the order the statement met them; sorting waits until the end because
    // the loop finds them by row, not position.
    std::sort(plan.items.begin(), plan.items.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
    return plan;
}

// Amounts are set from the plan, not reduced from what the sheet holds now, so the sheet must be
// the one planned on, with its rows and amounts unchanged since.
void ApplySpending(Ledger& sheet, const SpendingPlan& plan)
{
    for (const ItemSpending& item : plan.items)
        sheet.Items[std::size_t(item.row)].setAmount(AlignAmount(CentsText(item.leftAfter())));
    RecomputeTotals(sheet);
}

std::string TransactionLabel(const Transaction& t)
{
    return (t.payee.empty() ? std::string("(no payee)") : t.payee) + ", " + FormatCents(std::llabs(t.cents));
}

std::string LeftOutText(const LeftOutLine& line)
{
    std::string text = DateText(line.transaction.date) + "  " + TransactionLabel(line.transaction);
    if (line.reason == LeftOutReason::NoSuchItem)
        return text + ": the sheet has no item \"" + line.item + "\"";
    // PlanSpending stores only NoRule and NoSuchItem in its left-out lines; the other reasons are
    // kept as counts.
    return text + ": no rule";
}

std::vector<std::string> SpendingSummary(const SpendingPlan& plan)
{
    std::vector<std::string> lines;
    lines.push_back(PadRight("Item", 25) + PadLeft("Left before", 14) + PadLeft("Spent", 14) +
                    PadLeft("Left after", 14));
    for (const ItemSpending& item : plan.items)
        lines.push_back(PadRight(item.name, 25) + PadLeft(FormatCents(item.leftBefore), 14) +
                        PadLeft(FormatCents(item.spent), 14) + PadLeft(FormatCents(item.leftAfter()), 14));
    if (plan.items.empty())
        lines.push_back("(nothing new spent on the sheet's items)");
    if (!plan.leftOut.empty()) {
        lines.push_back("Left out:");
        for (const LeftOutLine& line : plan.leftOut)
            lines.push_back("  " + LeftOutText(line));
    }
    lines.push_back(Counted(plan.counted, "transaction", "transactions") + " counted, " +
                    std::to_string(plan.alreadyCounted) + " already counted, " + std::to_string(plan.leftOut.size()) +
                    " without an item, " + std::to_string(plan.otherMonth) + " of other months and " +
                    std::to_string(plan.notDebit) + " money coming in left out.");
    return lines;
}

}  // namespace klunk
