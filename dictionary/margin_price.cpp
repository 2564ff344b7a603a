#include "dictionary/margin_price.h"

#include "dictionary/rounding.h"

#include <cmath>

namespace vlm {

std::optional<double> priceAtMargin(double cost, double margin)
{
    // What a margin close to 100 % leaves of the price is a few digits that the binary noise of both
    // figures swamps (100 - 99.99 comes out as 0.010000000000005116, and 8.00 as 79999.9999999591
    // instead of 80000). A margin is a percentage with far fewer than ten decimals, so the share is
    // taken as its decimal figure.
    const double share = roundDecimal(100.0 - margin, 10) / 100.0;
    if (!(share > 0.0))
        return std::nullopt;
    const double price = cost / share;
    if (!std::isfinite(price))
        return std::nullopt;
    return price;
}

} // namespace vlm
