/*
 * Builds the window that lists articles with their line and unit, and names the form used to add,
 * change and delete them. The constructor registers the three files, describes the list once and
 * wires the buttons; the base class runs the window from there. The line and unit buffers serve
 * twice: the lookups fill them for the rows, and the Linea and Unidad tabs take their ranges from
 * them.
 */
#include "masters/windows/browse_articulo.h"

#include <QPushButton>

#include "masters/windows/article_sorts.h"

namespace vlm::masters {

BROWSEARTICULO::BROWSEARTICULO()
    : BrowseProcedure("BROWSEARTICULO", layout())
{
    setRights("BrowseArticulo", "Access|Agregar|Cambiar|Eliminar");
    useFile(articles);
    useFile(lines);
    useFile(units);
    // The name is coloured only when EXONERADO is exactly "SI"; the field that rule tests is
    // repeated in rulesRead, so a rule on another field needs its name there too.
    addList({ .list = List,
        .file = BrowseFile::of(articles),
        .lookups = { BrowseLookup::byFields(lines, "Linea01", { "LINCOD" }),
            BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }) },
        .sorts = articleSorts(lines.rec, units.rec),
        .sheet = Sheet,
        .colours = { { "ART:ARTNOM", [this] { return articles.rec.EXONERADO == "SI"; } } },
        .rulesRead = FieldNames { "ART:EXONERADO" },
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATEARTICULO" });
    setCloseButton(Close);
    // The pick goes into lines, the buffer the Linea tab ranges on, so the list narrows to the
    // line chosen.
    connect(control<QPushButton>(PickLine), &QPushButton::clicked, this, [this] { pickRange("BROWSELINEA", lines); });
    connect(
        control<QPushButton>(PickUnit), &QPushButton::clicked, this, [this] { pickRange("BROWSEUNIDADES", units); });
}

WindowLayout BROWSEARTICULO::layout()
{
    // The guardedBy names repeat those given to setRights and must change with them.
    return { .kind = WindowKind::Child,
        .title = "ARTICULOS",
        .controls = {
            vlm::list("ART:ARTCOD",
                { { "Cod", "ART:ARTCOD", "@p####p", 5 }, { "Articulo", "ART:ARTNOM", "@s40", 40 },
                    { "Exo", "ART:EXONERADO", "@s2", 3 }, { "Proveedor", "ART:ARTPRO", "@s20", 20 },
                    { "Linea", "LIN:LINABR", "@s10", 10 }, { "Unidad", "UNI:UNDABR", "@s10", 8 },
                    { "Ubicacion", "ART:UBICACION", "@s10", 10 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            button("&Seleccionar").named(Select),
            sheet({ tab("Nombre", {}), tab("Codigo", {}), tab("Proveedor", {}),
                      tab("Linea", { button("Lineas").named(PickLine) }),
                      tab("Unidad", { button("Unidades").named(PickUnit) }), tab("Ubicacion", {}) })
                .named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::masters
