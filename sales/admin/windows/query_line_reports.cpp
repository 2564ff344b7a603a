/*
 * Each window adds only the work of its run button: take the selection, have a fill function write
 * a local Kardex work file, and print the named report from it. The monthly report checks the
 * range first because its columns are months; the progress report makes no such check.
 */
#include "sales/admin/windows/query_line_reports.h"

#include "sales/admin/line_progress.h"
#include "sales/admin/monthly_sales.h"
#include "sales/admin/reports/sales_kardex_report.h"

namespace vlm::sales {

QUERY_ACUMULADO_MENSUAL::QUERY_ACUMULADO_MENSUAL()
    : LineListQuery("QUERY_ACUMULADO_MENSUAL", "Query_Acumulado_Mensual", Caption, "IMPRIMIR")
{
}

void QUERY_ACUMULADO_MENSUAL::run()
{
    if (!oneYearRange())
        return;
    // The fill captures this local file by reference, so it must be finished before run() returns.
    File<Kardex> work;
    const SalesSelection sales = selection();
    printFromWorkFiles(
        { &work }, [&](WorkFileRun& run) { return fillMonthlySalesWorkFile(run, work, sales); }, "REPACUMULADO_MENSUAL",
        { Request::None, SalesReportRange { from, to } }, Caption);
}

QUERY_AVANCE_LINEAS::QUERY_AVANCE_LINEAS()
    : LineListQuery("QUERY_AVANCE_LINEAS", "Query_Avance_Lineas", Caption, "IMPRIMIR")
{
}

void QUERY_AVANCE_LINEAS::run()
{
    File<Kardex> work;
    const SalesSelection sales = selection();
    printFromWorkFiles(
        { &work }, [&](WorkFileRun& run) { return fillLineProgressWorkFile(run, work, sales); }, "REPAVANCE_LINEAS",
        { Request::None, SalesReportRange { from, to } }, Caption);
}

} // namespace vlm::sales
