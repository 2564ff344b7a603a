#pragma once

#include <cstdint>

namespace vlm::bench {

// The one source of chance of the benchmark firm. Its own generator rather than <random>'s
// distributions, whose results differ between standard libraries: a seed must always give the same
// firm, or a cached firm and a freshly generated one would not match.
class FirmRandom {
public:
    explicit FirmRandom(std::uint64_t seed)
        : state_(seed)
    {
    }

    std::uint64_t next();
    // Evenly in [0, 1).
    double unit();
    // Evenly in [low, high].
    std::int64_t between(std::int64_t low, std::int64_t high);
    bool chance(double probability) { return unit() < probability; }

private:
    std::uint64_t state_;
};

} // namespace vlm::bench
