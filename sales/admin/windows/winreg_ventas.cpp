#include "sales/admin/windows/winreg_ventas.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/regvta.h"
#include "sales/admin/reports/sales_kardex_report.h"
#include "sales/admin/sales_register.h"
#include "shell/support/print_program.h"

namespace vlm::sales {

namespace {

constexpr const char* RegisterCaption = "¡ E R R O R !";

} // namespace

WINREG_VENTAS::WINREG_VENTAS()
    : QueryWindow("WINREG_VENTAS", layout())
{
    setRights("WinReg_Ventas", "Access");
    showRunProgress();
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    bindings().addLocal("LD_MODO", LD_MODO);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
    whenPressed(Print, [this] {
        if (!startRun())
            return;
        if (LD_MODO == "WINDOWS")
            printInPreview();
        else
            printForPrintProgram();
    });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void WINREG_VENTAS::setUp()
{
    from = firstOfMonth(today());
    to = today();
    LD_MODO = "DOS";
}

// The print program reads the table only once it is whole: it is started after the table was written,
// and not at all when it could not be. It gets the mode and the dates as arguments of its own, never
// a command line for a shell to read (D17).
void WINREG_VENTAS::printForPrintProgram()
{
    std::string failure;
    if (!writeToEnd(RegisterCaption, [&] {
            failure = exportSalesRegister(
                hostPath(REGVTA_file.literalName), from, to, RegisterForPrintProgram, nullptr, runProgress());
        }))
        return;
    if (!failure.empty()) {
        tell(RegisterCaption, "     NO SE PUDO CREAR EL ARCHIVO EN .\\EXCEL\\REGVTA.DBF ||" + failure);
        return;
    }
    if (const std::string notStarted = startPrintProgram(SalesRegisterMode, from, to); !notStarted.empty())
        tell(RegisterCaption, notStarted);
}

void WINREG_VENTAS::printInPreview()
{
    File<RepRegCV> work;
    printFromWorkFiles(
        { &work }, [&](WorkFileRun& run) { return fillSalesRegisterWorkFile(run, work, from, to, runProgress()); },
        "REPREG_VENTAS", { Request::None, SalesReportRange { from, to } }, RegisterCaption);
}

WindowLayout WINREG_VENTAS::layout()
{
    std::vector<ControlDecl> controls
        = dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, FromEntry, ToCalendar, ToEntry);
    controls.push_back(prompt("MODO :"));
    controls.push_back(combo("LD_MODO", { "DOS", "WINDOWS" }).named(Mode));
    controls.push_back(button("Imprimir").named(Print).asDefault());
    controls.push_back(button("Salir").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = "REGISTRO DE VENTAS", .controls = std::move(controls) };
}

} // namespace vlm::sales
