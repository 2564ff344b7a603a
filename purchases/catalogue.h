#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/detmov.h"

#include <string_view>

namespace vlm::purchases {

// What one unit of a purchase line cost, IGV included, in the document's currency, rounded to the
// cent. Only a flag of "SI" makes the line exonerated here; a blank flag is costed as taxed, although
// the header totals count it as exonerated. Both readings have always stood side by side in the
// firm's files, and prices already in the catalogue follow this one.
double catalogueCost(const CabMov& header, const DetMov& line);
// The same from the values alone: the typed unit price and the line's exoneration flag.
double catalogueCost(const CabMov& header, double price, std::string_view exonerado);

// The supplier code a purchase header names: its CONCOD (a REAL in the files) cut toward zero.
Long supplierCode(const CabMov& header);

// A cost in the document's currency in soles and in dollars at the document's rate, to the cent; no
// rate gives 0 in the other currency.
struct CataloguePrices {
    double soles = 0;
    double dollars = 0;
};
CataloguePrices cataloguePrices(const CabMov& header, double cost);

// Adds or replaces the catalogue row of the header's supplier and the line's article and unit with
// this line's prices, date and rate: the last line processed wins, whatever its date. A soles
// document without an exchange rate gives a dollar price of 0. `catalogue` is left holding the row
// written; the outcome of the write is returned for callers that write inside one transaction.
Status upsertCatalogue(
    File<Catalogo>& catalogue, const CabMov& header, const DetMov& line, std::string_view articleName, double cost);

} // namespace vlm::purchases
