#include "purchases/windows/winreg_compras.h"

#include "dictionary/engine/host_path.h"
#include "purchases/print/repreg_compras.h"
#include "purchases/purchase_register.h"
#include "shell/support/print_program.h"

namespace vlm::purchases {

WINREG_COMPRAS::WINREG_COMPRAS()
    : DateRangeWindow("WINREG_COMPRAS", QStringLiteral("REGISTRO DE COMPRAS"), QStringLiteral("Imprimir"),
        QStringLiteral("Salir"), {},
        { prompt(QStringLiteral("MODO :")), combo("LD_MODO", { "DOS", "WINDOWS" }).named(Mode) })
{
    setRights("WinReg_Compras", "Access");
    bindings().addLocal("LD_MODO", LD_MODO);
    showRunProgress();
}

void WINREG_COMPRAS::setUp()
{
    DateRangeWindow::setUp();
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
    if (!writeToEnd("A V I S O",
            [&] { failure = writeRegisterTable(RegisterForPrintProgram, from, to, table, nullptr, runProgress()); }))
        return;
    if (!failure.empty()) {
        tell("¡ E R R O R !", "NO SE PUDO CREAR EL ARCHIVO " + table.string() + " ||" + failure);
        return;
    }
    if (const std::string notStarted = startPrintProgram(PurchaseRegisterMode, from, to); !notStarted.empty())
        tell("¡ E R R O R !", notStarted);
}

void WINREG_COMPRAS::printInPreview(StdDate from, StdDate to)
{
    File<RepRegCV> work;
    printFromWorkFiles(
        { &work }, [&](WorkFileRun& run) { return fillRegisterWorkFile(run, work, from, to, runProgress()); },
        "REPREG_COMPRAS", { Request::None, RegisterRange { from, to } }, "¡ E R R O R !");
}

} // namespace vlm::purchases
