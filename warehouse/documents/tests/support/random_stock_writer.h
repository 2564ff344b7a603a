#pragma once

#include "dictionary/records/cctacte.h"
#include "warehouse/documents/stock_actions.h"

#include <cstdint>
#include <random>
#include <string>

namespace vlm::test {

// One random step on a stock store and what came of it: what a test mirrors in its own model, or a
// crash test's child just does again and again.
struct StockStep {
    enum Kind { NewHeader, AddLine, ChangeLine, DeleteLine, ChangeHeader, Annul, Print, Rebuild };
    Kind kind = NewHeader;
    Long nromov = 0;
    CabMov header; // NewHeader, ChangeHeader: the header as asked
    DetMov line; // AddLine, ChangeLine: the line as asked
    std::int64_t lineRecord = 0; // ChangeLine, DeleteLine: the line's place; AddLine: where it went
    StdDate cutoff = 0; // Rebuild
    bool done = false;
    std::string refusal; // a locked document's message

    std::string describe() const;
};

// Picks steps over documents of every stock kind: stock-in, stock-out and guides, sales and purchases,
// in costing, non-costing and unmarked warehouses, in soles and dollars, back-dated and on one date,
// with units of factor 12, 0.5 and 0, returns (negative lines) and quantities that leave stocks below
// zero or at -0.001.
class RandomStockWriter {
public:
    RandomStockWriter(std::uint64_t seed, StdDate firstDay, int days);

    // `files` and `ccc` open; a rebuild step closes them around the rebuild and opens them again.
    StockStep step(warehouse::StockFiles& files, File<CCtaCte>& ccc, bool withRebuilds = true);

private:
    CabMov randomHeader(Long nromov);
    DetMov randomLine(const CabMov& header, Long nromov);
    bool pickHeader(warehouse::StockFiles& files, CabMov& header, std::int64_t& record);
    bool pickLine(warehouse::StockFiles& files, const CabMov& header, std::int64_t& record);
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }

    std::mt19937_64 random_;
    StdDate firstDay_;
    int days_;
};

} // namespace vlm::test
