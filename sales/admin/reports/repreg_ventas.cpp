/*
 * Prints the sales register by handing RegisterReport a fixed description of its headings, summed
 * columns and totals line, together with the two dates of the run.
 */
#include "sales/admin/reports/repreg_ventas.h"

namespace vlm::sales {

namespace {

const RegisterReportKind SalesRegisterReport {
    .title = "REGISTRO DE VENTAS",
    .titleY = 0,
    .firmY = 300,
    .taxNumberY = 480,
    .rangeY = 680,
    .rangeGap = "  ",
    .amounts = { "BIOG", "BIOE", "IGV", "TOTAL", "RETENCION" },
    .totalsText = "TOTAL S/.",
    .totalsTextWidth = 2900,
    .totalsOnEveryPage = true,
    .totalsHeight = 350,
};

} // namespace

REPREG_VENTAS::REPREG_VENTAS(SalesReportRange range)
    : RegisterReport(SalesRegisterReport, range.from, range.to)
{
}

} // namespace vlm::sales
