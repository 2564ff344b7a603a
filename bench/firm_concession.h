#pragma once

#include "bench/firm_catalog.h"
#include "bench/firm_shape.h"

#include <cstdint>

namespace vlm::bench {

// What the catering concession adds to the firm, written through the storage engine: its
// concessionaires, the components and recipes (each line a quantity per ration of one of the firm's
// articles), a price row for most articles in their own line and unit, and the daily menus with their
// dishes over the ten years, each concessionaire's menus of a day added in turn.
struct ConcessionSummary {
    std::int64_t preparations = 0;
    std::int64_t recipeLines = 0;
    std::int64_t menus = 0;
    std::int64_t dishes = 0;
};

ConcessionSummary addConcession(const FirmShape& shape, const FirmCatalog& catalog, std::uint64_t seed);

} // namespace vlm::bench
