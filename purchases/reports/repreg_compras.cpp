/*
 * Prints the purchase register by handing the shared register report a constant description of its
 * headings, amount columns and totals, along with the first and last day of the range.
 */
#include "purchases/reports/repreg_compras.h"

namespace vlm::purchases {

namespace {

const RegisterReportKind PurchaseRegisterReport {
    .title = "REGISTRO DE COMPRAS",
    .titleY = 400,
    .firmY = 0,
    .taxNumberY = 200,
    .rangeY = 650,
    .rangeGap = "     ",
    .amounts = { "BIOG", "BIOE", "IGV", "BV", "TOTAL" },
    .totalsText = "TOTALES S/.",
    .totalsTextWidth = 3100,
    .totalsOnEveryPage = false,
    .totalsHeight = 400,
};

} // namespace

REPREG_COMPRAS::REPREG_COMPRAS(RegisterRange range)
    : RegisterReport(PurchaseRegisterReport, range.from, range.to)
{
}

} // namespace vlm::purchases
