#include "budgetfiles/csv_export.h"

#include "budgetfiles/budget_loader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace klunk {

namespace {
// Windows-1252 bytes 0x80 to 0x9F; the five it leaves undefined pass through as the C1 controls of the same
// number, as web browsers decode them. Every other byte is the Unicode character of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char16_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string_view TrimTrailingBlanks(std::string_view text)
{
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string FormatCents(double value)
{
    if (value == 0)
        value = 0;  // no "-0.00"
    // Wide enough for the largest double in fixed notation; to_chars ignores the locale's decimal point.
    std::array<char, 400> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

void AppendRecord(std::string& out, std::string_view kind, std::string_view item, double amount)
{
    out += kind;
    out += ',';
    out += CsvField(item);
    out += ',';
    out += FormatCents(amount);
    out += "\r\n";
}

bool IsOneOf(char kind, std::string_view kinds)
{
    return kinds.find(kind) != std::string_view::npos;
}

std::string Lines(std::string message)
{
    std::replace(message.begin(), message.end(), '\r', '\n');
    return message + '\n';
}
}  // namespace

std::string Windows1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        AppendUtf8(out, b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : char16_t(b));
    }
    return out;
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string LedgerCsv(const Ledger& ledger)
{
    std::string out = "Kind,Item,Amount\r\n";
    auto item = [&](std::string_view kind, const BudgetItem& row) {
        AppendRecord(out, kind, Windows1252ToUtf8(TrimTrailingBlanks(row.ItemName)),
                     RoundCents(AmountValue(row.Amount)));
    };
    for (int r = 2; r <= kLastRow && !IsOneOf(ledger.Items[r].kind(), "enf"); ++r)
        item("Income", ledger.Items[r]);
    if (const int first = FindKind(ledger, "ef"); first >= 0) {
        for (int r = first; r <= kLastRow && ledger.Items[r].kind() != 'f'; ++r)
            item("Expense", ledger.Items[r]);
    }
    AppendRecord(out, "Total", "Income", ledger.IncomeTotal);
    AppendRecord(out, "Total", "Expenses", ledger.ExpenseTotal);
    AppendRecord(out, "Total", "Balance", ledger.Balance);
    return out;
}

CsvExport ExportBudgetCsv(const std::string& file, const std::string& homePath)
{
    CsvExport result;
    const std::string path = file.find('/') == std::string::npos ? homePath + file : file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        result.exitCode = 1;
        result.error = Lines("The budget file \"" + path + "\" was not found.");
        return result;
    }
    Ledger ledger;
    const LoadResult loaded = LoadBudgetFile(path, ledger);
    if (loaded.outcome != LoadOutcome::Loaded || !loaded.message.empty()) {
        result.exitCode = 1;
        result.error = Lines(loaded.message);
        return result;
    }
    RecomputeTotals(ledger);
    result.csv = LedgerCsv(ledger);
    return result;
}

}  // namespace klunk
