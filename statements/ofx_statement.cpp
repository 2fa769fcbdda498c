// OFX and QFX, versions 1 (SGML) and 2 (XML), through libofx; and the one reading of a statement file.
#include "statements/bank_formats.h"
#include "statements/statement_reader.h"

#include <libofx/libofx.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace klunk {

namespace {
struct OfxCollect {
    StatementRead read;
    std::size_t passedOver = 0;
    bool beyondLimit = false;
};

std::string Utf8Field(const char* field, int valid)
{
    if (!valid)
        return {};
    std::string text(field);
    if (!StatementTextToUtf8(text))
        text.clear();
    return CleanPayee(text);
}

int OnTransaction(const OfxTransactionData data, void* context)
{
    auto& c = *static_cast<OfxCollect*>(context);
    if (!data.amount_valid || !data.date_posted_valid || !std::isfinite(data.amount)) {
        ++c.passedOver;
        return 0;
    }
    // libofx hands the amount as a double; its decimal text goes through the ledger's own rounding.
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", data.amount);
    bool beyond = false;
    const auto cents = ReadBankAmount(text, '.', &beyond);
    if (beyond || !cents) {
        c.beyondLimit = c.beyondLimit || beyond;
        ++c.passedOver;
        return 0;
    }
    std::tm tm{};
    const time_t posted = data.date_posted;
    if (!gmtime_r(&posted, &tm)) {
        ++c.passedOver;
        return 0;
    }
    Transaction t;
    t.date = CalendarDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
    t.cents = *cents;
    t.id = Utf8Field(data.fi_id, data.fi_id_valid);
    t.payee = Utf8Field(data.name, data.name_valid);
    if (t.payee.empty())
        t.payee = Utf8Field(data.memo, data.memo_valid);
    if (t.id.size() > kIdBytesLimit)
        t.id.resize(kIdBytesLimit);
    if (c.read.transactions.size() <= kTransactionsLimit)
        c.read.transactions.push_back(std::move(t));
    return 0;
}
}  // namespace

StatementRead ReadOfxStatementFile(const std::string& path)
{
    // libofx speaks on standard error of every element it meets.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
        ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = false;
    OfxCollect collect;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, OnTransaction, &collect);
    libofx_proc_file(context, path.c_str(), OFX);
    libofx_free_context(context);
    StatementRead read = std::move(collect.read);
    if (collect.beyondLimit) {
        read.transactions.clear();
        read.error = "A transaction's amount is beyond 99,999,999,999.99, the most KLUNK counts.";
    } else if (read.transactions.size() > kTransactionsLimit) {
        read.transactions.clear();
        read.error = "The statement holds more than 200,000 transactions.";
    } else if (read.transactions.empty()) {
        read.error = "The OFX file is damaged or holds no transaction.";
    } else if (collect.passedOver > 0) {
        read.warnings.push_back(std::to_string(collect.passedOver) +
                                " transactions without a readable date or amount passed over.");
    }
    return read;
}

StatementRead ReadStatementFile(const std::string& path, const std::string& shownName)
{
    StatementRead read;
    std::string bytes = ReadStatementBytes(path, read.error);
    if (!read.error.empty()) {
        read.error.replace(0, path.size(), shownName);
        return read;
    }
    std::string text = bytes;
    if (!StatementTextToUtf8(text)) {
        read.error = shownName + " is not text in UTF-8 or Windows-1252.";
        return read;
    }
    switch (DetectStatementFormat(text)) {
    case StatementFormat::Csv: read = ReadCsvStatement(text); break;
    case StatementFormat::Qif: read = ReadQifStatement(text); break;
    case StatementFormat::Ofx: {
        // libofx opens a path: it gets a private copy of the bytes checked above, never the name again.
        char temp[] = "/tmp/klunk-ofx-XXXXXX";
        const int fd = mkstemp(temp);
        if (fd < 0) {
            read.error = "No room for a temporary copy of " + shownName + ".";
            return read;
        }
        const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fd);
        if (written)
            read = ReadOfxStatementFile(temp);
        else
            read.error = "No room for a temporary copy of " + shownName + ".";
        ::unlink(temp);
        break;
    }
    case StatementFormat::Unknown: read.error = shownName + " is not a bank statement (OFX, QIF or CSV)."; return read;
    }
    if (!read.error.empty())
        read.error = shownName + ": " + read.error;
    return read;
}

}  // namespace klunk
