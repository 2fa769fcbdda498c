#pragma once
// Colours of the reports as packed 24-bit numbers, red in the lowest byte: red + 256 green + 65536 blue.

#include <cstdint>

namespace klunk {

constexpr std::uint32_t PackRgb(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red) + 256u * static_cast<std::uint32_t>(green) +
           65536u * static_cast<std::uint32_t>(blue);
}

}  // namespace klunk
