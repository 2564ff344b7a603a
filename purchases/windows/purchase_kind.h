#pragma once

#include "warehouse/documents/windows/stock_document_kind.h"

namespace vlm::purchases {

// Purchases are stock-in documents of the purchase transaction with windows of their own.
inline constexpr warehouse::StockDocumentKind Purchases { "INGRESO", "PROVEEDOR", "COMPRAS", "Compras", false };

} // namespace vlm::purchases
