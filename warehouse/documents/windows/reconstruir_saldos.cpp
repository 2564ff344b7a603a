/*
 * Takes a cut-off date from the user and hands the work to rebuildBalances, turning its outcome
 * into the list of messages that the process window gets back.
 */
#include "warehouse/documents/windows/reconstruir_saldos.h"

#include "warehouse/documents/stock_rebuild.h"

namespace vlm {

RECONSTRUIR_SALDOS::RECONSTRUIR_SALDOS()
    : ProcessWindow("RECONSTRUIR_SALDOS", layout())
{
    setRights("Reconstruir_Saldos", "Access");
    bindings().addLocal("LD_FECHA", LD_FECHA);
}

WindowLayout RECONSTRUIR_SALDOS::layout()
{
    return { .kind = WindowKind::Child,
        .title = QStringLiteral("RECONSTRUIR SALDOS ACTUALES"),
        .controls = {
            staticText(QStringLiteral("¡¡¡  A D V E R T E N C I A  !!!")),
            staticText(QStringLiteral("TODAS LAS COMPUTADORAS DEBEN ESTAR FUERA DEL SISTEMA")),
            staticText(QStringLiteral("ESTE PROCESO BORRA LOS SALDOS ACTUALES")),
            staticText(QStringLiteral("SERAN REGENERADOS EN BASE A LOS MOVIMIENTOS")),
            prompt(QStringLiteral("FECHA :")),
            entry("LD_FECHA", "@d06b").named(Date),
            calendarButton("LD_FECHA"),
            button(QStringLiteral("PROCESAR")).named(Process).asDefault(),
            button(QStringLiteral("CANCELAR")).named(Cancel).asCancel(),
        } };
}

void RECONSTRUIR_SALDOS::setUp()
{
    // The cut-off starts at today each time the window is set up; the entry is bound to the same
    // field, so a date typed there replaces it.
    LD_FECHA = today();
}

std::vector<std::string> RECONSTRUIR_SALDOS::runPass()
{
    // The stock codes are read from the configuration when the pass starts, not when the window
    // opens.
    const warehouse::RebuildOutcome outcome
        = warehouse::rebuildBalances(LD_FECHA, warehouse::StockCodes::configured(), &passProgress());
    // An empty list means success; a failure gives exactly one message.
    if (outcome.done())
        return {};
    return { outcome.failure };
}

} // namespace vlm
