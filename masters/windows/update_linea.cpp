/*
 * Edits a product line and, on a second tab, the articles that carry its code. The form and the
 * list share lines.rec: its LINCOD is both the entry the user types and the value that ranges the
 * list. Articles are edited in a form of their own, UPDATEARTICULO.
 */
#include "masters/windows/update_linea.h"

namespace vlm::masters {

UPDATELINEA::UPDATELINEA()
    : UpdateForm("UPDATELINEA", layout(),
        { .insertTitle = "Agregando registro a Lineas",
            .changeTitle = "Cambiando registro a Lineas",
            .keyLabels = { { "Linea01", "Codigo" }, { "Linea02", "Nombre" } } })
{
    // Access alone is listed, which goes with the plain buttons of layout(); the forms that also
    // list OK, Cancelar and Ayuda build theirs with withGuardedFormButtons.
    setRights("UpdateLinea", "Access");
    // The range below reads this record: for line A01 it keeps the articles whose LINCOD is A01,
    // and the locator searches among those.
    formOver(lines);
    // Typed digits find an article of the line by its code.
    childList(articles,
        { .list = Articles,
            .sorts = { { .key = "Articu02",
                .locator = LocatorKind::Incremental,
                .range = rangeOn(lines.rec.LINCOD),
                .scrollStops = true } },
            .insert = AddArticle,
            .change = ChangeArticle,
            .remove = DeleteArticle,
            .form = "UPDATEARTICULO",
            .rows = 8 });
    // These are the fields of the line itself; the articles listed are records of another file.
    keepHistoryOn({ Code, Name, Short, Margin, PriceCode, PriceName });
}

// LINCOD2 and LINNOM2 set the line's place in the price list; the keys labelled in the constructor
// are those of the first code and name.
WindowLayout UPDATELINEA::layout()
{
    std::vector<ControlDecl> controls {
        sheet({
            tab("General",
                {
                    prompt("CODIGO :"),
                    entry("LIN:LINCOD", "@s3").named(Code).withTip("Codigo"),
                    prompt("NOMBRE :"),
                    entry("LIN:LINNOM", "@s40").named(Name).withTip("Nombre"),
                    prompt("ABREVIATURA :"),
                    entry("LIN:LINABR", "@s10").named(Short).withTip("Tiene hasta 10 caracteres"),
                    prompt("% UTILIDAD :"),
                    entry("LIN:PORUTI", "@n5.2").named(Margin).withTip("Porcentaje de Utilidad"),
                    prompt("CODIGO 2 :"),
                    entry("LIN:LINCOD2", "@s3").named(PriceCode).withTip("Codigo para el orden en la Lista de precios"),
                    prompt("NOMBRE 2 :"),
                    entry("LIN:LINNOM2", "@s40")
                        .named(PriceName)
                        .withTip("Nombre para el orden en la Lista de precios"),
                }),
            tab("Articulos",
                {
                    list("ART:ARTCOD",
                        { { "Codigo", "ART:ARTCOD", "@p####p", 5 }, { "Articulo", "ART:ARTNOM", "@s50", 40 },
                            { "Cod. Prov.", "ART:ARTPRO", "@s20", 15 } })
                        .named(Articles),
                    button("&Agregar").named(AddArticle),
                    button("&Cambiar").named(ChangeArticle),
                    button("&Eliminar").named(DeleteArticle),
                }),
        }),
    };
    return {
        .kind = WindowKind::Dialog, .title = "Actualizar Lineas", .controls = withFormButtons(std::move(controls), "OK")
    };
}

} // namespace vlm::masters
