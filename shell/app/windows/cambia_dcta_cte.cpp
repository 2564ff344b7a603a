/*
 * Edits one payment line on a two-tab form. The constructor ties the form to dcc and checks
 * document and currency through doc and mon, while the layout binds each entry to its field by
 * name. The header's file is not opened here, so a payment typed on this form reaches the
 * account's totals only when the balances are rebuilt elsewhere.
 */
#include "shell/app/windows/cambia_dcta_cte.h"

#include "dictionary/whole_figures.h"

namespace vlm {

// No automatic key is given, unlike in the account header's form: the movement number says which
// account the payment belongs to, so it is a link and not a number of the line's own.
CAMBIADCTACTE::CAMBIADCTACTE()
    : UpdateForm("CAMBIADCTACTE", layout(), {})
{
    formOver(dcc);
    // The document and currency codes must each be found in their own file, by the keys Docume01
    // and Moneda01. The bank code on the second tab has no such lookup and is taken as typed.
    lookup({ .entry = DocumentCode, .label = "Documento", .required = true }, doc, "Docume01");
    lookup({ .entry = Currency, .label = "Moneda", .required = true }, mon, "Moneda01");
}

WindowLayout CAMBIADCTACTE::layout()
{
    // The movement number is open to typing, and the account browse picks its payments by that
    // number; changing it from 15 to 16 takes the line away from account 15 and lists it under
    // account 16. Payment, exchange rate and amortization are separate entries, and none is worked
    // out from the others.
    std::vector<ControlDecl> controls { sheet({
                                                  tab("General",
                                                      {
                                                          prompt("NRO MOV :"),
                                                          entry("DCC:NROMOV", "@p#######p").named(Number),
                                                          prompt("FECHA :"),
                                                          entry("DCC:FECHA", "@d06b").named(Date),
                                                          prompt("DOCUMENTO :"),
                                                          entry("DCC:DOCCOD", "@s2").named(DocumentCode),
                                                          prompt(" NUMERO :"),
                                                          entry("DCC:NUMERO", "@s10"),
                                                          prompt(" MONEDA :"),
                                                          entry("DCC:MONCOD", "@s2").named(Currency),
                                                          prompt(" PAGO :"),
                                                          entry("DCC:PAGO", WholePositiveAmountPicture).named(Payment),
                                                          prompt("T.C. :"),
                                                          entry("DCC:DOLAR", "@n6.3"),
                                                          prompt("AMORTIZA :"),
                                                          entry("DCC:AMORTIZA", WholePositiveAmountPicture),
                                                          prompt("OBSERVACION :"),
                                                          entry("DCC:OBSERVACION", "@s40"),
                                                          prompt(" Comprobante de Caja:"),
                                                          entry("DCC:NROCJA", "@p######p"),
                                                      }),
                                                  tab("General (cont.)",
                                                      {
                                                          prompt("Banco:"),
                                                          entry("DCC:CODBAN", "@p##p"),
                                                          prompt("DEPOSITO :"),
                                                          entry("DCC:FCHDEP", "@d06b"),
                                                          prompt("DISPONIBLE :"),
                                                          entry("DCC:FCHDIS", "@d06b"),
                                                      }),
                                              })
                                            .named(Sheet) };
    return { .kind = WindowKind::Child,
        .title = "Update the DCtaCte File",
        .controls = withFormButtons(std::move(controls), "OK", "Cancel", "Help") };
}

} // namespace vlm
