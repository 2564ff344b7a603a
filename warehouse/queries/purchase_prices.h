#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/fixed_string.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/kardex.h"

#include <vector>

namespace vlm::warehouse {

// Purchases without a receipt are bought under their own transaction, whatever purchase transaction the
// configuration names.
inline constexpr Long PurchasesWithoutReceiptCode = 15;

// What the purchase prices are asked for: a warehouse and an article (0 or below: all), a range of movement
// dates, and the configured purchase transaction.
struct PurchasePriceSelection {
    Long warehouse = 0;
    Long article = 0;
    StdDate from = 0;
    StdDate to = 0;
    Long purchases = 0;
    // Told of each purchase listed; stopped there, the prices are not whole. Not owned.
    PassProgress* progress = nullptr;
};

// One purchase line with its unit price in soles, IGV included.
struct PurchasePrice {
    StdDate date = 0;
    Long movement = 0;
    Long supplier = 0;
    Long article = 0;
    String<40> articleName; // blank when the article is gone
    Long unit = 0;
    double price = 0;
};

// Every line of the range's purchases (not annulled; the configured purchase transaction or 15; any
// direction or document type), by date and legal number.
Status purchasePrices(const PurchasePriceSelection& selection, std::vector<PurchasePrice>& prices);

std::vector<Kardex> purchasePriceRows(const std::vector<PurchasePrice>& prices);

} // namespace vlm::warehouse
