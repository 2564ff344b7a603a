/*
 * Runs the price list update from a dialog with one SI/NO choice. The combo writes LD_ACTUALIZA
 * through its binding, and runPass turns it into a flag for the tool.
 */
#include "shell/app/windows/cambiar_precios.h"

#include "shell/app/tools/price_update.h"

namespace vlm {

CAMBIAR_PRECIOS::CAMBIAR_PRECIOS()
    : ProcessWindow("CAMBIAR_PRECIOS", layout())
{
    setRights("Cambiar_Precios", "Access");
    useFile(cat_);
    useFile(lin_);
    useFile(pre_);
    // The bound name must match the one the combo uses in layout().
    bindings().addLocal("LD_ACTUALIZA", LD_ACTUALIZA);
}

WindowLayout CAMBIAR_PRECIOS::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = QStringLiteral("PROCESO DE ACTUALIZACION DE LA LISTA DE PRECIOS"),
        .controls = {
            progressLine(),
            prompt(QStringLiteral("ACTUALIZAR :")),
            combo("LD_ACTUALIZA", { QStringLiteral("NO"), QStringLiteral("SI") }).named(Update),
            button(QStringLiteral("PROCESAR")).named(Process).asDefault(),
            button(QStringLiteral("CANCELAR")).asCancel(),
        } };
}

std::vector<std::string> CAMBIAR_PRECIOS::runPass()
{
    // Only "SI" turns the raise on; with the "NO" from setUp the pass still runs, without it.
    return tools::updatePrices(pre_, lin_, cat_, LD_ACTUALIZA == "SI", [this](std::string_view text) {
        showProgress(text);
    }).notDone;
}

} // namespace vlm
