/*
 * Prices sale lines from a client's own past sales or from the price list. ClientPrices::read
 * gathers the qualifying sales into a map by article and unit, and price() then looks each line up
 * there, turns to the list when that gives 0, and writes price and totals into the line. A failed
 * read leaves the map empty with lastPrice_ set, so `status` has to be checked before pricing:
 * otherwise every line would count as a first sale.
 */
#include "sales/documents/last_sale_prices.h"

#include "dictionary/code_list.h"
#include "dictionary/fixed_string.h"
#include "dictionary/rounding.h"
#include "sales/documents/boleta_header.h"
#include "warehouse/documents/stock_files.h"

namespace vlm::sales {

namespace {

std::string articleName(File<Articulo>& art, Long artcod)
{
    art.clear();
    art.rec.ARTCOD = artcod;
    if (!art.get("Articu06"))
        return {};
    return std::string(clip(art.rec.ARTNOM.view()));
}

bool pricesClient(const CabMov& sale, Long venta)
{
    return clip(sale.TIPMOV.view()) == "SALIDA" && sale.FLGANU != "SI" && sale.TRACOD == venta
        && codeInList(sale.DOCCOD.view(), PricedSaleCodes);
}

std::optional<Real> listPrice(File<Precios>& pre, const DetMov& line)
{
    pre.clear();
    pre.rec.LINCOD = line.LINCOD;
    pre.rec.ARTCOD = line.ARTCOD;
    pre.rec.UNDCOD = line.UNDCOD;
    if (!pre.get("KeyControl"))
        return std::nullopt;
    return pre.rec.PRECIO;
}

} // namespace

ClientPrices ClientPrices::read(File<CabMov>& cab, File<DetMov>& det, Long client, std::string_view ultpre, Long venta)
{
    ClientPrices prices;
    prices.lastPrice_ = ultpre == "SI";
    if (!prices.lastPrice_)
        return prices;
    std::vector<CabMov> sales;
    cab.clear();
    cab.rec.CONCOD = client;
    cab.setAtPrefix("CabMov03", 1, PrefixEdge::BeforeFirst);
    Status s;
    // Stops at the first header of another client. Running off the end of the file ends the walk
    // too, and the check below does not count that as a failure.
    while ((s = cab.next()) && contactOf(cab.rec) == client)
        if (cab.rec.FECHA >= FirstPricedSale && pricesClient(cab.rec, venta))
            sales.push_back(cab.rec);
    if (!s && s.code != ErrorCode::NoMoreRecords) {
        prices.status = s;
        return prices;
    }
    // In date order, so that the latest sale (and within it its last line) is the one kept.
    for (const CabMov& sale : sales)
        for (const warehouse::StoredLine& sold : warehouse::linesOf(det, sale.NROMOV))
            prices.last_[{ sold.line.ARTCOD, sold.line.UNDCOD }] = sold.line.PRECIO;
    return prices;
}

void ClientPrices::price(
    File<Precios>& pre, File<Articulo>& art, DetMov& line, std::vector<PricingNotice>& notices) const
{
    Real price = 0;
    if (lastPrice_) {
        if (auto found = last_.find({ line.ARTCOD, line.UNDCOD }); found != last_.end())
            price = found->second;
        // A stored price of 0 counts as none: an article sold at 5.00 and later at 0 gets this
        // notice and the list price.
        if (price == 0)
            notices.push_back({ FirstSaleTitle,
                articleName(art, line.ARTCOD) + " || " + "ES UN PRODUCTO NUEVO PARA EL CLIENTE Ó || "
                    + "ES UNA NUEVA UNIDAD DE MEDIDA DEL PRODUCTO || "
                    + "SE PONDRÁ EL IMPORTE DE LA LISTA DE PRECIOS ACTUAL || " });
    }
    // `price` is 0 here, so the comparison only keeps out a negative list price.
    if (price == 0)
        if (auto listed = listPrice(pre, line); listed && *listed >= price)
            price = *listed;
    line.PRECIO = price;
    // Only the product is rounded: 3 units at 1.333 come to 3.999 and give 4.00.
    line.TOTAL = roundCents(line.CANTID * price);
    line.TOTSOL = line.TOTAL;
    // A client on last prices can get both notices for one line, the first-sale one and then this.
    if (price == 0)
        notices.push_back({ MissingPriceTitle,
            articleName(art, line.ARTCOD) + " || " + "FALTA EL PRECIO DE VENTA EN LA LISTA DE PRECIOS ACTUAL Ó || "
                + "FALTA CREAR LA NUEVA UNIDAD DE MEDIDA DEL PRODUCTO || " });
}

std::string lastPriceMark(File<Contacto>& con, Long client)
{
    con.clear();
    con.rec.CONCOD = client;
    if (!con.get("Contac01"))
        return {};
    return std::string(clip(con.rec.ULTPRE.view()));
}

} // namespace vlm::sales
