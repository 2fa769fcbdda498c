#include "budgetfiles/csv_export.h"

#include "budgetfiles/budget_loader.h"
#include "ledger/windows1252.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace klunk {

namespace {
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

}  // namespace

std::string CsvCents(Cents cents)
{
    // The one pattern of money, without its thousands commas, which would split a CSV field.
    std::string text = FormatCents(cents);
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return text;
}

namespace {

void AppendRecord(std::string& out, std::string_view kind, std::string_view item, Cents cents)
{
    out += kind;
    out += ',';
    out += CsvField(item);
    out += ',';
    out += CsvCents(cents);
    out += "\r\n";
}

// The folder a bare name is looked up in when no home folder is known.
std::string CurrentFolder()
{
    std::error_code ec;
    const std::string current = std::filesystem::current_path(ec).string();
    return ec ? std::string("the current folder") : current;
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
        AppendUtf8(out, Windows1252Char(b));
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
        AppendRecord(out, kind, Windows1252ToUtf8(TrimTrailingBlanks(row.ItemName)), AmountCents(row.Amount));
    };
    for (RowSpan rows = IncomeRows(ledger); rows.first < rows.end; ++rows.first)
        item("Income", ledger.Items[rows.first]);
    for (RowSpan rows = ExpenseRows(ledger); rows.first < rows.end; ++rows.first)
        item("Expense", ledger.Items[rows.first]);
    AppendRecord(out, "Total", "Income", TotalCents(ledger.IncomeTotal));
    AppendRecord(out, "Total", "Expenses", TotalCents(ledger.ExpenseTotal));
    AppendRecord(out, "Total", "Balance", TotalCents(ledger.Balance));
    return out;
}

CsvExport ExportBudgetCsv(const std::string& file, const std::string& homePath)
{
    CsvExport result;
    const std::string path = file.find('/') == std::string::npos ? homePath + file : file;
    std::error_code ec;
    // A link at the name is named by the loader as what it is, even one that leads nowhere.
    if (!std::filesystem::exists(path, ec) && !std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        result.exitCode = 1;
        // A bare name says where it was looked for: the person may not know the home folder.
        const bool bare = file.find('/') == std::string::npos;
        const std::string folder = homePath.empty() ? CurrentFolder() : homePath.substr(0, homePath.size() - 1);
        result.error = Lines("The budget file \"" + (bare ? file : path) + "\" was not found" +
                             (bare ? " in the folder \"" + folder + "\"" : std::string()) + ".");
        return result;
    }
    Ledger ledger;
    const LoadResult loaded = LoadBudgetFile(path, ledger);
    if (loaded.outcome != LoadOutcome::Loaded || (!loaded.message.empty() && !loaded.amountsOnly)) {
        result.exitCode = 1;
        result.error = Lines(loaded.message);
        return result;
    }
    // Amounts the message names count as it says, as in every view: written, and still named.
    if (!loaded.message.empty())
        result.error = Lines(loaded.message);
    RecomputeTotals(ledger);
    result.csv = LedgerCsv(ledger);
    return result;
}

}  // namespace klunk
