#include "purchases/windows/winreg_compras.h"

#include "dictionary/engine/host_path.h"
#include "purchases/purchase_register.h"
#include "shell/support/print_program.h"
#include "shell/support/process/wait_cursor.h"

namespace vlm::purchases {

WINREG_COMPRAS::WINREG_COMPRAS()
    : RegisterRangeWindow("WINREG_COMPRAS", QStringLiteral("REGISTRO DE COMPRAS"), QStringLiteral("Imprimir"),
        { prompt(QStringLiteral("MODO :")), combo("LD_MODO", { "DOS", "WINDOWS" }).named(Mode) })
{
    setRights("WinReg_Compras", "Access");
    bindings().addLocal("LD_MODO", LD_MODO);
}

void WINREG_COMPRAS::setUp()
{
    RegisterRangeWindow::setUp();
    LD_MODO = "DOS";
}

void WINREG_COMPRAS::runOver(StdDate from, StdDate to)
{
    if (LD_MODO == "WINDOWS")
        printInPreview(from, to);
    else
        printForPrintProgram(from, to);
}

// The print program reads the table only once it is whole: it is started after the table was written,
// and not at all when it could not be.
void WINREG_COMPRAS::printForPrintProgram(StdDate from, StdDate to)
{
    const auto table = hostPath(RegisterTableName);
    std::string failure;
    {
        WaitCursor wait;
        failure = writeRegisterTable(RegisterForPrintProgram, from, to, table);
    }
    if (!failure.empty()) {
        tell("¡ E R R O R !", "NO SE PUDO CREAR EL ARCHIVO " + table.string() + " ||" + failure);
        return;
    }
    if (const std::string notStarted = startPrintProgram(PurchaseRegisterMode, from, to); !notStarted.empty())
        tell("¡ E R R O R !", notStarted);
}

void WINREG_COMPRAS::printInPreview(StdDate, StdDate)
{
    tell("A V I S O", "EL REGISTRO EN PANTALLA AUN NO ESTA DISPONIBLE ||");
}

} // namespace vlm::purchases
