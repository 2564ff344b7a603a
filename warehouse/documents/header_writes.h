#pragma once

#include "warehouse/documents/stock_actions.h"

namespace vlm::warehouse {

// How a document's header change is written: the stock documents' own, or a sales document's, which
// locks differently and words its refusals its own way. Nothing is written when the action is not done.
using HeaderChange = ActionResult (*)(StockFiles&, File<CabMov>&, const LinkSnapshot&);
ActionResult changeStockHeader(StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot);

// What every write of a stock document's header (a boleta's, a guide's, a stock entry's…) sets on it
// first: its date of document is its date.
void stampDocumentDate(CabMov& header);

} // namespace vlm::warehouse
