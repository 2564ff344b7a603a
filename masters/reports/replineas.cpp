#include "masters/reports/replineas.h"

#include "shell/support/report/report_frame.h"

namespace vlm::masters {

namespace {

constexpr Mils pageWidth = 8268 - 2 * 500; // A4 inside half-inch margins
constexpr Mils lineHeight = 200;
constexpr std::uint32_t lightGrey = 0xC0C0C0;

// Columns, left to right, shared by the headings and the detail.
constexpr Mils codeX = 100;
constexpr Mils nameX = 800;
constexpr Mils shortNameX = 4400;
constexpr Mils marginX = 5800;
constexpr Mils marginWidth = 1000;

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
        ReportControl::label(0, 0, pageWidth, "Reporte de Lineas", ReportAlign::Center).withFont(titleFont),
        ReportControl::box(0, 450, pageWidth, 300, lightGrey),
        ReportControl::label(codeX, 500, nameX - codeX, "Codigo").withFont(headingFont),
        ReportControl::label(nameX, 500, shortNameX - nameX, "Linea").withFont(headingFont),
        ReportControl::label(shortNameX, 500, marginX - shortNameX, "Abreviatura").withFont(headingFont),
        ReportControl::label(marginX, 500, marginWidth, "Utilidad", ReportAlign::Right).withFont(headingFont),
    };

    layout.detail.height = lineHeight;
    layout.detail.controls = {
        ReportControl::field(codeX, 0, nameX - codeX, "LIN:LINCOD", "@s3"),
        ReportControl::field(nameX, 0, shortNameX - nameX, "LIN:LINNOM", "@s40"),
        ReportControl::field(shortNameX, 0, marginX - shortNameX, "LIN:LINABR", "@s10"),
        ReportControl::field(marginX, 0, marginWidth, "LIN:PORUTI", "@n5.2", ReportAlign::Right),
    };

    layout.pageFooter.height = 300;
    layout.pageFooter.controls = {
        ReportControl::line(0, 0, pageWidth, 0),
        ReportControl::pageNumber(pageWidth - 2000, 80, 2000, "pPágina <<<#p", ReportAlign::Right),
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
