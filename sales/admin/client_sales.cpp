/*
 * Adds up listed sales by client and article into twelve monthly figures and a total, and exports
 * them. collectClientSales gathers the rows in memory; exportClientSales then passes them through
 * the work file to the spreadsheet table, so a failed read ends the export before either is
 * touched.
 */
#include "sales/admin/client_sales.h"

#include "dictionary/kardex_months.h"
#include "sales/admin/listed_sales.h"
#include "sales/admin/table_export.h"

#include <cmath>
#include <map>
#include <tuple>

namespace vlm::sales {

Status collectClientSales(const SalesSelection& selection, std::vector<ClientArticleMonths>& rows)
{
    rows.clear();
    // Maps each client, article and unit to the index of its row. An index stays valid when the
    // vector grows, where a pointer would not.
    std::map<std::tuple<Long, Long, Long>, std::size_t> made;
    return walkListedSales(selection, [&](const CabMov& header, const DetMov& line, const Articulo& art) {
        // The fraction of the contact is dropped, so contacts 1234.01 and 1234.02 add to the same
        // client 1234.
        const Long client = static_cast<Long>(std::trunc(header.CONCOD));
        auto [at, first] = made.try_emplace({ client, line.ARTCOD, art.UNDCOD }, rows.size());
        if (first)
            rows.push_back({ client, line.ARTCOD, art.UNDCOD, {}, 0 });
        ClientArticleMonths& row = rows[at->second];
        const Real quantity = line.CANTID * line.EQUIVALENCIA;
        // Three boxes of 12 sold in March add 36 to months[2]. The year is not looked at, so the
        // selection must stay within one calendar year.
        row.months[static_cast<unsigned>(fromStdDate(header.FECHA).month()) - 1] += quantity;
        row.total += quantity;
    });
}

Kardex workRow(const ClientArticleMonths& row)
{
    Kardex out;
    out.CONCOD = row.client;
    out.ARTCOD = row.article;
    out.UNDCOD = row.unit;
    // The rows keep no year, so a fixed one merely carries the month to monthColumn.
    for (unsigned month = 1; month <= 12; ++month)
        monthColumn(out, toStdDate(2000, month, 1)) = row.months[month - 1];
    out.SALIDA = row.total;
    return out;
}

std::string exportClientSales(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection,
    const std::filesystem::path& table, std::string* note)
{
    std::vector<ClientArticleMonths> rows;
    if (Status collected = collectClientSales(selection, rows); !collected)
        return collected.message;
    return exportRows<VTASCLIE>(
        run, work, rows, table, VTASCLIE_file,
        [](ExportNames& names, const ClientArticleMonths& row, VTASCLIE& out) {
            out.CLIENTE = names.clientName(row.client);
            out.ARTICULO = names.articleName(row.article);
            out.UNIDAD = names.unitAbbreviation(row.unit);
            // The pointers must stand in calendar order, as their position is matched with the
            // index in row.months.
            Real* months[] = { &out.ENERO, &out.FEBRERO, &out.MARZO, &out.ABRIL, &out.MAYO, &out.JUNIO, &out.JULIO,
                &out.AGOSTO, &out.SEPTIEMBRE, &out.OCTUBRE, &out.NOVIEMBRE, &out.DICIEMBRE };
            for (std::size_t month = 0; month < 12; ++month)
                *months[month] = row.months[month];
            out.TOTAL = row.total;
        },
        [](const ClientArticleMonths& row, const VTASCLIE& out) {
            return "CLIENTE " + std::to_string(row.client) + " " + out.CLIENTE.str() + ", ARTICULO "
                + std::to_string(row.article) + " " + out.ARTICULO.str();
        },
        note);
}

} // namespace vlm::sales
