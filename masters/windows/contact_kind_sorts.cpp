/*
 * Builds five sort orders that share one filter, copied into each; the caller also decides the RUC
 * thumb setting. The first four match the tabs by position, and the fifth repeats the company name
 * key.
 */
#include "masters/windows/contact_kind_sorts.h"

namespace vlm::masters {

std::vector<BrowseSort> contactKindSorts(const std::function<bool()>& ofKind, bool rucScrollStops)
{
    return {
        { .key = "Contac02", .locator = LocatorKind::Incremental, .filter = ofKind, .scrollStops = true },
        { .key = "KeyRazCom", .locator = LocatorKind::Incremental, .filter = ofKind },
        { .key = "Contac03", .locator = LocatorKind::Incremental, .filter = ofKind, .scrollStops = rucScrollStops },
        { .key = "Contac01", .locator = LocatorKind::Incremental, .filter = ofKind },
        { .key = "Contac02", .locator = LocatorKind::Incremental, .filter = ofKind, .scrollStops = true },
    };
}

} // namespace vlm::masters
