/*
 * Offers a window with two buttons whose pass fills in missing purchase prices by handing the
 * articles and prices files to initialisePrices.
 */
#include "concession/menus/windows/wincostos.h"

#include "concession/menus/price_initialisation.h"

namespace vlm::concession {

WINCOSTOS::WINCOSTOS()
    : ProcessWindow("WINCOSTOS", layout())
{
    setRights("WinCostos", "Access");
    useFile(articles);
    useFile(prices);
}

WindowLayout WINCOSTOS::layout()
{
    return { .kind = WindowKind::Child,
        .title = QStringLiteral("INICIALIZAR PRECIOS DE COMPRA"),
        .controls = {
            button(QStringLiteral("Procesar")).named(Process).asDefault(),
            button(QStringLiteral("Cancelar")).named(Cancel).asCancel(),
        } };
}

// The failure text goes back as one line behind a fixed heading; an empty list stands for a pass
// that did not fail.
std::vector<std::string> WINCOSTOS::runPass()
{
    const PriceInitialisation pass = initialisePrices(articles, prices);
    if (pass.failed())
        return { "NO SE AGREGO NINGUN PRECIO: " + pass.failure };
    return {};
}

} // namespace vlm::concession
