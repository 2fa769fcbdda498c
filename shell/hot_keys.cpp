/*
 * Plain tests of an Alt flag and a key code; acting on the answer is left to the caller.
 */
#include "shell/hot_keys.h"

namespace klunk {

std::string_view HotKeyDocument(bool altHeld, int keyCode)
{
    if (!altHeld)
        return {};
    if (keyCode == kKeyCodeL)
        return "license.doc";
    if (keyCode == kKeyCodeM)
        return "manual.doc";
    return {};
}

bool IsYearViewKey(bool altHeld, int keyCode)
{
    return altHeld && keyCode == kKeyCodeY;
}

}  // namespace klunk
