/*
 * Describes the purchase register to the generic register window, which does the work through the
 * functions given here. One path writes the table for the print program, the other fills a work
 * file and opens the report with the range.
 */
#include "purchases/windows/winreg_compras.h"

#include "dictionary/dbase/user_wording.h"
#include "purchases/purchase_register.h"
#include "purchases/reports/repreg_compras.h"
#include "shell/support/print_program.h"

namespace vlm::purchases {

namespace {

const RegisterWindowKind PurchaseRegisterWindow {
    .procedure = "WINREG_COMPRAS",
    .rightName = "WinReg_Compras",
    .title = "REGISTRO DE COMPRAS",
    .table = RegisterTableName,
    .writeTable =
        [](const std::filesystem::path& table, StdDate from, StdDate to, PassProgress* progress) {
            // The null argument is the place for a note, so this window receives none from the
            // writer.
            return writeRegisterTable(RegisterForPrintProgram, from, to, table, nullptr, progress);
        },
    .tableNotWritten
    = [](const std::filesystem::path& table) { return "NO SE PUDO CREAR EL ARCHIVO " + userFileName(table); },
    .printProgramMode = PurchaseRegisterMode,
    .writingCaption = "A V I S O",
    .report = "REPREG_COMPRAS",
    .fillWorkFile = fillRegisterWorkFile,
    .reportRange =
        [](StdDate from, StdDate to) {
            // The range travels as std::any, so the receiver must take it out as exactly
            // RegisterRange; another type would fail at run time and not when compiling.
            return std::any(RegisterRange { from, to });
        },
};

} // namespace

WINREG_COMPRAS::WINREG_COMPRAS()
    : RegisterWindow(PurchaseRegisterWindow)
{
}

} // namespace vlm::purchases
