/*
 * Steps a 64-bit state by a fixed constant and scrambles it; each number drawn takes one such
 * step.
 */
#include "bench/firm_random.h"

namespace vlm::bench {

// SplitMix64: tiny, fast and good enough to spread keys.
std::uint64_t FirmRandom::next()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double FirmRandom::unit()
{
    // Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::int64_t FirmRandom::between(std::int64_t low, std::int64_t high)
{
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int64_t>(next() % span);
}

} // namespace vlm::bench
