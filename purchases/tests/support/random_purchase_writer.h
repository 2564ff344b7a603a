#pragma once

#include "purchases/purchase_lines.h"
#include "warehouse/documents/tests/support/random_stock_writer.h"

#include <random>

namespace vlm::test {

// The product lines and articles purchases are priced from: articles 1 to 4 on lines "L1", "L2" and
// "L0" (as the stock test lines file them), one of them exempt, one line with a margin of 100 %.
struct PurchaseMaster {
    Long article;
    const char* name;
    const char* exonerado;
};
inline constexpr PurchaseMaster PurchaseArticles[]
    = { { 1, "UNO", "NO" }, { 2, "DOS", "SI" }, { 3, "TRES", "NO" }, { 4, "CUATRO", "" } };
struct PurchaseLineMaster {
    const char* code;
    const char* second;
    Real margin;
};
inline constexpr PurchaseLineMaster PurchaseLines[] = { { "L0", "M0", 100 }, { "L1", "M1", 20 }, { "L2", "M2", 35 } };
// Adds them to the store (once).
void addPurchaseMasters(purchases::PurchaseFiles& files);

// Picks purchase steps through the purchase actions: new purchases (and stock-ins of other
// transactions entered the same way) in every test warehouse, in soles and dollars, with and without
// IGV in their prices, from three suppliers; lines added, changed and deleted; headers changed in date,
// warehouse, document type, currency and rate, IGV, discount or supplier. A step is told as the stock
// step it is, for the stock model.
class RandomPurchaseWriter {
public:
    RandomPurchaseWriter(std::uint64_t seed, StdDate firstDay, int days);

    StockStep step(purchases::PurchaseFiles& files, File<CCtaCte>& ccc);

private:
    CabMov randomPurchase(Long nromov);
    DetMov randomLine(Long nromov, Long article);
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    std::mt19937_64 random_;
    StdDate firstDay_;
    int days_;
};

} // namespace vlm::test
