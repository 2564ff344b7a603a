/*
 * Edits one purchase condition: its code, description, interest, maximum days and whether it opens
 * a current account. The base form does the reading, numbering and saving from the keys given in
 * the constructor, over the record attached by formOver.
 */
#include "purchases/windows/update_tipocomp.h"

#include "purchases/purchase_types.h"

namespace vlm::purchases {

// KeyCodCom serves both to number a new record and to read an existing one; the key labels put the
// two keys into the user's words.
UPDATETIPOCOMP::UPDATETIPOCOMP()
    : UpdateForm("UPDATETIPOCOMP", layout(),
        { .insertTitle = "Agregando registro a Tipos de Compra",
            .changeTitle = "Cambiando registro a Tipos de Compra",
            .autoKey = "KeyCodCom",
            .keyLabels = { { "KeyDesCom", "Descripcion" }, { "KeyCodCom", "Codigo" } },
            .readKey = "KeyCodCom" })
{
    formOver(types);
}

void UPDATETIPOCOMP::primeFields()
{
    // Starting values come from the shared purchase-type rules, so they are changed there and not
    // in this form.
    primeNewPurchaseType(types.rec);
}

WindowLayout UPDATETIPOCOMP::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
            {
                prompt("CODIGO :"),
                entry("TCO:CODCOM", "@p##p").named(Code),
                prompt("DESCRIPCION :"),
                entry("TCO:DESCOM", "@s40").named(Description).withTip("Descripcion"),
                prompt("% INTERES :"),
                entry("TCO:PORINT", "@n5.2").withTip("Porcentaje de Interes"),
                prompt("MAXIMO DIAS :"),
                entry("TCO:MAXDIA", "@n3").named(Days).withTip("Maximo de Dias"),
                prompt("CTA CTE :"),
                combo("TCO:CTACTE", { "NO", "SI" }).named(Account).withTip("Genera Cta Cte (SI) (NO)"),
            }) }),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Tipos de Compra",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::purchases
