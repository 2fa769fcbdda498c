// A long OFX statement is given to libofx in pieces; every piece together must read exactly as the whole file.
#include "statements/statement_reader.h"

#include "tests/budgetfiles/temp_folder.h"

#include <libofx/libofx.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <numeric>

namespace klunk {
namespace {

const std::string kData = KLUNK_STATEMENTS_DATA;

// Everything libofx hands over of a transaction, as one line: the account it belongs to included.
int KeepTransaction(const OfxTransactionData data, void* lines)
{
    // A field without its valid flag is written as "-", so a missing value stays different from an
    // empty one when two runs are compared.
    char amount[64] = "-";
    if (data.amount_valid)
        std::snprintf(amount, sizeof amount, "%.6f", data.amount);
    // The text is turned into a string only when its flag is set; without the flag the pointer or
    // array content is not looked at.
    const auto field = [](int valid, const char* text) { return valid ? std::string(text) : std::string("-"); };
    static_cast<std::vector<std::string>*>(lines)->push_back(
        field(data.account_id_valid, data.account_id) + "|" + field(data.fi_id_valid, data.fi_id) + "|" +
        (data.date_posted_valid ? std::to_string(data.date_posted) : "-") + "|" + amount + "|" +
        field(data.name_valid, data.name) + "|" + field(data.memo_valid, data.memo));
    return 0;
}

// Gives the file a context of its own, so nothing carries over from one file to the next. The
// callback fills the local vector through the void pointer while libofx_proc_file runs, and the
// vector outlives the context. The result of libofx_proc_file is not looked at: callers judge a
// run by its lines.
std::vector<std::string> LibofxLines(const std::string& path)
{
    // These switches are globals of libofx, not part of a context. Left on, the damaged statements
    // below would fill the test output with messages.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
        ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = false;
    std::vector<std::string> lines;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, KeepTransaction, &lines);
    libofx_proc_file(context, path.c_str(), OFX);
    libofx_free_context(context);
    return lines;
}

// A statement of the shape banks send: one account a statement, the last one a card's when there are several.
struct Made {
    int version;             // 1: SGML with its data elements left open; 2: XML
    std::vector<int> lists;  // transactions in each statement
    std::string between;     // what follows each transaction ("" puts the whole list on one line)
    bool damaged = false;    // every seventh transaction broken in a different way
};

// The text follows from m, list and i alone, so a failing case can be repeated exactly. The FITID
// carries both numbers, such as "A1-4" for i 4 of list 1, which keeps transactions of different
// accounts apart.
std::string TransactionText(const Made& m, int list, int i)
{
    static const char* const kPayees1252[] = {"CORNER GROCERY 4411", "CAF\xC9 M\xDCLLER", "SHELL FUEL & CO"};
    static const char* const kPayeesUtf8[] = {"CORNER GROCERY 4411", "CAF\xC3\x89 M\xC3\x9CLLER",
                                              "SHELL FUEL &amp; CO"};
    const bool sgml = m.version == 1;
    // In SGML the data elements have no end tag, in XML they must have one. The aggregates around
    // them, such as STMTTRN, are closed in both.
    const auto e = [sgml](const std::string& name, const std::string& value) {
        return "<" + name + ">" + value + (sgml ? "" : "</" + name + ">");
    };
    char amount[32];
    // For i = 30 this gives 1 + 1110 % 900 = 211 and 390 % 100 = 90, so "-211.90". The whole part
    // stays within 1 to 900.
    std::snprintf(amount, sizeof amount, "-%d.%02d", 1 + (i * 37) % 900, (i * 13) % 100);
    char day[16];
    // Days run from 01 to 28 and start again at i = 28, so each one is a real day of March.
    std::snprintf(day, sizeof day, "202603%02d", 1 + i % 28);
    // The bytes must fit the character set named in the header: Windows-1252 with a bare ampersand
    // for SGML, UTF-8 with an escaped ampersand for XML.
    const std::string payee = sgml ? kPayees1252[i % 3] : kPayeesUtf8[i % 3];
    std::string date = e("DTPOSTED", day);
    std::string extra;
    std::string value = amount;
    // Takes i = 3, 10, 17 and 24, where i / 7 is 0, 1, 2 and 3, so these four meet the four kinds
    // of damage in turn; i = 31 starts again with the first.
    if (m.damaged && i % 7 == 3) {
        switch ((i / 7) % 4) {
        case 0: value = "12,3x"; break;
        case 1: date.clear(); break;
        case 2: extra = e("BOGUS", "x"); break;
        // PAYEE is an aggregate and gets no end tag here, so the end of the transaction arrives
        // while it is still open, in XML as well.
        case 3: extra = "<PAYEE>" + e("NAME", "LEFT OPEN"); break;
        }
    }
    return "<STMTTRN>" + e("TRNTYPE", "DEBIT") + date + e("TRNAMT", value) +
           e("FITID", "A" + std::to_string(list) + "-" + std::to_string(i)) + e("NAME", payee) +
           e("MEMO", "card " + std::to_string(i)) + extra + "</STMTTRN>" + m.between;
}

// Puts each list into an account of its own, with a balance after it. m.lists needs at least one
// entry, because the opening bank tag is written inside the loop and the closing tag behind it.
std::string Statement(const Made& m)
{
    const bool sgml = m.version == 1;
    const auto e = [sgml](const std::string& name, const std::string& value) {
        return "<" + name + ">" + value + (sgml ? "" : "</" + name + ">");
    };
    // The SGML header is plain lines ended by a blank line; XML carries the same settings in a
    // processing instruction.
    std::string text =
        sgml ? "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
               "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
             : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" "
               "OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n";
    const std::string status = "<STATUS>" + e("CODE", "0") + e("SEVERITY", "INFO") + "</STATUS>";
    text += "<OFX>\n<SIGNONMSGSRSV1><SONRS>" + status + e("DTSERVER", "20260331") + e("LANGUAGE", "ENG") +
            "</SONRS></SIGNONMSGSRSV1>\n";
    const int lists = static_cast<int>(m.lists.size());
    // The index at which the card's list starts. With three lists it is 2, the last one; with a
    // single list it is 1, which the loop does not reach, so that statement has no card.
    const int bankLists = lists > 1 ? lists - 1 : 1;
    for (int list = 0; list < lists; ++list) {
        const bool card = list == bankLists;
        if (list == 0)
            text += "<BANKMSGSRSV1>\n";
        if (card)
            text += "</BANKMSGSRSV1>\n<CREDITCARDMSGSRSV1>\n";
        text += std::string(card ? "<CCSTMTTRNRS>" : "<STMTTRNRS>") + e("TRNUID", std::to_string(list + 1)) + status +
                (card ? "<CCSTMTRS>" : "<STMTRS>") + e("CURDEF", "EUR") +
                (card ? "<CCACCTFROM>" + e("ACCTID", "4000" + std::to_string(list)) + "</CCACCTFROM>"
                      : "<BANKACCTFROM>" + e("BANKID", "1") + e("ACCTID", "200" + std::to_string(list)) +
                            e("ACCTTYPE", "CHECKING") + "</BANKACCTFROM>") +
                "\n<BANKTRANLIST>" + e("DTSTART", "20260301") + e("DTEND", "20260331") + "\n";
        // A count of 0 leaves a list with its dates and no transaction, which is still a valid
        // account to cut around.
        for (int i = 0; i < m.lists[std::size_t(list)]; ++i)
            text += TransactionText(m, list, i);
        text += "\n</BANKTRANLIST><LEDGERBAL>" + e("BALAMT", "10.00") + e("DTASOF", "20260331") + "</LEDGERBAL>" +
                (card ? "</CCSTMTRS></CCSTMTTRNRS>\n" : "</STMTRS></STMTTRNRS>\n");
    }
    text += lists > 1 ? "</CREDITCARDMSGSRSV1>\n</OFX>\n" : "</BANKMSGSRSV1>\n</OFX>\n";
    return text;
}

struct PiecesCase {
    const char* name;
    std::string fixture;  // a team statement, or else one made from `made`
    Made made;
    // The number of transactions asked for in a piece, handed to both the cutter and the program's
    // reader.
    std::size_t perPiece;
};

class OfxPieces : public ::testing::TestWithParam<PiecesCase> {};

// The program's reading of `bytes` (in pieces of `perPiece` where it cuts them) gives what libofx gives for the
// whole file at `path`: the same transactions, warnings and error.
void ExpectReadAsWhole(const std::string& path, const std::string& bytes, std::size_t perPiece)
{
    const StatementRead before = ReadOfxStatementFile(path);
    const std::optional<StatementRead> now = ReadOfxStatement(bytes, perPiece);
    // An ASSERT leaves only this helper, not the test that called it. It has to come before the
    // lines that look into the optional.
    ASSERT_TRUE(now);
    EXPECT_EQ(now->transactions, before.transactions);
    EXPECT_EQ(now->warnings, before.warnings);
    EXPECT_EQ(now->error, before.error);
}

// Compares twice: first libofx on the written pieces against libofx on the whole file, then the
// program's two ways of reading. The first shows whether the cutting itself keeps everything.
TEST_P(OfxPieces, ReadExactlyAsTheWholeFile)
{
    const PiecesCase& c = GetParam();
    test::TempFolder folder;
    std::string path = folder.file("statement.ofx");
    std::string bytes;
    if (c.fixture.empty()) {
        bytes = Statement(c.made);
        test::WriteBytes(path, bytes);
    } else {
        path = kData + "/" + c.fixture;
        bytes = test::ReadAll(path);
    }
    const std::vector<std::string> whole = LibofxLines(path);
    // The counts are known for an undamaged made statement, 40 + 3 + 25 = 68 for instance. Without
    // this check, transactions libofx drops from the whole and the pieces alike would go
    // unnoticed.
    if (c.fixture.empty() && !c.made.damaged) {
        ASSERT_EQ(whole.size(), std::size_t(std::accumulate(c.made.lists.begin(), c.made.lists.end(), 0)));
    }
    // Two empty results would compare equal and prove nothing.
    ASSERT_FALSE(whole.empty());

    // SIZE_MAX lifts the size limit, so that a refusal to cut can come only from the shape of the
    // text. More than one piece is required below, or the whole would be compared with itself.
    const std::vector<std::string> pieces = CutOfxStatement(bytes, c.perPiece, SIZE_MAX);
    ASSERT_GT(pieces.size(), 1u);
    std::vector<std::string> inPieces;
    const std::string piecePath = folder.file("piece.ofx");
    for (const std::string& piece : pieces) {
        test::WriteBytes(piecePath, piece);
        // Lines are added in the order of the pieces, so the comparison also catches transactions
        // that change places.
        for (std::string& line : LibofxLines(piecePath))
            inPieces.push_back(std::move(line));
    }
    EXPECT_EQ(inPieces, whole);

    ExpectReadAsWhole(path, bytes, c.perPiece);
}

// The uneven case asks for 3 from a statement of 4 transactions, which leaves a short last piece.
// The lists of 3 and 0 are smaller than a piece of 7. Damage comes at every seventh transaction
// and pieces hold 11, so it falls on different places within them. The names must be unique and
// made of letters, digits or underscores, as gtest asks.
INSTANTIATE_TEST_SUITE_P(
    Statements, OfxPieces,
    ::testing::Values(PiecesCase{"TeamVersionOneOneByOne", "march_v1.ofx", {}, 1},
                      PiecesCase{"TeamVersionOneUnevenly", "march_v1.ofx", {}, 3},
                      PiecesCase{"TeamVersionTwoOneByOne", "march_v2.ofx", {}, 1},
                      PiecesCase{"TenThousandVersionOne", "", {1, {10'000}, "\r\n", false}, kOfxTransactionsPerPiece},
                      PiecesCase{"TenThousandVersionTwo", "", {2, {10'000}, "\n", false}, kOfxTransactionsPerPiece},
                      PiecesCase{"SeveralAccountsVersionOne", "", {1, {40, 3, 25}, "\r\n", false}, 7},
                      PiecesCase{"SeveralAccountsVersionTwo", "", {2, {40, 0, 25}, "\n", false}, 7},
                      PiecesCase{"DamagedTransactionsVersionOne", "", {1, {120, 30}, "\r\n", true}, 11},
                      PiecesCase{"DamagedTransactionsVersionTwo", "", {2, {120, 30}, "\n", true}, 11}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnsureShape {
    const char* name;
    std::string from;  // replaced once in a small made statement
    std::string to;
    std::string between;  // what follows each of its transactions
};

class OfxUnsureShape : public ::testing::TestWithParam<UnsureShape> {};

// Where the cutter can't be sure of the shape it returns no pieces, and the reader must then still
// answer with the result of the whole file.
TEST_P(OfxUnsureShape, IsReadWholeAndAsBefore)
{
    const UnsureShape& c = GetParam();
    std::string bytes = Statement({1, {30, 30}, c.between, false});
    // One transaction takes a little over 100 bytes, so the search starts about eight transactions
    // into the first list of 30. The change therefore lands amid ordinary transactions, or at the
    // end of that first list.
    const std::size_t at = bytes.find(c.from, bytes.find("<STMTTRN>") + 900);
    // An unchanged statement would be cut normally, so a text that is not found has to stop the
    // test.
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, c.from.size(), c.to);
    test::TempFolder folder;
    const std::string path = folder.file("statement.ofx");
    test::WriteBytes(path, bytes);

    EXPECT_TRUE(CutOfxStatement(bytes, 5, SIZE_MAX).empty());
    ExpectReadAsWhole(path, bytes, 5);
}

// The last case replaces a tag with itself: what makes it unsure is the empty text between
// transactions, which puts all 30 of a list on one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfxUnsureShape,
    ::testing::Values(UnsureShape{"CommentBetweenTransactions", "</STMTTRN>", "</STMTTRN><!-- note -->", "\r\n"},
                      UnsureShape{"TextBetweenTransactions", "</STMTTRN>", "</STMTTRN>x", "\r\n"},
                      UnsureShape{"TransactionLeftOpen", "</STMTTRN>", "", "\r\n"},
                      UnsureShape{"TagInSmallLetters", "<STMTTRN>", "<stmttrn>", "\r\n"},
                      UnsureShape{"TagWithABlank", "<STMTTRN>", "<STMTTRN >", "\r\n"},
                      UnsureShape{"EmptyElementTag", "</STMTTRN>", "</STMTTRN><STMTTRN/>", "\r\n"},
                      UnsureShape{"InvestmentListBeside", "</STMTRS>", "</STMTRS><INVTRANLIST></INVTRANLIST>", "\r\n"},
                      UnsureShape{"TransactionOutsideAList", "</BANKTRANLIST>", "</BANKTRANLIST><STMTTRN></STMTTRN>",
                                  "\r\n"},
                      UnsureShape{"ListLeftOpen", "</BANKTRANLIST>", "", "\r\n"},
                      UnsureShape{"CutShort", "<STMTTRN>", "<STMTTRN", "\r\n"},
                      UnsureShape{"StrayAngle", "<NAME>", "<NAME>A<B", "\r\n"},
                      UnsureShape{"DocumentEndInAList", "</STMTTRN>", "</STMTTRN></OFX>", "\r\n"},
                      UnsureShape{"ListOnOneLongLine", "</BANKTRANLIST>", "</BANKTRANLIST>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares its suite name with the parameterized tests without a clash, since gtest registers those
// under the prefix "Cases/".
TEST(OfxUnsureShape, ADamagedFileIsRefusedAsBefore)
{
    const std::string bytes = "OFXHEADER:100\nDATA:OFXSGML\n\n<OFX><BANKMSGSRSV1><STMTTRN><TRNAMT>";
    EXPECT_TRUE(CutOfxStatement(bytes, 1, SIZE_MAX).empty());
    // The optional holds a value although the file is bad: the failure is told in the error text
    // inside it.
    const std::optional<StatementRead> read = ReadOfxStatement(bytes, 1);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->transactions.empty());
    EXPECT_EQ(read->error, "The OFX file is damaged or holds no transaction.");
}

TEST(OfxPieces, AreNotCutWhereTheSharedTextWouldOutweighTheFile)
{
    // Eight transactions lie in the first and last of seven accounts. At one transaction a piece,
    // the text that pieces have in common weighs far more than the transactions.
    const std::string bytes = Statement({2, {4, 0, 0, 0, 0, 0, 4}, "\n", false});
    // Shows that this statement can be cut when no limit applies, so the empty result with twice
    // the file's size comes from the limit.
    EXPECT_GT(CutOfxStatement(bytes, 1, SIZE_MAX).size(), 1u);
    EXPECT_TRUE(CutOfxStatement(bytes, 1, 2 * bytes.size()).empty());
}

}  // namespace
}  // namespace klunk
