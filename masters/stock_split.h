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

    // How counts are taken: the rule above, or a window's own.
    using Rule = std::vector<std::optional<double>> (*)(double stock, std::span<const double> factorsLargestFirst);

    // One unit of the article as the split left it; no count for a unit the split never visits.
    struct UnitCount {
        Long unit = 0;
        double factor = 0;
        std::optional<double> count;
    };

    // Writes the article's counts into its Equivale rows (their STOCK), in one transaction, rewriting only
    // the rows whose count changed. The rows are shared by every station: a later split of the same
    // article, from any warehouse's stock, replaces these figures, so a window shows the counts handed
    // back in `split` rather than reading them back. The handle must be open; an article without units
    // writes nothing.
    static Status write(File<Equivale>& equivalences, Long article, double stock, Rule rule = &counts,
        std::vector<UnitCount>* split = nullptr);
};

} // namespace vlm
