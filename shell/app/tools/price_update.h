#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "shell/app/tools/pass_report.h"

#include <optional>

namespace vlm::tools {

// The sales price a cost calls for under a product line's margin, a margin being a percentage of the
// sales price: 8.00 at 20 % gives 10.00. Without a line (nullopt) the price is the cost itself. The
// figure is kept as a number text keeps it, not rounded to cents. A margin of 100 % or more leaves no
// price that the cost could call for (nullopt), never a negative one.
std::optional<double> priceForCost(double cost, std::optional<double> lineMargin);

// Rewrites the sales price list, with the progress line showing each row's article and price. With
// `raise`, a second pass raises each price to what the article's last purchase cost in soles calls
// for under its line's margin (whatever the row's currency); a price is raised, never lowered, and a
// row whose line asks a margin of 100 % or more keeps its price. The files must be open; the supplier catalogue
// is read for the last purchase.
PassReport updatePrices(
    File<Precios>& pre, File<Linea>& lin, File<Catalogo>& cat, bool raise, const Progress& progress);

} // namespace vlm::tools
