#pragma once

#include "shell/support/browse/browse_sort.h"

#include <functional>
#include <vector>

namespace vlm::masters {

// The orders of a list of the contacts of one kind, for its tabs "Razon Social", "Razon Comercial",
// "RUC" and "Codigo", and the company name again as the list's default order. Every order lists only
// the contacts for which `ofKind` holds; whether the RUC order's thumb stops at key values is the
// list's own choice.
std::vector<BrowseSort> contactKindSorts(const std::function<bool()>& ofKind, bool rucScrollStops);

} // namespace vlm::masters
