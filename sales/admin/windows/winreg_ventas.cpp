/*
 * Describes the sales register to the generic RegisterWindow, which does all the work of the
 * window. The description holds names, texts and small functions: one set writes the table for the
 * print program, the other fills the work file and range of the report.
 */
#include "sales/admin/windows/winreg_ventas.h"

#include "dictionary/records/regvta.h"
#include "sales/admin/reports/sales_kardex_report.h"
#include "sales/admin/sales_register.h"
#include "shell/support/print_program.h"

namespace vlm::sales {

namespace {

const RegisterWindowKind SalesRegisterWindow {
    .procedure = "WINREG_VENTAS",
    .rightName = "WinReg_Ventas",
    .title = "REGISTRO DE VENTAS",
    .table = REGVTA_file.literalName,
    .writeTable =
        [](const std::filesystem::path& table, StdDate from, StdDate to, PassProgress* progress) {
            // This caller takes no note from the export, hence the nullptr.
            return exportSalesRegister(table, from, to, RegisterForPrintProgram, nullptr, progress);
        },
    .tableNotWritten =
        [](const std::filesystem::path&) {
            return std::string("     NO SE PUDO CREAR EL ARCHIVO EN .\\EXCEL\\REGVTA.DBF");
        },
    .printProgramMode = SalesRegisterMode,
    .writingCaption = "¡ E R R O R !",
    .report = "REPREG_VENTAS",
    .fillWorkFile = fillSalesRegisterWorkFile,
    .reportRange =
        [](StdDate from, StdDate to) {
            // The range travels as std::any, so its reader must cast to exactly SalesReportRange.
            return std::any(SalesReportRange { from, to });
        },
};

} // namespace

WINREG_VENTAS::WINREG_VENTAS()
    : RegisterWindow(SalesRegisterWindow)
{
}

} // namespace vlm::sales
