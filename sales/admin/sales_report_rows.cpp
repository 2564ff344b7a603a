/*
 * Shapes selected sales into Kardex work rows for the detailed and the summarized sales report.
 * The collectors walk the selection and build plain rows, the workRow overloads map those onto the
 * work file's fields, and fillSalesReportWorkFile picks the pair that fits the report.
 */
#include "sales/admin/sales_report_rows.h"

#include "dictionary/rounding.h"
#include "sales/admin/report_work_rows.h"

#include <cmath>

namespace vlm::sales {

namespace {

constexpr const char* SolesCurrency = "MN";

void putDocument(Kardex& out, const SoldDocument& document)
{
    out.FECHA = document.date;
    out.NROMOV = document.movement;
    out.TRACOD = document.transaction;
    out.DOCCOD = document.document;
    out.SERIE = document.series;
    out.NUMERO = document.number;
}

} // namespace

SoldDocument soldDocument(const CabMov& header)
{
    return { header.FECHA, header.NROMOV, header.TRACOD, header.DOCCOD, header.SERIE, header.NUMERO };
}

SoldLine soldLine(const CabMov& header, const DetMov& line)
{
    SoldLine row { soldDocument(header), line.LINCOD, line.ARTCOD, line.UNDCOD, line.CANTID, line.PRECIO, line.TOTAL };
    if (header.MONCOD != SolesCurrency) {
        // The price is rounded before it is multiplied. With CANTID 3, PRECIO 1.255 and DOLVEN
        // 3.7, the price is 4.6435, kept as 4.64, and the total is 13.92, where the unrounded
        // product would give 13.93.
        row.price = roundCents(line.PRECIO * header.DOLVEN);
        row.total = roundCents(line.CANTID * row.price);
    }
    return row;
}

Status collectSoldLines(const SalesSelection& selection, std::vector<SoldLine>& rows)
{
    rows.clear();
    return walkSales(selection, [&](const CabMov& header, const DetMov& line) {
        rows.push_back(soldLine(header, line));
        return Status::ok();
    });
}

// A document's lines are handed together, so its row is the last one while they come.
Status collectSoldTotals(const SalesSelection& selection, std::vector<SoldTotal>& rows)
{
    rows.clear();
    return walkSales(selection, [&](const CabMov& header, const DetMov& line) {
        // The first kept line opens the row, so a document with no kept lines gets none. The
        // client code loses its fraction here: 15.2 is stored as 15.
        if (rows.empty() || rows.back().document.movement != header.NROMOV)
            rows.push_back({ soldDocument(header), static_cast<Long>(std::trunc(header.CONCOD)), 0 });
        // Taken from the stored soles amount, not from soldLine's reworked total, so the two
        // reports can differ by cents for a converted document.
        rows.back().total += line.TOTSOL;
        return Status::ok();
    });
}

Kardex workRow(const SoldLine& row)
{
    Kardex out;
    putDocument(out, row.document);
    out.LINCOD = row.line;
    out.ARTCOD = row.article;
    out.UNDCOD = row.unit;
    // Kardex is reused as the report's row: PIEZAS carries the quantity and COSTO the selling
    // price in soles.
    out.PIEZAS = row.quantity;
    out.COSTO = row.price;
    out.TOTAL = row.total;
    return out;
}

Kardex workRow(const SoldTotal& row)
{
    Kardex out;
    putDocument(out, row.document);
    out.CONCOD = row.client;
    out.TOTAL = row.total;
    return out;
}

Status fillSalesReportWorkFile(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection, bool detailed)
{
    // The collector is passed as a callback, and its row type selects the matching workRow
    // overload.
    if (detailed)
        return fillReportRows<SoldLine>(
            run, work, [&](std::vector<SoldLine>& rows) { return collectSoldLines(selection, rows); });
    return fillReportRows<SoldTotal>(
        run, work, [&](std::vector<SoldTotal>& rows) { return collectSoldTotals(selection, rows); });
}

} // namespace vlm::sales
