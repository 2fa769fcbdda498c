// Writes each input as a budget file in a home folder of its own and takes it through the program's own
// file paths: load it, save the ledger back over it, load again; make a new month from it as the default
// budget. Properties: a plain file always loads, a save always succeeds and keeps the input as the .bak,
// what was saved loads to the same ledger, and nothing but the budget files is left in the folder.

#include "budgetfiles/budget_format.h"
#include "budgetfiles/budget_loader.h"
#include "budgetfiles/budget_saver.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using namespace klunk;
namespace fs = std::filesystem;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// A fresh home folder for each input under TMPDIR (a tmpfs keeps the syncs cheap), removed after it: the
// fuzzer ends without running exit handlers.
class Home {
public:
    Home()
    {
        std::string pattern = (fs::temp_directory_path() / "klunk-fuzz-XXXXXX").string();
        Require(::mkdtemp(pattern.data()) != nullptr);
        m_path = pattern + "/";
    }
    ~Home()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void Write(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RowsWritten(const Ledger& ledger)
{
    int rows = 1;
    while (rows <= kLastRow && ledger.Items[rows].ItemName != VoidName())
        ++rows;
    return rows;
}

// An amount as it reads back after being written: an amount cut at 25 may lose blanks and be aligned again.
std::string Settled(const std::string& amount)
{
    return FixWidth(AlignAmount(TrimBlanks(amount)), kAmountWidth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Home folder;
    const std::string& home = folder.path();
    static Ledger loaded;
    static Ledger reloaded;
    static Ledger again;
    static Ledger copied;

    Write(home + "fenwix.jan", input);
    const std::string notes = home + "fenwix.jan.klunk-saving-my-notes.txt";
    Write(notes, "mine");
    const LoadResult first = LoadBudgetFiles(home, "fenwix.jan", loaded);
    Require(first.outcome == LoadOutcome::Loaded && !first.created);
    Require(FindKind(loaded, "f") >= 2);
    Require(Read(home + "fenwix.jan") == input);  // loading never rewrites

    Require(SaveBudgetFile(home + "fenwix.jan", loaded).empty());
    const std::string saved = Read(home + "fenwix.jan");
    Require(saved == WriteBudget(loaded));
    Require(Read(home + "fenwix.jan.bak") == input);

    const LoadResult second = LoadBudgetFiles(home, "fenwix.jan", reloaded);
    Require(second.outcome == LoadOutcome::Loaded);
    const int rows = RowsWritten(loaded);
    for (int r = 0; r < rows; ++r) {
        const BudgetItem& a = loaded.Items[r];
        const BudgetItem& b = reloaded.Items[r];
        Require(a.Kind == b.Kind && a.ItemName == b.ItemName && Settled(a.Amount) == b.Amount);
    }
    Require(reloaded.Items[std::max(rows, 2)].kind() == 'f');

    // Once settled, saving and loading change nothing more.
    Require(SaveBudgetFile(home + "fenwix.jan", reloaded).empty());
    Require(Read(home + "fenwix.jan.bak") == saved);
    Require(LoadBudgetFiles(home, "fenwix.jan", again).outcome == LoadOutcome::Loaded);
    Require(again.Items == reloaded.Items);

    Require(Read(notes) == "mine");

    // The input's start as a pasted name: with a line end in it the save is refused and changes nothing;
    // otherwise it reads back as the name with the rows in step.
    static Ledger pasted;
    ClearItems(pasted);
    pasted.Items[0] = reloaded.Items[0];
    pasted.Items[1] = reloaded.Items[1];
    SetItemRow(pasted.Items[2], 'e', input.substr(0, std::min<std::size_t>(size, 40)), "1");
    SetVoidRow(pasted.Items[3], 'f');
    const std::string before = Read(home + "fenwix.jan");
    const bool breaks = pasted.Items[2].ItemName.find_first_of("\r\n") != std::string::npos;
    Require(SaveBudgetFile(home + "fenwix.jan", pasted).empty() == !breaks);
    if (breaks) {
        Require(Read(home + "fenwix.jan") == before);
    } else if (pasted.Items[2].ItemName != VoidName()) {  // the name VoidXX ends the budget, as Esc does
        Require(LoadBudgetFiles(home, "fenwix.jan", again).outcome == LoadOutcome::Loaded);
        Require(TrimBlanks(again.Items[2].ItemName) == TrimBlanks(pasted.Items[2].ItemName));
        Require(again.Items[3].kind() == 'f');
    }

    // The input as the default budget: a new month is its unpadded copy and loads as the input did.
    Write(home + "fenwix.dat", input);
    const LoadResult made = LoadBudgetFiles(home, "fenwix.feb", copied);
    if (size > kMaxBudgetFileSize) {
        Require(made.outcome == LoadOutcome::Unreadable && !fs::exists(home + "fenwix.feb"));
    } else {
        Require(made.outcome == LoadOutcome::Loaded && made.created);
        Require(copied.Items == loaded.Items);
    }

    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(home)) {
        (void)entry;
        ++files;
    }
    Require(files == (size > kMaxBudgetFileSize ? 4u : 5u));  // no temporary file stays behind
    return 0;
}
