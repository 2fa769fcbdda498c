#pragma once
// Colours as the program keeps them: packed 24-bit numbers with red in the low byte
// (value = red + 256 × green + 65536 × blue). No Qt here, so window-free rules use it too.

#include <cstdint>

namespace klunk {

constexpr uint32_t Rgb(int r, int g, int b)
{
    return uint32_t(r & 0xff) | (uint32_t(g & 0xff) << 8) | (uint32_t(b & 0xff) << 16);
}

}  // namespace klunk
