/*
 * Lists the stock movement lines a selection asks for, prices them and shapes them into report
 * rows. movementLines scans headers by date, filters each header and then its lines, and appends
 * one priced row per accepted line. The two row builders take that list afterwards: one keeps
 * every line, the other adds the lines of a movement together.
 */
#include "warehouse/queries/movement_report.h"

#include "dictionary/engine/file.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/rounding.h"
#include "dictionary/shared_lookups.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/queries/line_prices.h"

#include <map>

namespace vlm::warehouse {

namespace {

bool lineListed(const DetMov& line, const MovementSelection& selection)
{
    return (selection.line.blank() || line.LINCOD == selection.line)
        && (selection.article <= 0 || line.ARTCOD == selection.article)
        && (selection.unit <= 0 || line.UNDCOD == selection.unit);
}

// At the document's price the amount is the quantity at the price with IGV, converted and rounded once
// (10 x $1.234 at 3.3 is 40.72, not 10 x 4.07); at the last purchase price, the quantity at that price.
void price(MovementLine& row, const CabMov& header, const DetMov& line, MovementPricing pricing, File<Catalogo>& cat)
{
    if (pricing == MovementPricing::LastPurchase) {
        row.price = ULTIMACOMPRA(cat, line.ARTCOD, line.UNDCOD);
        row.amount = roundCents(line.CANTID * row.price);
        return;
    }
    const double withTax = priceWithTax(header, line);
    const bool soles = header.MONCOD == "MN";
    row.price = priceInSoles(header, line);
    row.amount = roundCents(soles ? line.CANTID * withTax : line.CANTID * withTax * header.DOLVEN);
}

Kardex identityRow(const MovementLine& l)
{
    Kardex k;
    k.FECHA = l.date;
    k.NROMOV = l.movement;
    k.TRACOD = l.transaction;
    k.DOCCOD = l.document;
    k.SERIE = l.series;
    k.NUMERO = l.number;
    return k;
}

} // namespace

bool movementListed(const CabMov& header, const MovementSelection& selection)
{
    if (header.FLGANU == "SI" || (header.TIPMOV == "SALIDA" && header.DOCCOD == "FA"))
        return false;
    // The blank test stands apart because a blank selection would otherwise equal a blank header
    // and let it through.
    if (header.TIPMOV.blank() || header.TIPMOV != selection.direction)
        return false;
    return (selection.warehouse <= 0 || header.ALMCOD == selection.warehouse)
        && (selection.transaction <= 0 || header.TRACOD == selection.transaction)
        && (selection.document.blank() || header.DOCCOD == selection.document)
        && (selection.contact <= 0 || header.CONCOD == static_cast<double>(selection.contact));
}

Status movementLines(const MovementSelection& selection, MovementPricing pricing, std::vector<MovementLine>& lines)
{
    File<CabMov> cab;
    File<DetMov> det;
    File<Catalogo> cat;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det, &cat })
        if (Status s = f->open(); !s)
            return s;
    cab.clear();
    cab.rec.FECHA = selection.from;
    // With only the date set, the scan starts ahead of that date's first header and reads forward
    // by date, so the loop can end at the first one past `to`.
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    Status read;
    while ((read = cab.next()) && cab.rec.FECHA <= selection.to) {
        const CabMov header = cab.rec;
        if (!movementListed(header, selection))
            continue;
        // Asked only for listed headers; a stop keeps the lines gathered so far and returns
        // success, so only the progress tells that the list is partial.
        if (!movementWalkGoesOn(selection.progress, header, selection.from, selection.to))
            return Status::ok();
        for (const StoredLine& stored : linesOf(det, header.NROMOV)) {
            const DetMov& line = stored.line;
            if (!lineListed(line, selection))
                continue;
            MovementLine row { header.FECHA, header.NROMOV, header.TRACOD, header.DOCCOD, header.SERIE, header.NUMERO,
                static_cast<Long>(header.CONCOD), line.LINCOD, line.ARTCOD, line.CANTID, line.UNDCOD };
            price(row, header, line, pricing, cat);
            lines.push_back(row);
        }
    }
    // Leaving the loop on a late date keeps a good status, and running out of records is a normal
    // end; other failures are passed on, with the earlier lines still in `lines`.
    return read || read.code == ErrorCode::NoMoreRecords ? Status::ok() : read;
}

std::vector<Kardex> detailedMovementRows(const std::vector<MovementLine>& lines)
{
    std::vector<Kardex> rows;
    rows.reserve(lines.size());
    for (const MovementLine& l : lines) {
        Kardex& k = rows.emplace_back(identityRow(l));
        k.LINCOD = l.line;
        k.ARTCOD = l.article;
        k.PIEZAS = l.pieces;
        k.UNDCOD = l.unit;
        k.COSTO = l.price;
        k.TOTAL = l.amount;
    }
    return rows;
}

std::vector<Kardex> summaryMovementRows(const std::vector<MovementLine>& lines)
{
    std::vector<Kardex> rows;
    std::map<Long, std::size_t> rowOf;
    for (const MovementLine& l : lines) {
        // The index offered is that of the row about to be added, and is taken only for a movement
        // not met before. Lines of movements 7, 7 and 9 with amounts 10.50, 4.25 and 3.00 give row
        // 0 with 14.75 and row 1 with 3.00. Indexes hold good when `rows` reallocates, where
        // pointers would not.
        const auto [found, added] = rowOf.try_emplace(l.movement, rows.size());
        if (added) {
            Kardex& k = rows.emplace_back(identityRow(l));
            k.CONCOD = l.contact;
        }
        rows[found->second].TOTAL += l.amount;
    }
    return rows;
}

} // namespace vlm::warehouse
