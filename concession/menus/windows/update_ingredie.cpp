/*
 * Builds the form of a recipe line and decides whether it may open. The constructor ties the form
 * to the ingredient lines and sets up lookups for the preparation, article and unit, each putting
 * a name beside its code. On an insert, admitsRequest turns away a request that names no
 * preparation, and primeFields gives the new line its starting total.
 */
#include "concession/menus/windows/update_ingredie.h"

namespace vlm::concession {

UPDATEINGREDIE::UPDATEINGREDIE()
    : UpdateForm("UPDATEINGREDIE", layout(),
        { .insertTitle = "Agregando un Ingrediente", .changeTitle = "Cambiando un Ingrediente", .detailLines = true })
{
    formOver(lines);
    // Only the name beside the preparation, which the caller gives and the user does not type.
    lookup({ .entry = Preparation, .mustExist = false }, preparations, "KeyPreCod");
    // Unlike the preparation above, the article is required and can be picked from a list, by the
    // button beside its entry.
    lookup({ .entry = Article,
               .label = "Codigo del Articulo a usar",
               .pickList = "BROWSEARTICULO",
               .required = true,
               .button = ArticlePick },
        articles, "Articu06");
    // A plain lookup, handed nothing about the article, so the choice of unit does not depend on
    // it.
    lookup({ .entry = Unit,
               .label = "Codigo de la unidad de medida",
               .pickList = "BROWSEUNIDADES",
               .required = true,
               .button = UnitPick },
        units, "KeyUndCod");
    // Preparation is absent because its entry is read-only and its code comes from the caller.
    keepHistoryOn({ Article, Quantity, Unit, Note });
}

WindowLayout UPDATEINGREDIE::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
                  {
                      prompt("&Preparacion:"),
                      entry("ING:PRECOD", "@p####p").named(Preparation).asReadOnly(),
                      entry("PRP:NOMBRE", "@s60").named(PreparationName).asReadOnly(),
                      prompt("&Articulo:"),
                      button("...").named(ArticlePick),
                      entry("ING:ARTCOD", "@p####p").named(Article).withTip("Codigo del Articulo a usar"),
                      entry("ART:ARTNOM", "@s40").named(ArticleName).asReadOnly(),
                      prompt("&Cantidad:"),
                      entry("ING:CANTIDAD", "@n13.5").named(Quantity).withTip("Cantidad a usar en la Preparacion"),
                      prompt("&Unidad:"),
                      button("...").named(UnitPick),
                      entry("ING:UNDCOD", "@p###p").named(Unit).withTip("Codigo de la unidad de medida"),
                      entry("UNI:UNDABR", "@s10").named(UnitName).asReadOnly(),
                      prompt("&Observacion:"),
                      entry("ING:OBSERVACION", "@s60").named(Note).withTip("Observaciones a tener en cuenta"),
                  }) })
            .named(Sheet),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Ingredientes",
        .controls = withFormButtons(std::move(controls), "OK") };
}

// A line needs its recipe: handed none (no preparation highlighted) it would be filed under code 0, so
// the form ends at once; the recipes list greys its Agregar then.
bool UPDATEINGREDIE::admitsRequest()
{
    // The pointer is null when the request carries no Ingredie, so it must be tested before PRECOD
    // is read.
    const Ingredie* handed = request().recordAs<Ingredie>();
    // Requests other than an insert are admitted whatever was handed. An insert passes with PRECOD
    // 15, say, and is refused with PRECOD 0 or no record.
    return originalRequest() != Request::Insert || (handed && handed->PRECOD != 0);
}

// TOTAL has no entry on the sheet, so the user can neither see nor correct it here; a new line has
// to get its value in code.
void UPDATEINGREDIE::primeFields()
{
    lines.rec.TOTAL = 0;
}

} // namespace vlm::concession
