/*
 * Edits one account header on a two-tab form. The constructor hands the layout to the base form,
 * ties the form to the ccc file and adds a lookup on the contact. Entries are bound by field names
 * such as CCC:DEUDA, so no code here moves values between screen and record.
 */
#include "shell/app/windows/cambia_cta_cte.h"

#include "dictionary/whole_figures.h"

namespace vlm {

// The base is built before ccc and con exist, so layout() has to stay static and free of the file
// members.
CAMBIACTACTE::CAMBIACTACTE()
    : UpdateForm("CAMBIACTACTE", layout(), { .autoKey = "KeyNroMov", .keyLabels = { { "KeyNroMov", "Nro Mov" } } })
{
    formOver(ccc);
    lookup({ .entry = Contact, .label = "Contacto", .required = true }, con, "Contac01");
}

WindowLayout CAMBIACTACTE::layout()
{
    // Debt, payments and balance are three independent entries: changing one adjusts neither of
    // the others. Contact is the only named entry because the constructor's lookup needs a control
    // number to attach to.
    std::vector<ControlDecl> controls { sheet({
        tab("General",
            {
                prompt("TIPO :"),
                combo("CCC:TIPO", { "COMPRAS", "VENTAS" }),
                prompt("NRO MOV :"),
                entry("CCC:NROMOV", "@p#######p"),
                prompt("CONTACTO :"),
                entry("CCC:CONCOD", "@p####p").named(Contact),
                prompt("FECHA :"),
                entry("CCC:FECHA", "@d06b"),
                prompt("DOCUMENTO :"),
                entry("CCC:DOCCOD", "@s2"),
                prompt("SERIE :"),
                entry("CCC:SERIE", "@p###p"),
                prompt("NUMERO :"),
                entry("CCC:NUMERO", "@p#######p"),
                prompt("MONEDA :"),
                entry("CCC:MONCOD", "@s2"),
                prompt("DEUDA :"),
                entry("CCC:DEUDA", WholeAmountPicture),
                prompt("PAGOS :"),
                entry("CCC:PAGOS", WholeAmountPicture),
            }),
        tab("General (cont.)",
            {
                prompt("SALDO :"),
                entry("CCC:SALDO", WholeAmountPicture),
                prompt("VENCE :"),
                entry("CCC:FCHVEN", "@d06b"),
                prompt("OBSERVACION :"),
                entry("CCC:OBSERVACION", "@s40"),
                prompt(" Pagado:"),
                entry("CCC:PAGADO", "@s2").withTip("(SI) (NO)"),
                prompt("Fecha Pago"),
                entry("CCC:FECHAPAGO", "@d06b"),
            }),
    }) };
    return { .kind = WindowKind::Child,
        .title = "Update the CCtaCte File",
        .controls = withFormButtons(std::move(controls), "OK", "Cancel", "Help") };
}

} // namespace vlm
