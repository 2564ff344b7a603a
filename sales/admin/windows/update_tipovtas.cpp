/*
 * Builds the form for one record of the sales conditions. The constructor hands the base form its
 * titles, keys and layout and ties the form to the conditions file; the base then calls
 * primeFields() to start a new record. The starting values come from the shared sales admin rules,
 * not from here.
 */
#include "sales/admin/windows/update_tipovtas.h"

#include "sales/admin/sales_admin_rules.h"

namespace vlm::sales {

// KeyCodVta serves both to number a new record and to read one, while keyLabels gives the Spanish
// name of each key for the user.
UPDATETIPOVTAS::UPDATETIPOVTAS()
    : UpdateForm("UPDATETIPOVTAS", layout(),
        { .insertTitle = "Agregando registro a Tipos de Venta",
            .changeTitle = "Cambiando registro a Tipos de Venta",
            .autoKey = "KeyCodVta",
            .keyLabels = { { "KeyDesVta", "Descripcion" }, { "KeyCodVta", "Codigo" } },
            .readKey = "KeyCodVta" })
{
    formOver(conditions);
}

void UPDATETIPOVTAS::primeFields()
{
    primeNewCondition(conditions.rec);
}

WindowLayout UPDATETIPOVTAS::layout()
{
    // Controls with an enumerator in the header are named; the four percentage entries have none
    // and are known by their field alone. Code needs its name although the focus starts on
    // Description, past the number already given.
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
            {
                prompt("CODIGO : "),
                entry("TVT:CODVTA", "@p##p").named(Code),
                prompt("DESCRIPCION : "),
                entry("TVT:DESVTA", "@s40").named(Description).withTip("Descripcion"),
                prompt("COMISION VENDEDOR : "),
                entry("TVT:COMVEN", "@n5.2").withTip("Comision del Vendedor"),
                prompt("% DESCUENTO : "),
                entry("TVT:PORDES", "@n5.2").withTip("Porcentaje de Descuento"),
                prompt("% ADICIONAL : "),
                entry("TVT:PORADI", "@n5.2").withTip("Porcentaje Adicional"),
                prompt("% INTERES : "),
                entry("TVT:PORINT", "@n5.2").withTip("Porcentaje de Interes"),
                prompt("MAXIMO DIAS : "),
                entry("TVT:MAXDIA", "@n3").named(Days).withTip("Maximo de Dias"),
                prompt("CTA CTE : "),
                combo("TVT:CTACTE", { "NO", "SI" }).named(Account).withTip("Genera Cta Cte (SI) (NO)"),
            }) }),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Tipos de Venta",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::sales
