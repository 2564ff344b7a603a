/*
 * A two-button window that exports the stock balances to a table. The export button hands
 * exportTable the text to show and a function that does the writing.
 */
#include "warehouse/queries/windows/winexportar_saldos.h"

#include "dictionary/engine/host_path.h"
#include "warehouse/queries/stock_balances.h"

namespace vlm::warehouse {

WINEXPORTAR_SALDOS::WINEXPORTAR_SALDOS()
    : QueryWindow("WINEXPORTAR_SALDOS", layout())
{
    setRights("WinExportar_Saldos", "Access");
    showRunProgress();
    whenPressed(Export, [this] {
        // The name shown to the user and the name written to are separate constants; only the
        // latter goes through hostPath.
        exportTable(onItsOwnLine(StockExportShown).c_str(),
            [this](std::string* note) { return exportStock(hostPath(StockExportName), note, runProgress()); });
    });
    whenPressed(Leave, [this] { procedureReturn(); });
}

WindowLayout WINEXPORTAR_SALDOS::layout()
{
    return { .kind = WindowKind::Child,
        .title = "EXPORTAR SALDOS A EXCEL",
        .controls = {
            button("EXPORTAR").named(Export).asDefault(),
            button("SALIR").named(Leave).asCancel(),
        } };
}

} // namespace vlm::warehouse
