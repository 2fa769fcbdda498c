#pragma once
// The two kinds of byte text the program keeps, and their way into and out of Qt:
// ledger and file-format text is single-byte Latin-1; paths are in the local 8-bit encoding.

#include <QString>
#include <string>
#include <string_view>

namespace klunk {

inline QString FromLedgerText(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Typed text as the single-byte text the ledger stores ("?" for characters it cannot hold).
inline std::string ToLedgerText(const QString& text)
{
    return text.toLatin1().toStdString();
}

inline QString FromLocalText(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

}  // namespace klunk
