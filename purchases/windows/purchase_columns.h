#pragma once

#include "shell/support/window_layout.h"

#include <vector>

namespace vlm::purchases {

// The columns a list of purchase headers shows, whether entered line by line or by their amounts.
std::vector<ListColumn> purchaseHeaderColumns();

} // namespace vlm::purchases
