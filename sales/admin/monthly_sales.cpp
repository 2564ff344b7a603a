/*
 * Gathers the selected sale lines into one row of twelve month sums per article and copies those
 * rows into the Kardex work file. collectByArticle hands each line to the callback, where
 * startMonths makes the row and addToMonths fills it; workRow then lays it out for the file. A row
 * keeps months without a year, so the caller checks the range with monthlyRangeAllowed before
 * filling.
 */
#include "sales/admin/monthly_sales.h"

#include "dictionary/kardex_months.h"
#include "sales/admin/listed_sales.h"
#include "sales/admin/report_work_rows.h"

namespace vlm::sales {

SalesSelection monthlySelection(StdDate from, StdDate to, Long warehouse, const std::string& document, Long contact,
    Long transaction, const std::string& movementKind)
{
    SalesSelection selection;
    selection.from = from;
    selection.to = to;
    selection.movementKind = movementKind;
    selection.transaction = transaction;
    selection.zeroTransactionIsAll = false;
    selection.warehouse = warehouse;
    selection.document = document;
    selection.contact = contact;
    return selection;
}

bool monthlyRangeAllowed(StdDate from, StdDate to)
{
    return withinOneYear(from, to);
}

void startMonths(ArticleMonths& row, const DetMov& line, const Articulo& article)
{
    // The code comes from the sale line, not from `article`, which is cleared when the article is
    // gone.
    row.article = line.ARTCOD;
    row.line = article.LINCOD;
    row.unit = article.UNDCOD;
}

void addToMonths(ArticleMonths& row, const CabMov& header, const DetMov& line)
{
    // Three boxes of twelve, CANTID 3 and EQUIVALENCIA 12, count as 36 base units.
    const Real quantity = line.CANTID * line.EQUIVALENCIA;
    // Months run from 1 and the array from 0, so March is added to months[2].
    row.months[static_cast<unsigned>(fromStdDate(header.FECHA).month()) - 1] += quantity;
    row.total += quantity;
}

Status collectMonthlySales(const SalesSelection& selection, std::vector<ArticleMonths>& rows)
{
    return collectByArticle<ArticleMonths>(selection, rows,
        [](ArticleMonths& row, bool first, const CabMov& header, const DetMov& line, const Articulo& art) {
            if (first)
                startMonths(row, line, art);
            // Runs for the first line too, since startMonths sets no quantity.
            addToMonths(row, header, line);
        });
}

Kardex workRow(const ArticleMonths& row)
{
    Kardex out;
    out.ARTCOD = row.article;
    out.LINCOD = row.line;
    out.UNDCOD = row.unit;
    // monthColumn takes a date, so each month is passed as its first day in a fixed year; month 3
    // receives months[2].
    for (unsigned month = 1; month <= 12; ++month)
        monthColumn(out, toStdDate(2000, month, 1)) = row.months[month - 1];
    out.SALIDA = row.total;
    return out;
}

Status fillMonthlySalesWorkFile(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection)
{
    return fillReportRows<ArticleMonths>(
        run, work, [&](std::vector<ArticleMonths>& rows) { return collectMonthlySales(selection, rows); });
}

} // namespace vlm::sales
