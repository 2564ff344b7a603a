/*
 * Edits one equivalence: an article, a unit and the factor between them. The class only declares
 * its controls and ties the two codes to their files; loading, checking and saving are left to the
 * base form. The article form opens it from its list of units.
 */
#include "masters/windows/update_equivale.h"

namespace vlm::masters {

UPDATEEQUIVALE::UPDATEEQUIVALE()
    : UpdateForm("UPDATEEQUIVALE", layout(),
        { .insertTitle = "Record Will Be Added",
            .changeTitle = "Record Will Be Changed",
            .keyLabels = { { "KeyControl", "Control" } } })
{
    formOver(equivalences);
    // Both lookups are required, so a row cannot be completed without an article and a unit.
    lookup({ .entry = Article,
               .label = "Articulo",
               .pickList = "BROWSEARTICULO",
               .required = true,
               .button = ArticlePick },
        articles, "Articu06");
    lookup({ .entry = Unit, .label = "Unidad", .pickList = "BROWSEUNIDADES", .required = true, .button = UnitPick },
        units, "KeyUndCod");
    keepHistoryOn({ Article, Unit, Factor });
}

// The names of the article and the unit are read-only, as they come from the looked-up records;
// only the two codes and the factor belong to the equivalence.
WindowLayout UPDATEEQUIVALE::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
            {
                button("...").named(ArticlePick),
                prompt("ARTICULO :"),
                entry("EQU:ARTCOD", "@p####p").named(Article).withTip("Articulo"),
                entry("ART:ARTNOM", "@s40").named(ArticleName).asReadOnly(),
                button("...").named(UnitPick),
                prompt("UNIDAD :"),
                entry("EQU:UNDCOD", "@p###p").named(Unit).withTip("Unidad"),
                entry("UNI:UNDNOM", "@s40").named(UnitName).asReadOnly(),
                prompt("EQUIVALENCIA :"),
                entry("EQU:EQUIVALENCIA", "@n10.3").named(Factor),
            }) }),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizacion de Equivalencias",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::masters
