#pragma once

#include "warehouse/documents/movement_rules.h"

#include <string>
#include <vector>

namespace vlm::test {

// What a stock store must always show, whatever was interrupted: every open header's totals are its
// lines' full recomputation, every line has its header, and every balance is the replay of its pair's
// movements (a pair without movements at zero). One line per disagreement; empty when all agree.
std::vector<std::string> stockInvariantProblems(const warehouse::StockCodes& codes);

} // namespace vlm::test
