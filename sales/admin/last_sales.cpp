/*
 * Sums sales by article and unit, keeping the last sale price and last purchase of each pair, and
 * exports the result as a table. The sales walk feeds a map whose rows are copied out in key
 * order; the export then passes them to the shared table writer with one function that fills a
 * table record and another that labels it.
 */
#include "sales/admin/last_sales.h"

#include "dictionary/records/catalogo.h"
#include "dictionary/rounding.h"
#include "dictionary/shared_lookups.h"
#include "sales/admin/table_export.h"

#include <map>
#include <utility>

namespace vlm::sales {

SalesSelection lastSalesSelection(StdDate from, StdDate to, Long warehouse, Long contact, Long transaction)
{
    SalesSelection selection;
    selection.from = from;
    selection.to = to;
    selection.transaction = transaction;
    selection.warehouse = warehouse;
    selection.contact = contact;
    return selection;
}

// A row's last purchase is read once, when the row is made: an article in a unit costs one catalogue
// seek however many lines sold it.
Status collectLastSales(const SalesSelection& selection, std::vector<LastSale>& rows)
{
    File<Catalogo> cat;
    if (Status opened = cat.open(); !opened)
        return opened;
    std::map<std::pair<Long, Long>, LastSale> byArticleUnit;
    const Status walked = walkSales(selection, [&](const CabMov&, const DetMov& line) {
        // try_emplace leaves an existing row alone and reports whether it made a new one, so the
        // fields set under `first` are written once per pair.
        auto [at, first] = byArticleUnit.try_emplace({ line.ARTCOD, line.UNDCOD });
        LastSale& row = at->second;
        if (first) {
            row.article = line.ARTCOD;
            row.unit = line.UNDCOD;
            row.line = line.LINCOD;
            row.lastPurchase = ULTIMACOMPRA(cat, line.ARTCOD, line.UNDCOD);
        }
        row.quantity += line.CANTID;
        // Overwritten by each line, so the price left at the end is that of the last line walked;
        // this depends on the order of the walk.
        row.lastPrice = line.PRECIO;
        row.totalSoles += line.TOTSOL;
        // Worked out again from the running sums, which weights it by quantity: 10 units for 50
        // soles and then 5 for 40 give 90 / 15 = 6, not the 6.50 midway between 5 and 8.
        row.averagePrice = safeDivide(row.totalSoles, row.quantity);
        return Status::ok();
    });
    if (!walked)
        return walked;
    // The caller's rows are replaced only after a whole walk; a failed one returns above and
    // leaves them as they were.
    rows.clear();
    for (auto& [key, row] : byArticleUnit)
        rows.push_back(row);
    return Status::ok();
}

Kardex workRow(const LastSale& row)
{
    Kardex out;
    out.ARTCOD = row.article;
    out.UNDCOD = row.unit;
    out.LINCOD = row.line;
    out.SALIDA = row.quantity;
    out.PRECIO1 = row.lastPrice;
    out.TOTVAL = row.totalSoles;
    out.COSPRO = row.averagePrice;
    out.COSTO = row.lastPurchase;
    return out;
}

std::string exportLastSales(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection,
    const std::filesystem::path& table, std::string* note)
{
    std::vector<LastSale> rows;
    // A failure here returns before the work file or the table is touched.
    if (Status collected = collectLastSales(selection, rows); !collected)
        return collected.message;
    return exportRows<UltVenta>(
        run, work, rows, table, UltVenta_file,
        [](ExportNames& names, const LastSale& row, UltVenta& out) {
            out.LINEA = names.lineName(row.line);
            out.ARTICULO = names.articleName(row.article);
            out.UNIDAD = names.unitAbbreviation(row.unit);
            out.CANTIDAD = row.quantity;
            out.ULTVENTA = row.lastPrice;
            out.TOTSOLES = row.totalSoles;
            out.PRECIOPROM = row.averagePrice;
            out.ULTCOMPRA = row.lastPurchase;
        },
        [](const LastSale& row, const UltVenta& out) {
            return "ARTICULO " + std::to_string(row.article) + " " + out.ARTICULO.str() + " (" + out.UNIDAD.str() + ")";
        },
        note);
}

} // namespace vlm::sales
