#pragma once

#include "bench/firm_random.h"

#include <cstddef>
#include <vector>

namespace vlm::bench {

// Picks an index with the probability of its weight. zipf() makes the skew of real sales: the first
// items are chosen far more often than the last.
class WeightedChoice {
public:
    explicit WeightedChoice(const std::vector<double>& weights);
    // Weights 1/1^s, 1/2^s, ..., 1/n^s.
    static WeightedChoice zipf(std::size_t n, double exponent);

    std::size_t pick(FirmRandom& random) const;
    std::size_t size() const { return cumulative_.size(); }

private:
    std::vector<double> cumulative_;
};

} // namespace vlm::bench
