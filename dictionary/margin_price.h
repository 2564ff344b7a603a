#pragma once

#include <optional>

namespace vlm {

// The sales price a cost calls for under a product line's margin, the margin being a percentage of the
// sales price: 8.00 at 20 % gives 10.00. Not rounded. A margin of 100 % or more leaves no price the
// cost could call for (nullopt): never a division by zero nor a negative price.
std::optional<double> priceAtMargin(double cost, double margin);

} // namespace vlm
