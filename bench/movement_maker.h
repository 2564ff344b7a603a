#pragma once

#include "bench/firm_catalog.h"
#include "bench/firm_random.h"
#include "bench/firm_shape.h"
#include "bench/weighted_choice.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"

#include <map>
#include <string>
#include <vector>

namespace vlm::bench {

// The transaction codes of the firm's documents, as its configuration names them.
inline constexpr Long PurchaseTransaction = 1;
inline constexpr Long SaleTransaction = 2;
inline constexpr Long AdjustmentTransaction = 5;

// One stock movement as the windows store it: its header and its lines.
struct Movement {
    CabMov header;
    std::vector<DetMov> lines;
};

// Makes the firm's movements one after another: sales invoices and receipts most of the time, then
// purchases, transfers, credit notes and adjustments, each document type numbered on its own series.
class MovementMaker {
public:
    MovementMaker(const FirmCatalog& catalog, const FirmShape& shape, std::uint64_t seed);

    Movement make(Long nromov, StdDate day);

private:
    void fillLines(Movement& m, bool inDollars, double exchange);
    void fillTotals(Movement& m);
    double exchangeRate(StdDate day);

    const FirmCatalog& catalog_;
    FirmShape shape_;
    FirmRandom random_;
    WeightedChoice documentType_;
    WeightedChoice lineCount_;
    WeightedChoice warehouse_;
    std::map<std::string, Long> lastNumber_; // per document type and series
    Long lastSale_ = 0;
    Long lastPurchase_ = 0;
};

} // namespace vlm::bench
