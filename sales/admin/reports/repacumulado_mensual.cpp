/*
 * Lays out a landscape page with one line per article, thirteen equal number columns and a heading
 * over each. The static layout is built first and handed to the base report along with the sort
 * key and the row test. Column positions come from one formula shared by headings and fields, so
 * the two stay aligned when the measures change.
 */
#include "sales/admin/reports/repacumulado_mensual.h"

#include "sales/admin/reports/sales_columns.h"

#include <string>

namespace vlm::sales {

namespace {

using C = ReportControl;

// Legal paper across: thirteen columns of quantities of millions with three decimals beside the article's
// name at its full width, in a 7-point face.
constexpr Mils monthlyMargin = 400;
constexpr Mils monthlyWidth = 14000 - 2 * monthlyMargin;
constexpr Mils firstMonthX = 3250;
// The thirteen columns end at 3250 + 13 * 760 = 13130, within the 13200 of usable width; a wider
// column would need a smaller starting point.
constexpr Mils monthWidth = 760;

constexpr const char* monthHeads[]
    = { "ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SET", "OCT", "NOV", "DIC", "Acumulado" };
// Matched by position with monthHeads, so both lists need the same length and order.
constexpr const char* monthFields[] = { "KAR:ENECAN", "KAR:FEBCAN", "KAR:MARCAN", "KAR:ABRCAN", "KAR:MAYCAN",
    "KAR:JUNCAN", "KAR:JULCAN", "KAR:AGOCAN", "KAR:SETCAN", "KAR:OCTCAN", "KAR:NOVCAN", "KAR:DICCAN", "KAR:SALIDA" };

Mils monthX(std::size_t column)
{
    return firstMonthX + static_cast<Mils>(column) * monthWidth;
}

} // namespace

REPACUMULADO_MENSUAL::REPACUMULADO_MENSUAL(SalesReportRange range)
    : SalesKardexReport("REPACUMULADO_MENSUAL", "KeyFecha_Linea_Articulo", outsideDateLineArticle, makeLayout(), range)
{
}

ReportLayout REPACUMULADO_MENSUAL::makeLayout()
{
    std::vector<std::pair<Mils, const char*>> heads { { 0, "Articulos" } };
    for (std::size_t column = 0; column < std::size(monthHeads); ++column)
        heads.emplace_back(monthX(column) + 250, monthHeads[column]);
    ReportLayout layout = headedLayout({ PaperSize::Legal, PaperOrientation::Landscape, monthlyMargin, 400, 400 },
        { "Arial", 7 }, monthlyWidth, heads);
    layout.detail.height = 200;
    // The three fields fill 350 + 2300 + 600 = 3250, exactly where the first month starts.
    layout.detail.controls = { C::field(0, 0, 350, "KAR:ARTCOD", "@p####p"),
        C::field(350, 0, 2300, "ART:ARTNOM", "@s40"), C::field(2650, 0, 600, "UNI:UNDABR", "@s10") };
    for (std::size_t column = 0; column < std::size(monthFields); ++column)
        layout.detail.controls.push_back(
            C::field(monthX(column), 0, monthWidth, monthFields[column], "@n-14.3", ReportAlign::Right));
    return layout;
}

} // namespace vlm::sales
