/*
 * Warns the user and then rebuilds the supplier catalogue as a pass of the process window. The
 * base class drives the pass; this code supplies the warning texts, the two buttons and the
 * translation of the outcome into messages.
 */
#include "purchases/windows/reconstruir_catalogo.h"

#include "purchases/catalogue_rebuild.h"

namespace vlm::purchases {

RECONSTRUIR_CATALOGO::RECONSTRUIR_CATALOGO()
    : ProcessWindow("RECONSTRUIR_CATALOGO", layout())
{
    setRights("Reconstruir_Catalogo", "Access");
}

WindowLayout RECONSTRUIR_CATALOGO::layout()
{
    return { .kind = WindowKind::Child,
        .title = QStringLiteral("RECONSTRUIR CATALOGO"),
        .controls = {
            staticText(QStringLiteral("¡¡¡  A D V E R T E N C I A  !!!")),
            staticText(QStringLiteral("TODAS LAS COMPUTADORAS DEBEN ESTAR FUERA DEL SISTEMA")),
            staticText(QStringLiteral("ESTE PROCESO BORRA EL CATALOGO ACTUAL")),
            staticText(QStringLiteral("SERA REGENERADO EN BASE A LOS MOVIMIENTOS")),
            button(QStringLiteral("PROCESAR")).named(Process).asDefault(),
            button(QStringLiteral("CANCELAR")).named(Cancel).asCancel(),
        } };
}

// An empty list reports success; otherwise the single entry is the reason the rebuild stopped. The
// progress object goes to the rebuild by address, so it can report while it works.
std::vector<std::string> RECONSTRUIR_CATALOGO::runPass()
{
    const CatalogueRebuildOutcome outcome = rebuildCatalogue({}, &passProgress());
    if (outcome.done())
        return {};
    return { outcome.failure };
}

} // namespace vlm::purchases
