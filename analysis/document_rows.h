#pragma once

#include "analysis/document_choice.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/status.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/kardex.h"

#include <string_view>
#include <vector>

namespace vlm::analysis {

// The rows of the two analyses of sales documents, one per document the choice selects (a document
// without lines too), in the order of date and number. Amounts are neither rounded nor converted: a
// document in dollars is set against soles as the firm has always read these reports.

// What a row says of its document: date, type, series, number, the client (the whole part of the
// header's code) and the document's total as stored; `figure` is what the analysis worked out for it.
Kardex documentRow(const CabMov& header, Real figure);

// Sales against their last purchase cost: each line's quantity at the soles price of the latest
// catalogue entry of its article in its unit (0 when never bought), added up unrounded.
Real lastPurchaseCost(File<Catalogo>& cat, const std::vector<DetMov>& lines);
// The row: the cost, the document's transaction, and its total less the cost (the profit).
Kardex purchaseCostRow(const CabMov& header, Real cost);
Status collectPurchaseCostRows(const DocumentChoice& choice, std::vector<Kardex>& rows);

// Profit by line margin: a line's share of its product line's margin, rounded to the cent. An exempt
// line ("SI") earns the margin on its whole amount; any other takes the document's IGV out first,
// whether or not its prices included it.
Real lineMarginProfit(Real lineTotal, std::string_view exempt, Real igvPercent, Real margin);
// The row: the document's profit, the lines' rounded profits added up unrounded, held in KAR:COSTO.
Status collectMarginProfitRows(const DocumentChoice& choice, std::vector<Kardex>& rows);

} // namespace vlm::analysis
