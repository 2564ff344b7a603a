/*
 * Lists the unit price on each purchase line in a date range, in soles with tax, and copies the
 * result into work-file rows. purchasePrices walks headers by date, keeps the purchases, and for
 * each matching line adds the article's name and the price from priceInSoles. Nothing is merged,
 * so an article bought twice appears twice.
 */
#include "warehouse/queries/purchase_prices.h"

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/queries/line_prices.h"

namespace vlm::warehouse {

namespace {

bool purchaseListed(const CabMov& header, const PurchasePriceSelection& selection)
{
    return header.FLGANU != "SI" && (selection.warehouse <= 0 || header.ALMCOD == selection.warehouse)
        && (header.TRACOD == selection.purchases || header.TRACOD == PurchasesWithoutReceiptCode);
}

} // namespace

Status purchasePrices(const PurchasePriceSelection& selection, std::vector<PurchasePrice>& prices)
{
    File<CabMov> cab;
    File<DetMov> det;
    File<Articulo> art;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det, &art })
        if (Status s = f->open(); !s)
            return s;
    cab.clear();
    cab.rec.FECHA = selection.from;
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    Status read;
    while ((read = cab.next()) && cab.rec.FECHA <= selection.to) {
        const CabMov header = cab.rec;
        if (!purchaseListed(header, selection))
            continue;
        // A stop ends with success and a partial list.
        if (!movementWalkGoesOn(selection.progress, header, selection.from, selection.to))
            return Status::ok();
        for (const StoredLine& stored : linesOf(det, header.NROMOV)) {
            const DetMov& line = stored.line;
            if (selection.article > 0 && line.ARTCOD != selection.article)
                continue;
            art.clear();
            art.rec.ARTCOD = line.ARTCOD;
            // A line whose article is missing stays in the list; clearing drops the key and leaves
            // the name blank.
            if (!art.get("Articu06"))
                art.clear();
            prices.push_back({ header.FECHA, header.NROMOV, static_cast<Long>(header.CONCOD), line.ARTCOD,
                art.rec.ARTNOM, line.UNDCOD, priceInSoles(header, line) });
        }
    }
    // The end of the file counts as success, as does a date past the range; another read error is
    // returned with the prices found before it.
    return read || read.code == ErrorCode::NoMoreRecords ? Status::ok() : read;
}

std::vector<Kardex> purchasePriceRows(const std::vector<PurchasePrice>& prices)
{
    std::vector<Kardex> rows;
    rows.reserve(prices.size());
    for (const PurchasePrice& p : prices) {
        Kardex& k = rows.emplace_back();
        k.FECHA = p.date;
        k.NROMOV = p.movement;
        k.CONCOD = p.supplier;
        k.ARTCOD = p.article;
        k.ARTNOM = p.articleName;
        k.UNDCOD = p.unit;
        k.COSTO = p.price;
    }
    return rows;
}

} // namespace vlm::warehouse
