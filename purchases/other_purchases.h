#pragma once

#include "dictionary/records/cabmov.h"
#include "dictionary/std_date.h"

namespace vlm::purchases {

// A purchase kept as its header alone: the supplier's document typed by its amounts, with no lines and
// nothing moved in stock, catalogue or prices. A blank direction is what tells it from a purchase
// entered line by line.
bool isOtherPurchase(const CabMov& header);

// Whether the header stands in the list of other purchases entered from `from` on.
bool listedOtherPurchase(const CabMov& header, StdDate from);

// The totals of an other purchase from the amounts typed off the supplier's document: the bases added
// as they stand and the IGV as typed, never recomputed from the IGV percent and never rounded, so the
// record holds exactly what the paper says.
void sumOtherPurchase(CabMov& header);

} // namespace vlm::purchases
