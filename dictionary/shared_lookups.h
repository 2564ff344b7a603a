#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/field_types.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/krdexres.h"

namespace vlm {

// Purchases from this provider never set the last purchase price (a rule of the firm).
inline constexpr Long ExcludedPurchaseProvider = 233;

// The soles price of the latest catalogue entry for an article and unit, of any provider but the
// excluded one; 0 when there is none. Reads through the caller's open catalogue and leaves its buffer
// on the last record read, as callers expect.
Real ULTIMACOMPRA(File<Catalogo>& cat, Long article, Long unit);

// The current average cost of a quantity of an article in a warehouse; 0 when the article has no
// balance there. Reads through the caller's open stock balances.
Real COSTO_PROMEDIO_ACTUAL(File<KrdexRes>& kre, Long warehouse, Long article, Real quantity);

} // namespace vlm
