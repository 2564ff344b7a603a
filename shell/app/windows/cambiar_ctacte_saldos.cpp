/*
 * Runs the balance rebuild over the account headers and their payments from a small dialog. The
 * constructor registers both files and the access right, and runPass hands them to the tool.
 */
#include "shell/app/windows/cambiar_ctacte_saldos.h"

#include "shell/app/tools/balance_rebuild.h"

namespace vlm {

CAMBIAR_CTACTE_SALDOS::CAMBIAR_CTACTE_SALDOS()
    : ProcessWindow("CAMBIAR_CTACTE_SALDOS", layout())
{
    setRights("Cambiar_CtaCte_Saldos", "Access");
    useFile(ccc_);
    useFile(dcc_);
}

WindowLayout CAMBIAR_CTACTE_SALDOS::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = QStringLiteral("PROCESO DE ACTUALIZACION DE SALDOS EN LAS CTAS CTES"),
        .controls = {
            progressLine(),
            button(QStringLiteral("PROCESAR")).asDefault(),
            button(QStringLiteral("CANCELAR")).asCancel(),
        } };
}

std::vector<std::string> CAMBIAR_CTACTE_SALDOS::runPass()
{
    // Only the notDone list goes back to the base window, while progress texts pass through
    // showProgress as they come.
    return tools::rebuildAccountBalances(ccc_, dcc_, [this](std::string_view text) { showProgress(text); }).notDone;
}

} // namespace vlm
