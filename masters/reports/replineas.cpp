/*
 * Defines the columns of the product line list and its reading key, Linea02.
 */
#include "masters/reports/replineas.h"

namespace vlm::masters {

namespace {

// Columns adjoin: 100 + 700 = 800, 800 + 3600 = 4400, 4400 + 1400 = 5800.
constexpr ListReportColumn lineColumns[] = {
    { "Codigo", "LIN:LINCOD", "@s3", 100, 700 },
    { "Linea", "LIN:LINNOM", "@s40", 800, 3600 },
    { "Abreviatura", "LIN:LINABR", "@s10", 4400, 1400 },
    { "Utilidad", "LIN:PORUTI", "@n-7.2", 5800, 1000, ReportAlign::Right },
};

} // namespace

REPLINEAS::REPLINEAS()
    : ListReport("Reporte de Lineas", "Linea02", lineColumns)
{
}

} // namespace vlm::masters
