#include "analysis/reports/document_analysis_report.h"

#include "dictionary/globals.h"
#include "shell/support/report/report_frame.h"
#include "warehouse/queries/reports/draft_columns.h"

namespace vlm::analysis {

namespace {

using C = ReportControl;
using warehouse::draftColumn;
using warehouse::draftLine;
using warehouse::draftRoom;

using Kind = DocumentAnalysisReport::Kind;

constexpr Mils analysisMargin = 250;

// Columns in characters, shared by the headings, the rows and the footers.
constexpr int documentCol = 0;
constexpr int seriesCol = 3;
constexpr int numberCol = 7;
constexpr int clientCol = 16;
constexpr int lastCol = 110;
// A figure of hundreds of millions with its sign and its separators, and the gap after it.
constexpr int figureWidth = 16;
constexpr int figureStep = figureWidth + 1;

// The sale and the figures after it: where the client's name stands on the profit report.
int saleColumn(Kind kind)
{
    return kind == Kind::MarginProfit ? clientCol + 61 : clientCol;
}
int costColumn(Kind kind)
{
    return saleColumn(kind) + figureStep;
}
int profitColumn(Kind kind)
{
    return kind == Kind::MarginProfit ? costColumn(kind) : costColumn(kind) + figureStep;
}

// The field the day's and the report's profit add up, in the picture they print it.
const char* profitField(Kind kind)
{
    return kind == Kind::MarginProfit ? "KAR:COSTO" : "KAR:TOTAL";
}
const char* totalPicture(Kind kind)
{
    return kind == Kind::MarginProfit ? "@N-16.3" : "@N-15.2";
}

C field(int column, int characters, std::string name, std::string picture, ReportAlign align = ReportAlign::Left)
{
    return C::field(draftColumn(column), 0, draftRoom(characters), std::move(name), std::move(picture), align);
}

C figure(int column, std::string name, std::string picture)
{
    return field(column, figureWidth, std::move(name), std::move(picture), ReportAlign::Right);
}

C heading(int column, const char* text, ReportAlign align = ReportAlign::Left)
{
    return C::label(draftColumn(column), 4 * draftLine, draftRoom(figureWidth), text, align);
}

ReportBand pageHeader(Kind kind)
{
    ReportBand band;
    band.height = 6 * draftLine;
    band.controls = {
        C::pageNumber(draftColumn(lastCol) - draftRoom(16), 0, draftRoom(16), "@pPágina <<<#p", ReportAlign::Right),
        C::field(0, 0, draftRoom(60), "Gd_CFG_Empresa", "@S60"),
        C::field(0, draftLine, draftRoom(100), "LD_TITULO1", "@S100"),
        C::field(0, 2 * draftLine, draftRoom(100), "LD_TITULO2", "@S100"),
        C::line(0, 4 * draftLine - 20, draftColumn(lastCol), 0),
        heading(documentCol, "DOCUMENTO"),
        heading(saleColumn(kind), "VENTA", ReportAlign::Right),
        C::line(0, 6 * draftLine - 20, draftColumn(lastCol), 0),
    };
    if (kind == Kind::MarginProfit) {
        band.controls.push_back(heading(clientCol, "RAZON SOCIAL"));
        band.controls.push_back(heading(profitColumn(kind), "UTILIDAD", ReportAlign::Right));
    } else {
        band.controls.push_back(heading(costColumn(kind), "ULT.COMPRA", ReportAlign::Right));
        band.controls.push_back(heading(profitColumn(kind), "UTILIDAD", ReportAlign::Right));
    }
    return band;
}

ReportBand detail(Kind kind)
{
    ReportBand band;
    band.height = draftLine;
    band.controls = {
        field(documentCol, 2, "KAR:DOCCOD", "@S2"),
        field(seriesCol, 3, "KAR:SERIE", "@P###P"),
        field(numberCol, 7, "KAR:NUMERO", "@P#######P"),
        figure(saleColumn(kind), "KAR:TOTVAL", "@N-15.2"),
    };
    if (kind == Kind::MarginProfit) {
        band.controls.push_back(field(clientCol, 60, "CON:CONRAZ", "@S60"));
        band.controls.push_back(figure(profitColumn(kind), "KAR:COSTO", "@N-15.2"));
    } else {
        band.controls.push_back(figure(costColumn(kind), "KAR:COSTO", "@N-15.2"));
        band.controls.push_back(figure(profitColumn(kind), "KAR:TOTAL", "@N-15.2"));
    }
    return band;
}

ReportBand totalBand(Kind kind, const char* label, bool running)
{
    const Mils x = draftColumn(profitColumn(kind));
    ReportBand band;
    band.height = 2 * draftLine;
    band.controls = {
        C::label(x - draftRoom(20), 0, draftRoom(19), label, ReportAlign::Right),
        running ? C::runningSum(x, 0, draftRoom(figureWidth), profitField(kind), totalPicture(kind))
                : C::sum(x, 0, draftRoom(figureWidth), profitField(kind), totalPicture(kind)),
    };
    return band;
}

} // namespace

DocumentAnalysisReport::DocumentAnalysisReport(Kind kind, DocumentChoice choice)
    : kind_(kind)
    , layout_(makeLayout(kind))
    , company_(Gd_CFG_Empresa.str())
{
    LD_TITULO1 = warehouseHeading(kind == Kind::MarginProfit ? "REPORTE DE UTILIDADES POR VENTAS   DEL ALMACEN : "
                                                             : "REPORTE DE VENTAS - COMPRAS     DEL ALMACEN : ",
        choice);
    LD_TITULO2 = rangeHeading(choice);
    bindings_.bindRecord("KAR", KAR.rec);
    bindings_.bindRecord("CON", CON.rec);
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
    bindings_.bind("Gd_CFG_Empresa", [this] { return ReportValue(company_); });
}

std::string DocumentAnalysisReport::title() const
{
    return kind_ == Kind::MarginProfit ? "REPORTE DE UTILIDADES POR VENTAS" : "REPORTE DE VENTAS - COMPRAS";
}

ReportLayout DocumentAnalysisReport::makeLayout(Kind kind)
{
    ReportLayout layout;
    layout.paper = { PaperSize::Letter, PaperOrientation::Landscape, analysisMargin, 400, 400 };
    layout.font = warehouse::draftFont();
    layout.pageHeader = pageHeader(kind);
    ReportGroup day;
    day.breakOn = "KAR:FECHA";
    day.header.height = 2 * draftLine;
    day.header.controls = {
        C::label(0, draftLine / 2, draftRoom(8), "FECHA :"),
        C::field(draftColumn(8), draftLine / 2, draftRoom(10), "KAR:FECHA", "@D06B"),
    };
    day.footer = totalBand(kind, "UTILIDAD DEL DIA :", false);
    layout.groups = { day };
    layout.detail = detail(kind);
    layout.pageFooter = totalBand(kind, "UTILIDAD TOTAL :", true);
    return layout;
}

// The run writes its rows by date and number, so the order they were added is the order of date and
// then of adding; read that way, a row without a date, which the date key leaves out, prints as well.
Status DocumentAnalysisReport::openView()
{
    if (!KAR.isOpen())
        return Status::error(ErrorCode::FileMissing, "El archivo Kardex no está abierto");
    KAR.set();
    return Status::ok();
}

bool DocumentAnalysisReport::openFiles(ReportFrame& frame)
{
    for (const FileDecl* decl : { &Kardex_file, &Contacto_file })
        uses_.push_back(std::make_unique<FileUse>(*decl));
    return frame.openFile(KAR) && frame.openFile(CON);
}

void DocumentAnalysisReport::closeFiles()
{
    KAR.close();
    CON.close();
    uses_.clear();
}

// The client's name is read for the row's own code, so a client that is gone prints blank rather than
// the name of the row before.
bool DocumentAnalysisReport::beforeDetail()
{
    if (kind_ == Kind::MarginProfit) {
        CON.clear();
        CON.rec.CONCOD = KAR.rec.CONCOD;
        if (!CON.get("Contac01"))
            CON.clear();
    }
    return true;
}

} // namespace vlm::analysis
