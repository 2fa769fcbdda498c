// The documents shipped beside the program: the help covers every control and key, and the two RTF
// documents are well formed, so a word processor opens them.

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A failed open is recorded but does not stop the test: the caller goes on with an empty string,
// and its own content checks then fail too.
QString read(const char* name)
{
    QFile file(QStringLiteral(KLUNK_SHARE_DIR "/%1").arg(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// Group nesting of an RTF file, ignoring escaped braces: never below zero, zero at the end.
bool balancedGroups(const QString& rtf)
{
    int depth = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        // The character after a backslash is skipped whatever it is, so in {a\}b} the depth goes
        // 1, then 0 at the last brace only. An escaped backslash is used up as a pair and cannot
        // hide a brace after it.
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        // Failing as soon as the depth drops below zero rejects }{ although its braces are equal
        // in number.
        if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

TEST(Documents, HelpCoversEveryControlAndKey)
{
    const QString help = read("klunk.hlp");
    ASSERT_TRUE(help.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(help.contains("</html>"));
    const char* topics[] = {
        "New Data",
        "expense list",
        "one more expense",
        "Change",
        "Remove",
        "Save",
        "List",
        "Print",
        "Graph",
        "About",
        "slideshow",
        "file browser",
        "calculator",
        "Sounds",
        "month",
        "spend-down",
        "Enter",
        "Esc",
        "Alt+L",
        "Alt+M",
        "F1",
        "Alt+F12",
        "double-click",
        "clock",
        "VoidXX",
        "Waiting Beary Patiently",
        "fenwix.dat",
        "fenbears",
        "any key",
    };
    // The search runs over the raw HTML, so a topic counts only if its characters stand together
    // there, with no tag or entity between them.
    for (const char* topic : topics)
        EXPECT_TRUE(help.contains(QLatin1String(topic), Qt::CaseInsensitive)) << "help does not mention " << topic;
}

TEST(Documents, LicenceIsMitForTheKlunkDevelopers)
{
    const QString licence = read("license.doc");
    EXPECT_TRUE(licence.startsWith("{\\rtf1"));
    EXPECT_TRUE(balancedGroups(licence));
    // These phrases are sought in the RTF source, so a control word or line break inside one would
    // fail the test.
    EXPECT_TRUE(licence.contains("The KLUNK developers"));
    EXPECT_TRUE(licence.contains("Permission is hereby granted, free of charge"));
    EXPECT_TRUE(licence.contains("WITHOUT WARRANTY OF ANY KIND"));
}

TEST(Documents, ManualIsWellFormedRtf)
{
    const QString manual = read("manual.doc");
    EXPECT_TRUE(manual.startsWith("{\\rtf1"));
    EXPECT_TRUE(balancedGroups(manual));
    EXPECT_GE(manual.count("\\page"), 2) << "a manual of a few pages";
    // The word boundary keeps \pard from counting as \par, since a letter follows the r. At least
    // 31 paragraph marks are needed.
    EXPECT_GT(manual.count(QRegularExpression("\\\\par\\b")), 30);
}

}  // namespace
