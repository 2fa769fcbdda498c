/*
 * Checks the mapping from Alt and a key code to a document name, and the separate test for the
 * year view key, using plain values without a window.
 */
#include "shell/hot_keys.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

// An empty document means that the key opens nothing.
struct KeyCase {
    const char* name;
    bool alt;
    int keyCode;
    std::string_view document;
};

class HotKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HotKeyTest, OpensOnlyWithAlt)
{
    EXPECT_EQ(HotKeyDocument(GetParam().alt, GetParam().keyCode), GetParam().document);
}

// Codes 75 and 78 border the two accepted ones, so a range check that is too wide fails here.
// Lower-case 'l' is 108, not 76, and must not match.
INSTANTIATE_TEST_SUITE_P(
    Shell, HotKeyTest,
    ::testing::Values(KeyCase{"alt_l_licence", true, 76, "license.doc"},
                      KeyCase{"alt_m_manual", true, 77, "manual.doc"}, KeyCase{"l_without_alt", false, 76, ""},
                      KeyCase{"m_without_alt", false, 77, ""}, KeyCase{"alt_k_neighbour", true, 75, ""},
                      KeyCase{"alt_n_neighbour", true, 78, ""}, KeyCase{"alt_lower_case_code", true, 'l', ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Alt+Y must name no document, or one press would match both functions.
TEST(YearViewKey, OnlyAltY)
{
    EXPECT_TRUE(IsYearViewKey(true, 89));
    EXPECT_FALSE(IsYearViewKey(false, 89));
    EXPECT_FALSE(IsYearViewKey(true, 'y'));
    EXPECT_FALSE(IsYearViewKey(true, kKeyCodeM));
    EXPECT_TRUE(HotKeyDocument(true, kKeyCodeY).empty());
}

}  // namespace
}  // namespace klunk
