/*
 * Runs the product line update from a small dialog. The constructor registers the four files that
 * runPass then hands to the tool, which does the work.
 */
#include "shell/app/windows/cambiar_lineas.h"

#include "shell/app/tools/line_update.h"

namespace vlm {

CAMBIAR_LINEAS::CAMBIAR_LINEAS()
    : ProcessWindow("CAMBIAR_LINEAS", layout())
{
    setRights("Cambiar_Lineas", "Access");
    useFile(art_);
    useFile(det_);
    useFile(lin_);
    useFile(pre_);
}

WindowLayout CAMBIAR_LINEAS::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = QStringLiteral("PROCESO DE ACTUALIZACION DE LINEAS"),
        .controls = {
            progressLine(),
            button(QStringLiteral("PROCESAR")).asDefault(),
            button(QStringLiteral("CANCELAR")).asCancel(),
        } };
}

std::vector<std::string> CAMBIAR_LINEAS::runPass()
{
    // The files go in as prices, articles, lines and movement lines, and only the notDone list is
    // returned.
    return tools::updateLines(pre_, art_, lin_, det_, [this](std::string_view text) { showProgress(text); }).notDone;
}

} // namespace vlm
