/*
 * Exports the purchase prices to a table from a window with two buttons. exportPrices runs
 * exportPurchasePrices on tablePath() inside writeToEnd, then tells the user how it went.
 */
#include "analysis/windows/exportar_precios_compra.h"

#include "analysis/purchase_price_export.h"
#include "analysis/windows/access_only_rights.h"
#include "dictionary/engine/host_path.h"

namespace vlm::analysis {

EXPORTAR_PRECIOS_COMPRA::EXPORTAR_PRECIOS_COMPRA()
    : QueryWindow("EXPORTAR_PRECIOS_COMPRA", layout())
{
    setRights("Exportar_Precios_Compra", accessOnlyRights());
    showRunProgress();
    whenPressed(Export, [this] { exportPrices(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

std::filesystem::path EXPORTAR_PRECIOS_COMPRA::tablePath()
{
    return hostPath(PurchasePriceExportName);
}

void EXPORTAR_PRECIOS_COMPRA::exportPrices()
{
    std::string failure;
    std::string note;
    // The outcome comes back through failure and note, which the lambda fills by reference. When
    // writeToEnd answers false the method ends without a message of its own.
    if (!writeToEnd(Caption, [&] { failure = exportPurchasePrices(tablePath(), &note, runProgress()); }))
        return;
    // An empty failure text means success, and the note is then added to the closing message.
    if (!failure.empty()) {
        tell("¡ E R R O R !", "   NO SE PUDO CREAR EL ARCHIVO ||    EN .\\EXCEL\\VTACOM.DBF || " + failure);
        return;
    }
    tell(Caption, PurchasePriceExported + note);
}

WindowLayout EXPORTAR_PRECIOS_COMPRA::layout()
{
    return { .kind = WindowKind::Child,
        .title = "EXPORTAR LISTA DE PRECIOS CON SU ULTIMA COMPRA",
        .controls = {
            button("EXPORTAR").named(Export).asDefault(),
            button("SALIR").named(Leave).asCancel(),
        } };
}

} // namespace vlm::analysis
