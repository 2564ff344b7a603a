/*
 * Prints one line per article with its sold quantity, objective and percentage, placed on a grid
 * of character columns. The layout is static because the constructor passes it to the base report
 * before this object exists.
 */
#include "sales/admin/reports/repavance_lineas.h"

#include "sales/admin/reports/sales_columns.h"
#include "warehouse/queries/reports/draft_columns.h"

namespace vlm::sales {

namespace {

using C = ReportControl;
using warehouse::draftColumn;
using warehouse::draftLine;
using warehouse::draftRoom;

// Letter paper across, so that the second heading line holds its 120 characters and the sales and
// objectives of millions with three decimals print whole beside the article's name.
constexpr int nameCol = 0;
// Each column starts two characters after the room of the one before: the name takes 40 from 0,
// the unit 10 from 42, and the sold quantity 14 from 54, ending at 68.
constexpr int unitCol = 42;
constexpr int soldCol = 54;
constexpr int objectiveCol = 70;
constexpr int percentCol = 86;
constexpr int progressWidth = 122;

// Both fields must be empty: a row with a blank name but a date does not match.
bool unnamed(const Kardex& row)
{
    return row.ARTNOM.blank() && row.FECHA == 0;
}

C progressNumber(int column, int characters, const char* name, const char* picture)
{
    return C::field(draftColumn(column), 0, draftRoom(characters), name, picture, ReportAlign::Right);
}

} // namespace

REPAVANCE_LINEAS::REPAVANCE_LINEAS(SalesReportRange range)
    : SalesKardexReport("REPAVANCE_LINEAS", "KeyArtNom", unnamed, makeLayout(), range)
{
}

ReportLayout REPAVANCE_LINEAS::makeLayout()
{
    // The offsets on the number headings line them up with the right edge of their figures:
    // "ACUMULADO" has 9 characters and starts at 54 + 5 = 59, ending at 68 like the 14 characters
    // of its field.
    ReportLayout layout = headedLayout({ PaperSize::Letter, PaperOrientation::Landscape, 400, 400, 400 },
        warehouse::draftFont(), draftColumn(progressWidth),
        { { draftColumn(nameCol), "ARTICULOS" }, { draftColumn(unitCol), "UNIDAD" },
            { draftColumn(soldCol + 5), "ACUMULADO" }, { draftColumn(objectiveCol + 6), "OBJETIVO" },
            { draftColumn(percentCol + 2), "% AVANCE" } },
        "@pPAGINA : <<<<#p", draftLine);
    layout.detail.height = draftLine;
    layout.detail.controls = {
        C::field(draftColumn(nameCol), 0, draftRoom(40), "ART:ARTNOM", "@s40"),
        C::field(draftColumn(unitCol), 0, draftRoom(10), "UNI:UNDABR", "@s10"),
        progressNumber(soldCol, 14, "KAR:SALIDA", "@n-14.3"),
        progressNumber(objectiveCol, 14, "KAR:SALDO", "@n-14.3"),
        progressNumber(percentCol, 10, "KAR:PORCENTAJE", "@n-10.2"),
    };
    return layout;
}

} // namespace vlm::sales
