/*
 * Edits one movement line on a single tab. The constructor ties the form to det through a store of
 * its own and adds required lookups for product line, article and unit; the layout binds the
 * entries to the record by field name.
 */
#include "shell/app/windows/cambia_det_mov.h"

#include "dictionary/whole_figures.h"
#include "shell/app/windows/typed_movement_store.h"

namespace vlm {

CAMBIADETMOV::CAMBIADETMOV()
    : UpdateForm("CAMBIADETMOV", layout(), {})
{
    // The form takes ownership of the TypedMovementStore, which stands in for the default way of
    // storing. Dropping this argument would change how lines are written, not only how they are
    // shown.
    formOver(det, std::make_unique<TypedMovementStore>(det));
    lookup({ .entry = Line, .label = "Linea", .required = true }, lin, "Linea01");
    lookup({ .entry = Article, .label = "Articulo", .required = true }, art, "Articu06");
    lookup({ .entry = Unit, .label = "Unidad", .required = true }, uni, "KeyUndCod");
}

WindowLayout CAMBIADETMOV::layout()
{
    // Total, total in soles and equivalence are plain entries. With quantity 2, price 10 and total
    // 20, raising the quantity to 3 leaves the total at 20 until it is typed again.
    std::vector<ControlDecl> controls { sheet(
        { tab("General",
            {
                prompt("&NRO. MOV. :"),
                entry("DET:NROMOV", "@p#######p").named(Number),
                prompt("&LINEA :"),
                entry("DET:LINCOD", "@s3").named(Line).withTip("Linea"),
                prompt(" &ARTICULO :"),
                entry("DET:ARTCOD", "@p####p").named(Article).withTip("Articulo"),
                prompt(" &CANTIDAD :"),
                entry("DET:CANTID", WholePositiveQuantityPicture).named(Quantity).withTip("Cantidad"),
                prompt("&UNIDAD :"),
                entry("DET:UNDCOD", "@p###p").named(Unit).withTip("Unidad"),
                prompt("&PRECIO :"),
                entry("DET:PRECIO", WholeQuantityPicture).named(Price).withTip("Precio"),
                prompt("&TOTAL :"),
                entry("DET:TOTAL", WholePositiveAmountPicture).named(Total).withTip("Total"),
                prompt("&Tot Sol:"),
                entry("DET:TOTSOL", WholePositiveAmountPicture).withTip("Total en Soles"),
                prompt("Equivalencia:"),
                entry("DET:EQUIVALENCIA", "@n10.3").withTip("Equivalencia"),
                prompt("Exonerado:"),
                entry("DET:EXONERADO", "@s2").withTip("Exonerado del IGV"),
                prompt("Fecha:"),
                entry("DET:FECHA", "@d06b").withTip("Para los reportes"),
            }) })
                                            .named(Sheet) };
    return { .kind = WindowKind::Child,
        .title = "Linea de movimiento",
        .controls = withFormButtons(std::move(controls), "OK", "Cancel", "Help") };
}

} // namespace vlm
