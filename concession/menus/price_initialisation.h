#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/precios.h"

#include <string>

namespace vlm::concession {

// What a pass over the articles did, or why it did nothing: a failure leaves the price list as it was.
struct PriceInitialisation {
    int added = 0;
    std::string failure {};

    bool failed() const { return !failure.empty(); }
};

// Gives every article a price row for its own product line and its own unit, the row the valued kitchen
// orders price it by: at 0 soles, left out of the printed price lists ("NO") and unmarked, to be priced
// where the price list is kept. Rows already there keep everything they hold, name and price included.
// Every row is added in one transaction; both files are open.
PriceInitialisation initialisePrices(File<Articulo>& articles, File<Precios>& prices);

} // namespace vlm::concession
