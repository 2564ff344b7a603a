#include "masters/windows/article_sorts.h"

namespace vlm::masters {

std::vector<BrowseSort> articleSorts(const Linea& line, const Unidades& unit)
{
    return { { .key = "Articu07", .locator = LocatorKind::Incremental, .scrollStops = true },
        { .key = "Articu06", .locator = LocatorKind::Incremental, .scrollStops = true },
        { .key = "Articu08", .locator = LocatorKind::Incremental, .scrollStops = true },
        { .key = "Articu02", .locator = LocatorKind::Incremental, .range = rangeOn(line.LINCOD), .scrollStops = true },
        // The key holds only the unit, which the range fixes: typing has nothing to move to.
        { .key = "KeyUndCod", .range = rangeOn(unit.UNDCOD), .scrollStops = true },
        { .key = "KeyUbicacion", .locator = LocatorKind::Incremental } };
}

} // namespace vlm::masters
