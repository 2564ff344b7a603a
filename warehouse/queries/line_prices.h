#pragma once

#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"

namespace vlm::warehouse {

// A line's unit price with the IGV included: a taxed line of a document whose prices exclude it takes the
// header's percentage, rounded to the cent; an exempt line, or prices that include it, keep the price as
// entered, unrounded. In the document's currency.
double priceWithTax(const CabMov& header, const DetMov& line);

// The same price in soles: a document in another currency converts at its rate, rounded to the cent.
double priceInSoles(const CabMov& header, const DetMov& line);

} // namespace vlm::warehouse
