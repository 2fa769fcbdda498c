#pragma once
// Reading a bank statement: the file's checks, its text, its format told by its content, and the readers of
// CSV, QIF and OFX. A statement is outside input: the program runs ReadStatementFile in a short-lived child
// (statement_child.h) and checks what comes back with DecodeStatement like any other input.

#include "statements/transaction.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klunk {

enum class StatementFormat { Unknown, Csv, Qif, Ofx };

// The bytes of a statement file: a regular file of at most 16 MB, opened without waiting on a FIFO or a device.
// Empty with `error` set when it cannot be read or is refused.
std::string ReadStatementBytes(const std::string& path, std::string& error);

// UTF-8 as it is (a byte-order mark dropped), or Windows-1252 turned into UTF-8; false for anything else.
bool StatementTextToUtf8(std::string& text);

// A payee fit to show and match: control characters as blanks, runs of blanks as one, at most 200 bytes.
std::string CleanPayee(std::string_view text);

StatementFormat DetectStatementFormat(std::string_view text);

// The readers, over UTF-8 text; OFX through libofx, which reads a file.
StatementRead ReadCsvStatement(std::string_view text);
StatementRead ReadQifStatement(std::string_view text);
StatementRead ReadOfxStatementFile(const std::string& path);

// How many transactions of a long OFX list libofx is given at a time: each piece costs libofx a fresh start, each
// transaction more in a piece a walk over all the piece's others.
inline constexpr std::size_t kOfxTransactionsPerPiece = 1000;

// A plain OFX statement as whole documents of at most `perPiece` transactions each, every one the file without
// the other transactions; empty when the file's shape is not one whose pieces read as the whole does, or when the
// pieces would come to more than `bytesLimit`.
std::vector<std::string> CutOfxStatement(std::string_view bytes, std::size_t perPiece, std::size_t bytesLimit);

// OFX bytes read as ReadOfxStatementFile reads the file they come from, in pieces where that is sure and worth it;
// nothing when no temporary copy could be written.
std::optional<StatementRead> ReadOfxStatement(std::string_view bytes, std::size_t perPiece = kOfxTransactionsPerPiece);

// All of the above for one file, as the reading child does it; `shownName` names the file in messages.
StatementRead ReadStatementFile(const std::string& path, const std::string& shownName);

// The plain lines the child writes and the parent reads back ("T", "W" and "E" lines, tab-separated).
std::string EncodeStatement(const StatementRead& read);
// Every line checked: a real date, cents within the ledger's limit, a clean payee and id, a sane count.
// A line that fails makes the whole answer an error.
StatementRead DecodeStatement(std::string_view lines);

}  // namespace klunk
