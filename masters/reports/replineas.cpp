#include "masters/reports/replineas.h"

#include "shell/support/report/report_frame.h"

namespace vlm::masters {

namespace {

constexpr Mils linesPageWidth = 8268 - 2 * 500; // A4 inside half-inch margins
constexpr Mils lineRowHeight = 200;
constexpr std::uint32_t lineShade = 0xC0C0C0;

// Columns, left to right, shared by the headings and the detail.
constexpr Mils lineCodeX = 100;
constexpr Mils lineNameX = 800;
constexpr Mils lineShortNameX = 4400;
constexpr Mils lineMarginX = 5800;
constexpr Mils lineMarginWidth = 1000;

} // namespace

REPLINEAS::REPLINEAS()
    : view_(LIN, "Linea02")
    , layout_(makeLayout())
{
    bindings_.bindRecord("LIN", LIN.rec);
}

ReportLayout REPLINEAS::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Portrait, 500, 500, 500 };
    layout.font = { "Arial", 10 };

    ReportFont titleFont { "Arial", 14, true };
    ReportFont headingFont { "Arial", 10, true };
    layout.pageHeader.height = 900;
    layout.pageHeader.controls = {
        ReportControl::label(0, 0, linesPageWidth, "Reporte de Lineas", ReportAlign::Center).withFont(titleFont),
        ReportControl::box(0, 450, linesPageWidth, 300, lineShade),
        ReportControl::label(lineCodeX, 500, lineNameX - lineCodeX, "Codigo").withFont(headingFont),
        ReportControl::label(lineNameX, 500, lineShortNameX - lineNameX, "Linea").withFont(headingFont),
        ReportControl::label(lineShortNameX, 500, lineMarginX - lineShortNameX, "Abreviatura").withFont(headingFont),
        ReportControl::label(lineMarginX, 500, lineMarginWidth, "Utilidad", ReportAlign::Right).withFont(headingFont),
    };

    layout.detail.height = lineRowHeight;
    layout.detail.controls = {
        ReportControl::field(lineCodeX, 0, lineNameX - lineCodeX, "LIN:LINCOD", "@s3"),
        ReportControl::field(lineNameX, 0, lineShortNameX - lineNameX, "LIN:LINNOM", "@s40"),
        ReportControl::field(lineShortNameX, 0, lineMarginX - lineShortNameX, "LIN:LINABR", "@s10"),
        ReportControl::field(lineMarginX, 0, lineMarginWidth, "LIN:PORUTI", "@n5.2", ReportAlign::Right),
    };

    layout.pageFooter.height = 300;
    layout.pageFooter.controls = {
        ReportControl::line(0, 0, linesPageWidth, 0),
        ReportControl::pageNumber(linesPageWidth - 2000, 80, 2000, "pPágina <<<#p", ReportAlign::Right),
    };
    return layout;
}

bool REPLINEAS::openFiles(ReportFrame& frame)
{
    linUse_.emplace(Linea_file);
    return frame.openFile(LIN);
}

void REPLINEAS::closeFiles()
{
    LIN.close();
    linUse_.reset();
}

long REPLINEAS::recordsToProcess()
{
    return static_cast<long>(LIN.records());
}

} // namespace vlm::masters
