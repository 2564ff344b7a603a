#include "warehouse/queries/reports/reptoma_inventario.h"

#include "dictionary/numbered_codes.h"
#include "dictionary/picture.h"
#include "dictionary/records/almacen.h"
#include "warehouse/queries/reports/draft_columns.h"

namespace vlm::warehouse {

namespace {

using C = ReportControl;

constexpr int sheetArticleCol = 0;
constexpr int sheetUnitCol = 41;
constexpr int sheetSystemCol = 52;
constexpr int sheetCountCol = 67;
constexpr int sheetLastCol = 91;

} // namespace

REPTOMA_INVENTARIO::REPTOMA_INVENTARIO(CountSheetHeading heading)
    : LineSheetReport(makeLayout())
    , heading_(heading)
{
    LD_TITULO1 = "TOMA FISICA DEL INVENTARIO - ALMACEN : " + codeInHeading(Almacen_file, heading.warehouse);
    LD_TITULO1.resize(LD_TITULO1.find_last_not_of(' ') + 1);
    bindings_.bind("LD_FECHA", [this] { return ReportValue(static_cast<double>(heading_.date)); });
    bindings_.bind("LD_HORA", [this] { return ReportValue(static_cast<double>(heading_.time)); });
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
}

ReportLayout REPTOMA_INVENTARIO::makeLayout()
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(8500, 11000, 250, 400, 400);
    layout.font = draftFont();

    layout.pageHeader.height = 5 * draftLine;
    layout.pageHeader.controls = {
        C::field(0, 0, draftRoom(10), "LD_FECHA", "@D06B"),
        C::field(draftColumn(12), 0, draftRoom(8), "LD_HORA", "@T03B"),
        C::pageNumber(draftColumn(sheetLastCol - 14), 0, draftRoom(14), "@pPAGINA :  <<<#p", ReportAlign::Right),
        C::field(draftColumn(20), draftLine, draftRoom(60), "LD_TITULO1", "@s60"),
        C::line(0, 3 * draftLine - 20, draftColumn(sheetLastCol), 0),
        C::label(draftColumn(sheetArticleCol), 3 * draftLine, draftRoom(8), "LINEA"),
        C::label(draftColumn(sheetArticleCol + 12), 3 * draftLine, draftRoom(8), "ARTICULO"),
        C::label(draftColumn(sheetUnitCol), 3 * draftLine, draftRoom(6), "UNIDAD"),
        C::label(draftColumn(sheetSystemCol + 7), 3 * draftLine, draftRoom(7), "SISTEMA"),
        C::label(draftColumn(sheetCountCol + 9), 3 * draftLine, draftRoom(6), "FISICO"),
        C::line(0, 5 * draftLine - 20, draftColumn(sheetLastCol), 0),
    };

    ReportGroup line;
    line.breakOn = "KAR:LINEA";
    line.header.height = draftLine * 3 / 2;
    line.header.controls = {
        C::field(draftColumn(sheetArticleCol + 8), draftLine / 2, draftRoom(40), "KAR:LINEA", "@s40"),
        C::label(draftColumn(sheetArticleCol), draftLine / 2, draftRoom(7), "LINEA :"),
    };
    layout.groups = { line };

    // The count is written by hand on the rule, a little below the article's own line.
    layout.detail.height = draftLine * 3 / 2;
    layout.detail.controls = {
        C::field(draftColumn(sheetArticleCol), 0, draftRoom(40), "KAR:ARTICULO", "@s40"),
        C::field(draftColumn(sheetUnitCol), 0, draftRoom(10), "UNI:UNDABR", "@s10"),
        C::field(draftColumn(sheetSystemCol), 0, draftRoom(14), "KAR:SALDO", "@N-14.3B", ReportAlign::Right),
        C::label(draftColumn(sheetCountCol), 0, draftRoom(sheetLastCol - sheetCountCol),
            std::string(sheetLastCol - sheetCountCol, '-')),
    };
    return layout;
}

} // namespace vlm::warehouse
