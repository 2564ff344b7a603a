#pragma once

#include "warehouse/documents/movement_rules.h"

#include <string>
#include <vector>

namespace vlm::test {

// What a stock store must always show, whatever was interrupted: every open header's totals are its
// lines' full recomputation, every line has its header, every balance is the replay of its pair's
// movements (a pair without movements at zero), and so is every balance kept at a month's end, up to
// that month. One line per disagreement; empty when all agree.
std::vector<std::string> stockInvariantProblems(const warehouse::StockCodes& codes);

} // namespace vlm::test
