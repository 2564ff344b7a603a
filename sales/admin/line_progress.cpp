/*
 * Measures the sales of listed articles against their objective and writes the result to the run's
 * work file. The listed-sales walk supplies each line with its article, the counter keeps a
 * running row per article, and the finished rows are converted to Kardex.
 */
#include "sales/admin/line_progress.h"

#include "sales/admin/listed_sales.h"
#include "sales/admin/report_work_rows.h"

namespace vlm::sales {

// The firm's figure, kept in its order of operations: (objective - sold) x 100 / objective, negated.
Real progressPercentage(Real sold, Real objective)
{
    if (objective == 0)
        return 0;
    // With an objective of 200, selling 150 gives (50 x 100 / 200) x -1 = -25, and selling 250
    // gives 25.
    const Real percentage = ((objective - sold) * 100 / objective) * -1;
    // Sales exactly at the objective give 0 x -1, a negative zero; it compares equal to 0 and is
    // replaced by a plain one.
    return percentage == 0 ? 0 : percentage;
}

Status collectLineProgress(const SalesSelection& selection, std::vector<ArticleProgress>& rows)
{
    return collectByArticle<ArticleProgress>(
        selection, rows, [](ArticleProgress& row, bool first, const CabMov&, const DetMov& line, const Articulo& art) {
            if (first) {
                row.article = line.ARTCOD;
                row.name = art.ARTNOM;
                row.unit = art.UNDCOD;
                row.objective = art.ARTSTKMAX;
            }
            // Converts to the base unit: a CANTID of 3 with an EQUIVALENCIA of 12 adds 36.
            row.sold += line.CANTID * line.EQUIVALENCIA;
            row.percentage = progressPercentage(row.sold, row.objective);
        });
}

Kardex workRow(const ArticleProgress& row)
{
    Kardex out;
    out.ARTCOD = row.article;
    out.ARTNOM = row.name;
    out.UNDCOD = row.unit;
    out.SALIDA = row.sold;
    out.SALDO = row.objective;
    out.PORCENTAJE = row.percentage;
    return out;
}

Status fillLineProgressWorkFile(WorkFileRun& run, File<Kardex>& work, const SalesSelection& selection)
{
    return fillReportRows<ArticleProgress>(
        run, work, [&](std::vector<ArticleProgress>& rows) { return collectLineProgress(selection, rows); });
}

} // namespace vlm::sales
