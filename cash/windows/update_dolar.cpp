/*
 * Sets up the form over the exchange rates, found by their date. Rights, file and history are
 * declared once in the constructor, and the controls named in layout() are the ones the history
 * refers to.
 */
#include "cash/windows/update_dolar.h"

#include "dictionary/std_date.h"

namespace vlm::cash {

UPDATEDOLAR::UPDATEDOLAR()
    : UpdateForm("UPDATEDOLAR", layout(),
        { .insertTitle = "Agregando registro a Tipo de Cambio",
            .changeTitle = "Cambiando registro a Tipo de Cambio",
            .keyLabels = { { "KeyFecha", "Fecha" } },
            .readKey = "KeyFecha" })
{
    setRights("UpdateDolar", "Access|OK|Cancelar|Ayuda");
    formOver(rates);
    keepHistoryOn({ Date, Selling, Buying });
}

void UPDATEDOLAR::primeFields()
{
    // Only the date is given a value here; the two rates are left for the user to enter. The date
    // stays editable, so a rate can also be entered for another day.
    rates.rec.FECHA = today();
}

WindowLayout UPDATEDOLAR::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Tipo de Cambio",
        .controls = withGuardedFormButtons({
            sheet({ tab("General",
                      {
                          prompt("&Fecha:"),
                          entry("DOL:FECHA", "@d06b").named(Date),
                          prompt("&Venta:"),
                          entry("DOL:VENTA", "@n7.3").named(Selling),
                          prompt("&Compra:"),
                          entry("DOL:COMPRA", "@n7.3").named(Buying),
                      }) })
                .named(Sheet),
        }) };
}

} // namespace vlm::cash
