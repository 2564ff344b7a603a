/*
 * Turns weights into running shares of their total, so that one uniform draw and a binary search
 * pick an index.
 */
#include "bench/weighted_choice.h"

#include <algorithm>
#include <cmath>

namespace vlm::bench {

WeightedChoice::WeightedChoice(const std::vector<double>& weights)
{
    double total = 0;
    for (double w : weights) {
        total += w;
        cumulative_.push_back(total);
    }
    for (double& c : cumulative_)
        c /= total;
}

WeightedChoice WeightedChoice::zipf(std::size_t n, double exponent)
{
    std::vector<double> weights(n);
    for (std::size_t k = 0; k < n; ++k)
        weights[k] = 1.0 / std::pow(static_cast<double>(k + 1), exponent);
    return WeightedChoice(weights);
}

std::size_t WeightedChoice::pick(FirmRandom& random) const
{
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), random.unit());
    // Weights 1 and 3 give shares 0.25 and 1, and a draw of 0.25 picks index 1. The min keeps a
    // draw not below the last share on the last index.
    return std::min(static_cast<std::size_t>(it - cumulative_.begin()), cumulative_.size() - 1);
}

} // namespace vlm::bench
