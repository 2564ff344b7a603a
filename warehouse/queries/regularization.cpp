/*
 * Selects the movement headers of a date range that still need regularizing and shapes them into
 * Kardex work rows. One header is judged by toRegularize alone; documentsToRegularize applies it
 * along the date key, and regularizationRows then copies the result in memory, keeping its order.
 */
#include "warehouse/queries/regularization.h"

#include "dictionary/engine/file.h"
#include "dictionary/rounding.h"

namespace vlm::warehouse {

bool toRegularize(const CabMov& header, const StockCodes& codes)
{
    if (!countsForStock(header, codes))
        return false;
    const Long t = header.TRACOD;
    if ((t == PurchasesWithReceipt || t == TransactionFour) && header.NUMERO == 0)
        return true;
    // The total is compared after rounding to cents, so a stored 0.004 counts as 0.
    if ((t == PurchasesWithReceipt || t == PurchasesWithoutReceipt) && roundCents(header.TOTAL) == 0)
        return true;
    return header.IMPRESO == "NO";
}

Status documentsToRegularize(
    StdDate from, StdDate to, const StockCodes& codes, std::vector<RegularizationRow>& rows, PassProgress* progress)
{
    File<CabMov> cab;
    if (Status s = cab.open(); !s)
        return s;
    cab.clear();
    cab.rec.FECHA = from;
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    Status read;
    // The start position sets no upper end, so the date test closes the range.
    while ((read = cab.next()) && cab.rec.FECHA <= to) {
        const CabMov& h = cab.rec;
        if (!toRegularize(h, codes))
            continue;
        // A stop also answers ok, without this header; the caller has to ask `progress`.
        if (!movementWalkGoesOn(progress, h, from, to))
            return Status::ok();
        rows.push_back({ h.FECHA, h.NROMOV, h.TRACOD, static_cast<Long>(h.CONCOD), h.DOCCOD, h.SERIE, h.NUMERO, h.TOTAL,
            h.IMPRESO });
    }
    // A `read` still ok means a date past `to` ended the loop.
    return read || read.code == ErrorCode::NoMoreRecords ? Status::ok() : read;
}

std::vector<Kardex> regularizationRows(const std::vector<RegularizationRow>& rows)
{
    std::vector<Kardex> out;
    out.reserve(rows.size());
    for (const RegularizationRow& r : rows) {
        Kardex& k = out.emplace_back();
        k.FECHA = r.date;
        k.NROMOV = r.movement;
        k.TRACOD = r.transaction;
        k.CONCOD = r.contact;
        k.DOCCOD = r.document;
        k.SERIE = r.series;
        k.NUMERO = r.number;
        k.TOTAL = r.total;
        k.MONCOD = r.printed;
    }
    return out;
}

} // namespace vlm::warehouse
