#include "cash/windows/browse_dolar.h"

#include "cash/exchange_rates.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/program_closing.h"

namespace vlm::cash {

BROWSEDOLAR::BROWSEDOLAR()
    : BrowseProcedure("BROWSEDOLAR", layout())
{
    setRights("BrowseDolar", "Access|Agregar|Cambiar|Eliminar");
    useFile(rates);
    addList({ .list = List,
        .file = BrowseFile::of(rates),
        .sorts = { { .key = "KeyFecha", .locator = LocatorKind::Step, .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .form = "UPDATEDOLAR" });
    setCloseButton(Close);
}

// The check also leaves today's rate in Gd_Tipo_Cambio for the movements. A user who may not add the
// rate is told and let go: kept in the list, a user called here by another window would be shut in
// until the program ended, losing the work of every other window.
bool BROWSEDOLAR::closingWindow()
{
    if (CHECK_DOLAR() == 1 || programClosing())
        return true;
    questionPresenter().tell({ "Administrador", "DEBE INGRESAR EL TIPO DE CAMBIO", NoticeIcon::Stop });
    return !rights().allows("Agregar");
}

WindowLayout BROWSEDOLAR::layout()
{
    return { .kind = WindowKind::Child,
        .title = "Consulta del Dolar",
        .controls = {
            vlm::list("DOL:FECHA",
                { { "Fecha", "DOL:FECHA", "@d06b", 12 }, { "Venta", "DOL:VENTA", "@n7.3", 9 },
                    { "Compra", "DOL:COMPRA", "@n7.3", 9 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            sheet({ tab("Fecha", {}) }).named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::cash
