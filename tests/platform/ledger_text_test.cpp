#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace klunk {
namespace {

// Characters a person types, and the byte each is stored as in a budget file.
TEST(LedgerText, TypedCharactersAreStoredAsWindows1252)
{
    struct Case {
        char16_t typed;
        unsigned char byte;
    };
    const Case cases[] = {
        {u'A', 'A'},  {u'é', 0xE9}, {u'ÿ', 0xFF}, {u'\u00A0', 0xA0}, {u'€', 0x80},
        {u'‚', 0x82}, {u'…', 0x85}, {u'‘', 0x91}, {u'’', 0x92},      {u'“', 0x93},
        {u'–', 0x96}, {u'—', 0x97}, {u'™', 0x99}, {u'Ÿ', 0x9F},      {u'Œ', 0x8C},
    };
    for (const Case& c : cases) {
        const QString typed(QChar(c.typed));
        EXPECT_TRUE(LedgerCanHold(QChar(c.typed))) << int(c.typed);
        EXPECT_EQ(ToLedgerText(typed), std::string(1, char(c.byte))) << int(c.typed);
        EXPECT_EQ(FromLedgerText(ToLedgerText(typed)), typed) << int(c.typed);
    }
}

TEST(LedgerText, CharactersOutsideWindows1252CannotBeHeld)
{
    for (const char16_t c : {u'Ω', u'ł', u'\u20AD', u'\u0080', u'\u4E2D', char16_t(0xD83D)})
        EXPECT_FALSE(LedgerCanHold(QChar(c))) << int(c);
    // Control characters: Windows-1252 has bytes for them, but a row of the budget file cannot hold a line end,
    // and the others cannot be seen. C1 includes the five characters the undefined bytes 0x81 … 0x9D read as.
    for (const char16_t c : {u'\0', u'\x01', u'\a', u'\t', u'\n', u'\r', u'\x1b', u'\x1f', u'\x7f', u'\u0081',
                             u'\u008d', u'\u0085', u'\u009f'})
        EXPECT_FALSE(LedgerCanHold(QChar(c))) << int(c);
    for (const char16_t c : {u' ', u'~', u'\u00a0'})
        EXPECT_TRUE(LedgerCanHold(QChar(c))) << int(c);
    // The entry box never lets them through; should one come anyway it is stored as "?".
    EXPECT_EQ(ToLedgerText(QStringLiteral("Zł")), "Z?");
}

TEST(LedgerText, EveryByteOfAFileReadsAndStoresBackTheSame)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += char(b);
    EXPECT_EQ(ToLedgerText(FromLedgerText(bytes)), bytes);
    // Latin-1 files read as they always did.
    EXPECT_EQ(FromLedgerText("Caf\xE9 cr\xE8me"), QStringLiteral("Café crème"));
    EXPECT_EQ(FromLedgerText("\x80 5"), QStringLiteral("€ 5"));
}

}  // namespace
}  // namespace klunk
