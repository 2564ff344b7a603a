/*
 * Works out the cost of a purchase line with its IGV and records it in the supplier's catalogue,
 * one row for each supplier, article and unit. The cost given to upsertCatalogue() is in the
 * purchase's currency; cataloguePrices() turns it into soles and dollars at the header's rate.
 */
#include "purchases/catalogue.h"

#include "dictionary/rounding.h"

#include <cmath>
#include <limits>

namespace vlm::purchases {

namespace {

struct TaxFactors {
    double priceIncludes = 0; // per cent of IGV the typed price carries
    double costIncludes = 0; // per cent of IGV the cost carries
};

TaxFactors taxFactors(const CabMov& header, std::string_view exonerado)
{
    if (clip(exonerado) == "SI")
        return {};
    if (header.INCLUYE.view() == "SI")
        return { header.PIGV, header.PIGV };
    return { 0, header.PIGV };
}

} // namespace

double catalogueCost(const CabMov& header, double price, std::string_view exonerado)
{
    const TaxFactors f = taxFactors(header, exonerado);
    // With PIGV 18, a price of 118 that includes tax gives a net of 100 and a cost of 118; a price
    // of 100 without tax also costs 118. An exempt line has both rates at 0, so its price is only
    // rounded.
    const double net = safeDivide(price, f.priceIncludes / 100 + 1);
    return roundCents((f.costIncludes / 100 + 1) * net);
}

double catalogueCost(const CabMov& header, const DetMov& line)
{
    return catalogueCost(header, line.PRECIO, line.EXONERADO.view());
}

Long supplierCode(const CabMov& header)
{
    const double whole = std::trunc(header.CONCOD);
    // NaN, infinities and values outside Long give 0, since converting them would be undefined;
    // 1234.9 gives 1234.
    if (!std::isfinite(whole) || whole < std::numeric_limits<Long>::min() || whole > std::numeric_limits<Long>::max())
        return 0;
    return static_cast<Long>(whole);
}

CataloguePrices cataloguePrices(const CabMov& header, double cost)
{
    // At a rate of 3.75, a cost of 37.50 in MN gives 37.50 soles and 10.00 dollars. Any other
    // currency code is taken as dollars, so 10.00 gives the same pair.
    if (header.MONCOD.view() == "MN")
        return { roundCents(cost), roundCents(safeDivide(cost, header.DOLVEN)) };
    return { roundCents(cost * header.DOLVEN), roundCents(cost) };
}

Status upsertCatalogue(
    File<Catalogo>& catalogue, const CabMov& header, const DetMov& line, std::string_view articleName, double cost)
{
    const auto startRow = [&] {
        catalogue.clear();
        catalogue.rec.PROCOD = supplierCode(header);
        catalogue.rec.ARTCOD = line.ARTCOD;
        catalogue.rec.UNDCOD = line.UNDCOD;
    };
    startRow();
    const bool found = catalogue.get("Catalo01").isOk();
    // After a failed read the row is started again, so that add() stores these keys and the fields
    // set below over an otherwise empty record.
    if (!found)
        startRow();
    // On a row that was found, fields not assigned here keep their stored values.
    Catalogo& row = catalogue.rec;
    row.LINCOD = line.LINCOD;
    row.ARTNOM = articleName;
    row.FECHA = header.FECHA;
    row.DOLAR = header.DOLVEN;
    const CataloguePrices prices = cataloguePrices(header, cost);
    row.PRESOL = prices.soles;
    row.PREDOL = prices.dollars;
    return found ? catalogue.put() : catalogue.add();
}

} // namespace vlm::purchases
