#include "warehouse/queries/reports/repsaldos.h"

#include "warehouse/queries/reports/draft_columns.h"

namespace vlm::warehouse {

namespace {

using C = ReportControl;

constexpr int balanceLineNameCol = 0;
constexpr int balanceArticleCol = 0;
constexpr int balanceUnitCol = 41;
constexpr int balanceStockCol = 52;
constexpr int balanceCostCol = 67;
constexpr int balanceValueCol = 83;
constexpr int balanceLastCol = 98;

C amount(int col, int characters, std::string name, std::string picture)
{
    return C::field(
        draftColumn(col), 0, draftRoom(characters), std::move(name), std::move(picture), ReportAlign::Right);
}

C valueSum(Mils y)
{
    return C::sum(draftColumn(balanceValueCol), y, draftRoom(15), "KAR:TOTVAL", "@n-15.2");
}

ReportBand totalBand(const char* text)
{
    ReportBand band;
    band.height = 2 * draftLine;
    band.controls = {
        C::line(draftColumn(balanceValueCol), 20, draftRoom(15), 0),
        C::label(draftColumn(balanceCostCol) - draftRoom(6), draftLine, draftRoom(17), text, ReportAlign::Right),
        valueSum(draftLine),
    };
    return band;
}

} // namespace

REPSALDOS::REPSALDOS(PrintedAt at)
    : LineSheetReport(makeLayout())
    , at_(at)
{
    bindings_.bind("LD_FECHA", [this] { return ReportValue(static_cast<double>(at_.date)); });
    bindings_.bind("LD_HORA", [this] { return ReportValue(static_cast<double>(at_.time)); });
}

// Stocks, costs and values print with room for millions of units and hundreds of millions of soles, sign
// and separators included: a picture too narrow would print only "#".
ReportLayout REPSALDOS::makeLayout()
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(8500, 11000, 250, 400, 400);
    layout.font = draftFont();

    layout.pageHeader.height = 5 * draftLine;
    layout.pageHeader.controls = {
        C::field(0, 0, draftRoom(10), "LD_FECHA", "@D06B"),
        C::field(draftColumn(12), 0, draftRoom(8), "LD_HORA", "@T03B"),
        C::pageNumber(draftColumn(balanceLastCol - 14), 0, draftRoom(14), "@pPAGINA :  <<<#p", ReportAlign::Right),
        C::label(draftColumn(27), draftLine, draftRoom(36), "REPORTE DE EXISTENCIAS VALORIZADAS"),
        C::line(0, 3 * draftLine - 20, draftColumn(balanceLastCol), 0),
        C::label(draftColumn(balanceLineNameCol), 3 * draftLine, draftRoom(8), "LINEA"),
        C::label(draftColumn(balanceArticleCol + 12), 3 * draftLine, draftRoom(8), "ARTICULO"),
        C::label(draftColumn(balanceUnitCol), 3 * draftLine, draftRoom(6), "UNIDAD"),
        C::label(draftColumn(balanceStockCol + 9), 3 * draftLine, draftRoom(5), "SALDO"),
        C::label(draftColumn(balanceCostCol + 10), 3 * draftLine, draftRoom(5), "COSTO"),
        C::label(draftColumn(balanceValueCol + 10), 3 * draftLine, draftRoom(5), "TOTAL"),
        C::line(0, 5 * draftLine - 20, draftColumn(balanceLastCol), 0),
    };

    ReportGroup line;
    line.breakOn = "KAR:LINEA";
    line.header.height = draftLine * 3 / 2;
    line.header.controls = {
        C::label(draftColumn(balanceLineNameCol), draftLine / 2, draftRoom(7), "LINEA :"),
        C::field(draftColumn(balanceLineNameCol + 8), draftLine / 2, draftRoom(40), "KAR:LINEA", "@s40"),
    };
    line.footer = totalBand("TOTAL X LINEA :");
    layout.groups = { line };

    layout.detail.height = draftLine;
    layout.detail.controls = {
        C::field(draftColumn(balanceArticleCol), 0, draftRoom(40), "KAR:ARTICULO", "@s40"),
        C::field(draftColumn(balanceUnitCol), 0, draftRoom(10), "UNI:UNDABR", "@s10"),
        amount(balanceStockCol, 14, "KAR:SALDO", "@n-14.3"),
        amount(balanceCostCol, 15, "KAR:COSPRO", "@n-15.2"),
        amount(balanceValueCol, 15, "KAR:TOTVAL", "@n-15.2"),
    };
    layout.reportFooter = totalBand("TOTAL GENERAL :");
    return layout;
}

} // namespace vlm::warehouse
