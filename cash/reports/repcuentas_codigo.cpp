#include "cash/reports/repcuentas_codigo.h"

#include "shell/support/report/report_frame.h"

namespace vlm::cash {

namespace {

constexpr Mils accountsPageWidth = 8268 - 2 * 500; // A4 inside half-inch margins
constexpr Mils accountRowHeight = 200;
constexpr std::uint32_t accountShade = 0xC0C0C0;

// Columns, left to right, shared by the headings and the detail.
constexpr Mils accountCodeX = 100;
constexpr Mils accountNameX = 1300;
constexpr Mils accountTypeX = 5000;
constexpr Mils accountStateX = 6300;
constexpr Mils accountStateWidth = 1200;

} // namespace

REPCUENTAS_CODIGO::REPCUENTAS_CODIGO()
    : view_(CUE, "KeyCodigo_Cuenta")
    , layout_(makeLayout())
{
    bindings_.bindRecord("CUE", CUE.rec);
}

ReportLayout REPCUENTAS_CODIGO::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Portrait, 500, 500, 500 };
    layout.font = { "Arial", 10 };

    ReportFont titleFont { "Arial", 14, true };
    ReportFont headingFont { "Arial", 10, true };
    layout.pageHeader.height = 900;
    layout.pageHeader.controls = {
        ReportControl::label(0, 0, accountsPageWidth, "REPORTE DE CUENTAS DE CAJA", ReportAlign::Center)
            .withFont(titleFont),
        ReportControl::box(0, 450, accountsPageWidth, 300, accountShade),
        ReportControl::label(accountCodeX, 500, accountNameX - accountCodeX, "Codigo").withFont(headingFont),
        ReportControl::label(accountNameX, 500, accountTypeX - accountNameX, "Nombre Cuenta").withFont(headingFont),
        ReportControl::label(accountTypeX, 500, accountStateX - accountTypeX, "Tipo").withFont(headingFont),
        ReportControl::label(accountStateX, 500, accountStateWidth, "Estado").withFont(headingFont),
    };

    layout.detail.height = accountRowHeight;
    layout.detail.controls = {
        ReportControl::field(accountCodeX, 0, accountNameX - accountCodeX, "CUE:CODIGO_CUENTA", "@s10"),
        ReportControl::field(accountNameX, 0, accountTypeX - accountNameX, "CUE:NOMBRE_CUENTA", "@s40"),
        ReportControl::field(accountTypeX, 0, accountStateX - accountTypeX, "CUE:TIPO_CUENTA", "@s10"),
        ReportControl::field(accountStateX, 0, accountStateWidth, "CUE:ESTADO_CUENTA", "@s10"),
    };

    layout.pageFooter.height = 300;
    layout.pageFooter.controls = {
        ReportControl::line(0, 0, accountsPageWidth, 0),
        ReportControl::pageNumber(accountsPageWidth - 2000, 80, 2000, "pPágina <<<#p", ReportAlign::Right),
    };
    return layout;
}

bool REPCUENTAS_CODIGO::openFiles(ReportFrame& frame)
{
    cueUse_.emplace(Cuentas_file);
    return frame.openFile(CUE);
}

void REPCUENTAS_CODIGO::closeFiles()
{
    CUE.close();
    cueUse_.reset();
}

long REPCUENTAS_CODIGO::recordsToProcess()
{
    return static_cast<long>(CUE.records());
}

} // namespace vlm::cash
