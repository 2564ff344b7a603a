#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/status.h"
#include "dictionary/records/equivale.h"

#include <optional>
#include <span>
#include <vector>

namespace vlm {

// An article's stock shown in its units of measure: whole counts from the largest unit down, each unit
// taking what the larger ones left (25 units over boxes of 12, packs of 6 and single units: 2, 0, 1).
// The article query and the stock consultation show the same figures, so both split by this rule.
class StockSplit {
public:
    // Units larger than this are never visited and keep the count they had.
    static constexpr double LargestFactor = 9999.0;

    // The count of each unit, for factors given largest first; none for a unit above LargestFactor.
    // Stock at or below zero gives every unit 0, and so does a factor at or below zero, which holds no
    // stock to take. What is left after the smallest unit is dropped.
    static std::vector<std::optional<double>> counts(double stock, std::span<const double> factorsLargestFirst);

    // Writes the article's counts into its Equivale rows (their STOCK), in one transaction. The rows are
    // shared by every station: a later split of the same article, from any warehouse's stock, replaces
    // these figures. The handle must be open; an article without units writes nothing.
    static Status write(File<Equivale>& equivalences, Long article, double stock);
};

} // namespace vlm
