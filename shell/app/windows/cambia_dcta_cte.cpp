#include "shell/app/windows/cambia_dcta_cte.h"

namespace vlm {

CAMBIADCTACTE::CAMBIADCTACTE()
    : UpdateForm("CAMBIADCTACTE", layout(), {})
{
    formOver(dcc);
    lookup({ .entry = DocumentCode, .label = "Documento", .required = true }, doc, "Docume01");
    lookup({ .entry = Currency, .label = "Moneda", .required = true }, mon, "Moneda01");
}

WindowLayout CAMBIADCTACTE::layout()
{
    std::vector<ControlDecl> controls { sheet({
        tab("General",
            {
                prompt("NRO MOV :"), entry("DCC:NROMOV", "@p#######p"),
                prompt("FECHA :"), entry("DCC:FECHA", "@d06b"),
                prompt("DOCUMENTO :"), entry("DCC:DOCCOD", "@s2"),
                prompt(" NUMERO :"), entry("DCC:NUMERO", "@s10"),
                prompt(" MONEDA :"), entry("DCC:MONCOD", "@s2"),
                prompt(" PAGO :"), entry("DCC:PAGO", "@n10.2"),
                prompt("T.C. :"), entry("DCC:DOLAR", "@n6.3"),
                prompt("AMORTIZA :"), entry("DCC:AMORTIZA", "@n10.2"),
                prompt("OBSERVACION :"), entry("DCC:OBSERVACION", "@s40"),
                prompt(" Comprobante de Caja:"), entry("DCC:NROCJA", "@p######p"),
            }),
        tab("General (cont.)",
            {
                prompt("Banco:"), entry("DCC:CODBAN", "@p##p"),
                prompt("DEPOSITO :"), entry("DCC:FCHDEP", "@d06b"),
                prompt("DISPONIBLE :"), entry("DCC:FCHDIS", "@d06b"),
            }),
    }) };
    for (ControlDecl& b : formButtons("OK", "Cancel", "Help"))
        controls.push_back(std::move(b));
    return { .kind = WindowKind::Child, .title = "Update the DCtaCte File", .controls = std::move(controls) };
}

} // namespace vlm
