/*
 * Sums the selected sale lines by article and month, adds the last purchase price to each row, and
 * delivers the rows twice: into the work file and then as a table on disk. The map is keyed by
 * article code, which gives the article order whatever order the lines arrive in. Because the work
 * file is written first, a table that fails leaves it already filled.
 */
#include "sales/admin/monthly_sales_cost.h"

#include "dictionary/kardex_table.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/shared_lookups.h"
#include "sales/admin/report_work_rows.h"

#include <map>

namespace vlm::sales {

Status collectMonthlySalesCost(const SalesSelection& selection, std::vector<ArticleMonthsCost>& rows)
{
    File<Articulo> art;
    File<Catalogo> cat;
    for (FileHandle* file : std::initializer_list<FileHandle*> { &art, &cat })
        if (Status opened = file->open(); !opened)
            return opened;
    std::map<Long, ArticleMonthsCost> byArticle;
    const Status walked = walkSales(selection, [&](const CabMov& header, const DetMov& line) {
        // try_emplace leaves an existing row alone and `first` is true just for a new code, so an
        // article with fifty lines is looked up once.
        auto [at, first] = byArticle.try_emplace(line.ARTCOD);
        if (first) {
            art.clear();
            art.rec.ARTCOD = line.ARTCOD;
            if (!art.get("Articu06"))
                art.clear();
            startMonths(at->second.sold, line, art.rec);
            // Needs the article read above: the price is asked for in that record's base unit.
            at->second.lastPurchase = ULTIMACOMPRA(cat, line.ARTCOD, art.rec.UNDCOD);
        }
        addToMonths(at->second.sold, header, line);
        return Status::ok();
    });
    if (!walked)
        return walked;
    // Emptied only once the walk has succeeded, so a failed one leaves the caller's rows as they
    // were.
    rows.clear();
    for (auto& [article, row] : byArticle)
        rows.push_back(row);
    return Status::ok();
}

Kardex workRow(const ArticleMonthsCost& row)
{
    // The type of `sold` picks the monthly report's own workRow, which keeps both reports' month
    // columns alike.
    Kardex out = workRow(row.sold);
    out.COSTO = row.lastPurchase;
    return out;
}

std::string fillMonthlySalesCost(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection,
    const std::filesystem::path& table, std::string* note)
{
    std::vector<ArticleMonthsCost> rows;
    if (Status collected = collectMonthlySalesCost(selection, rows); !collected)
        return collected.message;
    if (Status written = writeReportRows(run, work, rows); !written)
        return written.message;
    std::vector<Kardex> workRows;
    for (const ArticleMonthsCost& row : rows)
        workRows.push_back(workRow(row));
    return writeKardexTable(workRows, table, note);
}

} // namespace vlm::sales
