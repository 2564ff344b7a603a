#pragma once

#include "warehouse/documents/reports/movement_print_job.h"

namespace vlm::purchases {

// A purchase as a stock-entry sheet on the stock documents' paper: their head with the purchase
// condition, the entry date and the supplier's document date, 23 lines a page, totals after the last.
ReportLayout purchaseLayout();

// A purchase keeps the supplier's own series and number: printing takes no number.
inline constexpr warehouse::MovementPrint PRINT_COMPRA { "PRINT_COMPRA", warehouse::PrintedMessage, false,
    purchaseLayout, "IMPRIMIR EL DOCUMENTO" };

} // namespace vlm::purchases
