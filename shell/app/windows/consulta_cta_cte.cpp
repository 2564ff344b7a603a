/*
 * Shows account headers above and the payments of the highlighted one below, with a button that
 * switches a header's paid mark. The constructor declares both lists, and the payments are ranged
 * on the movement number in the current header record. Adding and changing go through the forms
 * CAMBIACTACTE and CAMBIADCTACTE, while the paid mark is written directly from this window.
 */
#include "shell/app/windows/consulta_cta_cte.h"

#include <QPushButton>

#include "dictionary/whole_figures.h"
#include "shell/app/tools/paid_mark.h"

namespace vlm {

CONSULTACTACTE::CONSULTACTACTE()
    : BrowseProcedure("CONSULTACTACTE", layout())
{
    // Seven rights are named, with six bars between them; the 25 added bars bring the total to 31,
    // which makes 32 places with the last 25 blank. The names must match the guardedBy texts in
    // layout() exactly, or a button would ask for a right not declared here.
    setRights("ConsultaCtaCte",
        "Access|Agregar|Cambiar|Eliminar|Agrega Pago|Cambia Pago|Elimina Pago" + std::string(25, '|'));
    useFile(ccc);
    useFile(con);
    useFile(dcc);
    // The three sorts follow the order of the tabs on Sheet: Fecha, NroMov, Normal. This list must
    // also be added first, because togglePaidMark fetches it as list 0.
    addList({ .list = Headers,
        .file = BrowseFile::of(ccc),
        .sorts = { { .key = "KeyFecha", .locator = LocatorKind::Incremental },
            { .key = "KeyNroMov", .locator = LocatorKind::Incremental }, { .key = "" } },
        .sheet = Sheet,
        .insert = AddHeader,
        .change = ChangeHeader,
        .remove = DeleteHeader,
        .form = "CAMBIACTACTE" });
    // Payments share the header's movement number, and the range on it keeps other accounts'
    // payments out of the list.
    addList({ .list = Payments,
        .file = BrowseFile::of(dcc),
        .sorts = { { .key = "KeyNroMov", .range = rangeOn(ccc.rec.NROMOV) } },
        .insert = AddPayment,
        .change = ChangePayment,
        .remove = DeletePayment,
        .form = "CAMBIADCTACTE",
        .rows = 6 });
    setCloseButton(Exit);
    // The button has to exist already, which it does because the base class received the layout.
    // Passing this as context makes Qt drop the connection when the window is destroyed.
    connect(control<QPushButton>(Paid), &QPushButton::clicked, this, [this] { togglePaidMark(); });
}

WindowLayout CONSULTACTACTE::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CTACTE",
        .controls = {
            list("CCC:NROMOV",
                { { "Fecha", "CCC:FECHA", "@d06b", 10 }, { "# Mov", "CCC:NROMOV", "@p#######p", 8 },
                    { "Tipo", "CCC:TIPO", "@s10", 8 }, { "Dc", "CCC:DOCCOD", "@s2", 3 },
                    { "Ser", "CCC:SERIE", "@p###p", 4 }, { "Numero", "CCC:NUMERO", "@p#######p", 8 },
                    { "M", "CCC:MONCOD", "@s2", 3 }, { "Deuda", "CCC:DEUDA", WholeAmountPicture, 15 },
                    { "Pagos", "CCC:PAGOS", WholeAmountPicture, 15 }, { "Saldo", "CCC:SALDO", WholeAmountPicture, 15 },
                    { "Vence", "CCC:FCHVEN", "@d06b", 10 }, { "Pago", "CCC:PAGADO", "@s2", 3 },
                    { "Pagado", "CCC:FECHAPAGO", "@d06b", 10 }, { "Observacion", "CCC:OBSERVACION", "@s40", 25 } })
                .named(Headers)
                .inNarrowFont(),
            button("Salir").named(Exit).asCancel(),
            button("&Agregar").named(AddHeader).guardedBy("Agregar"),
            button("&Cambiar").named(ChangeHeader).guardedBy("Cambiar"),
            button("&Eliminar").named(DeleteHeader).guardedBy("Eliminar"),
            button("Ayuda"),
            list("DCC:NROMOV",
                { { "Fecha", "DCC:FECHA", "@d06b", 10 }, { "Dc", "DCC:DOCCOD", "@s2", 3 },
                    { "Numero", "DCC:NUMERO", "@s10", 10 }, { "M", "DCC:MONCOD", "@s2", 3 },
                    { "Pago", "DCC:PAGO", WholeAmountPicture, 15 }, { "T.C.", "DCC:DOLAR", "@n6.3", 6 },
                    { "Amortiza", "DCC:AMORTIZA", WholeAmountPicture, 15 },
                    { "Observacion", "DCC:OBSERVACION", "@s40", 25 } })
                .named(Payments)
                .inNarrowFont(),
            button("&Agregar").named(AddPayment).guardedBy("Agrega Pago"),
            button("&Cambiar").named(ChangePayment).guardedBy("Cambia Pago"),
            button("&Eliminar").named(DeletePayment).guardedBy("Elimina Pago"),
            sheet({ tab("Fecha", { button("Pagado").named(Paid) }), tab("NroMov", {}), tab("Normal", {}) })
                .named(Sheet),
        } };
}

// The mark is written straight into the header as it stands now; whatever the write gives, the list
// then shows the file as it is.
void CONSULTACTACTE::togglePaidMark()
{
    BrowseList& headers = browseList(0);
    // With no header on the page there is no record to mark.
    if (headers.page().empty())
        return;
    // The highlighted header is loaded into ccc.rec first, since both the toggle and the write
    // work on that buffer; without this they could act on whatever record it last held.
    headers.getRecord();
    togglePaid(ccc.rec, today());
    (void)ccc.put();
    // The flag has to be set before refresh() is called, so that this refresh is the forced one.
    setForceRefresh(true);
    refresh();
}

} // namespace vlm
