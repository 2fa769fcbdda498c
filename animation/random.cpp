#include "animation/random.h"

#include <cstdint>
#include <cstring>
#include <random>

namespace klunk {

namespace {
std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}
}  // namespace

void Randomize(double seed)
{
    // Seed from all bits of the value, so 12.5 and 12.0 give different sequences.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    std::seed_seq sequence{std::uint32_t(bits), std::uint32_t(bits >> 32)};
    Generator().seed(sequence);
}

double Rnd()
{
    // 53 random bits over 2^53: strictly below 1, which generate_canonical does not promise.
    const std::uint32_t high = Generator()() >> 5;
    const std::uint32_t low = Generator()() >> 6;
    return (high * 67108864.0 + low) / 9007199254740992.0;
}

}  // namespace klunk
