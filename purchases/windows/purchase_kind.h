#pragma once

#include "warehouse/documents/windows/stock_document_kind.h"

namespace vlm::purchases {

// Purchases are stock-in documents of the purchase transaction with windows of their own.
inline constexpr warehouse::StockDocumentKind Purchases { .direction = "INGRESO",
    .contactKind = "PROVEEDOR",
    .browse = "BROWSECOMPRAS",
    .headerForm = "UPDATECABECERA_COMPRAS",
    .lineForm = "UPDATEDETALLE_COMPRAS",
    .browseRight = "BrowseCompras",
    .outflow = false };

} // namespace vlm::purchases
