#pragma once
// File paths held as the file system's bytes (the home path), handed to Qt to open a file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>
#include <string>

namespace klunk {

// The path as Qt text that opens the same file. Qt's text cannot hold a name that is not valid UTF-8, so such
// a path inside the current folder (the launcher starts the program in its home folder) is given relative to
// it; elsewhere the nearest text is the best Qt can do.
inline QString FromLocalPath(const std::string& path)
{
    const auto exact = [](const std::string& bytes, QString& text) {
        text = QFile::decodeName(QByteArray::fromStdString(bytes));
        return QFile::encodeName(text).toStdString() == bytes;
    };
    QString text;
    if (exact(path, text))
        return text;
    std::error_code ec;
    std::string current = std::filesystem::current_path(ec).string();
    if (!ec && !current.empty()) {
        if (current.back() != '/')
            current += '/';
        QString rest;
        if (path.starts_with(current) && exact(path.substr(current.size()), rest))
            return QStringLiteral("./") + rest;
    }
    return text;
}

}  // namespace klunk
