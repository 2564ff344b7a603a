/*
 * Gives a document line's unit price with tax, then in soles; the second result starts from the
 * first, already rounded when tax was added.
 */
#include "warehouse/queries/line_prices.h"

#include "dictionary/rounding.h"

namespace vlm::warehouse {

double priceWithTax(const CabMov& header, const DetMov& line)
{
    // At 18 percent, 10.00 becomes 11.80.
    if (line.EXONERADO == "NO" && header.INCLUYE != "SI")
        return roundCents(line.PRECIO * (header.PIGV / 100 + 1));
    return line.PRECIO;
}

double priceInSoles(const CabMov& header, const DetMov& line)
{
    const double price = priceWithTax(header, line);
    return header.MONCOD == "MN" ? price : roundCents(price * header.DOLVEN);
}

} // namespace vlm::warehouse
