/*
 * Walks sales headers in date order, with or without their lines, and applies one selection's
 * filters on the way. walkSaleHeaders drives each walk, and walkSales and walkSaleDocuments add a
 * line scan inside its callback. Any status that is not ok, from a read or from a taker, ends the
 * walk and is passed up unchanged.
 */
#include "sales/admin/sales_selection.h"

#include "dictionary/code_list.h"
#include "dictionary/engine/file.h"
#include "dictionary/fixed_string.h"
#include "dictionary/globals.h"
#include "dictionary/pass_stopped.h"
#include "warehouse/documents/movement_rules.h"

namespace vlm::sales {

SalesSelection bookedSales(StdDate from, StdDate to, std::string codes, PassProgress* progress)
{
    SalesSelection selection;
    selection.from = from;
    selection.to = to;
    selection.anyMovementKind = true; // notes carry none
    selection.annulledToo = true;
    selection.transaction = Gd_CFG_Venta;
    // With this off, the transaction is compared even when the configured one is 0, instead of 0
    // meaning every transaction.
    selection.zeroTransactionIsAll = false;
    selection.codes = std::move(codes);
    selection.progress = progress;
    return selection;
}

bool keepsHeader(const SalesSelection& s, const CabMov& header)
{
    // Unlike the other text filters, a blank movement kind is still compared; only anyMovementKind
    // lifts this test.
    if ((header.FLGANU == "SI" && !s.annulledToo)
        || (!s.anyMovementKind && header.TIPMOV.view() != clip(s.movementKind)))
        return false;
    if ((s.transaction > 0 || !s.zeroTransactionIsAll) && header.TRACOD != s.transaction)
        return false;
    if (!codeInList(header.DOCCOD.view(), s.codes))
        return false;
    if (s.warehouse > 0 && header.ALMCOD != s.warehouse)
        return false;
    if (!clip(s.document).empty() && header.DOCCOD.view() != clip(s.document))
        return false;
    // Compared as a real number, so contact 15 matches code 15 but not 15.2. Zero or less accepts
    // every client.
    return s.contact <= 0 || header.CONCOD == static_cast<Real>(s.contact);
}

bool keepsLine(const SalesSelection& s, const DetMov& line)
{
    // A blank or non-positive filter accepts every line; those that are set must all match.
    if (!clip(s.line).empty() && line.LINCOD.view() != clip(s.line))
        return false;
    if (s.article > 0 && line.ARTCOD != s.article)
        return false;
    return s.unit <= 0 || line.UNDCOD == s.unit;
}

namespace {

Status walkLines(const SalesSelection& selection, File<DetMov>& det, const CabMov& header, const SaleLineTaker& take)
{
    det.clear();
    det.rec.NROMOV = header.NROMOV;
    det.setAtPrefix("DetMov01", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = det.next();
        // Lines of one movement lie together in the index, so the first line of another movement
        // ends the scan normally.
        if (read.code == ErrorCode::NoMoreRecords || (read && det.rec.NROMOV != header.NROMOV))
            return Status::ok();
        if (!read)
            return read;
        if (!keepsLine(selection, det.rec))
            continue;
        if (Status taken = take(header, det.rec); !taken)
            return taken;
    }
}

} // namespace

Status walkSaleHeaders(const SalesSelection& selection, const SaleHeaderTaker& take)
{
    File<CabMov> cab;
    if (Status opened = cab.open(); !opened)
        return opened;
    cab.clear();
    // The walk starts at the first header of this date, or the next one after it, and can stop at
    // the first date past the range because the index is in date order.
    cab.rec.FECHA = selection.from;
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = cab.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && cab.rec.FECHA > selection.to))
            return Status::ok();
        if (!read)
            return read;
        if (!keepsHeader(selection, cab.rec))
            continue;
        // Asked after the filters, so progress hears of kept documents only, and before the taker,
        // so a stop leaves this document unhandled.
        if (!warehouse::movementWalkGoesOn(selection.progress, cab.rec, selection.from, selection.to))
            return stoppedByUser();
        if (Status taken = take(cab.rec); !taken)
            return taken;
    }
}

Status walkSales(const SalesSelection& selection, const SaleLineTaker& take)
{
    // Opened once and reused for every header; walkLines repositions it each time.
    File<DetMov> det;
    if (Status opened = det.open(); !opened)
        return opened;
    return walkSaleHeaders(selection, [&](const CabMov& header) { return walkLines(selection, det, header, take); });
}

Status walkSaleDocuments(const SalesSelection& selection, const SaleDocumentTaker& take)
{
    File<DetMov> det;
    if (Status opened = det.open(); !opened)
        return opened;
    std::vector<DetMov> lines;
    return walkSaleHeaders(selection, [&](const CabMov& header) {
        // The buffer is reused, so a taker that needs the lines later must copy them.
        lines.clear();
        const Status read = walkLines(selection, det, header, [&lines](const CabMov&, const DetMov& line) {
            lines.push_back(line);
            return Status::ok();
        });
        // A document with no kept lines is still handed over, with an empty list, whereas
        // walkSales passes over it silently. If reading the lines fails, the partial list is not
        // handed on.
        return read ? take(header, lines) : read;
    });
}

} // namespace vlm::sales
