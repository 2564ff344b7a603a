#include "masters/windows/browse_articulo.h"

#include "masters/windows/article_sorts.h"

#include <QPushButton>

namespace vlm::masters {

BROWSEARTICULO::BROWSEARTICULO()
    : BrowseProcedure("BROWSEARTICULO", layout())
{
    setRights("BrowseArticulo", "Access|Agregar|Cambiar|Eliminar");
    useFile(articles);
    useFile(lines);
    useFile(units);
    addList({.list = List,
        .file = BrowseFile::of(articles),
        .lookups = {BrowseLookup::byFields(lines, "Linea01", {"LINCOD"}),
            BrowseLookup::byFields(units, "KeyUndCod", {"UNDCOD"})},
        .sorts = articleSorts(lines.rec, units.rec),
        .sheet = Sheet,
        .colours = {{"ART:ARTNOM", [this] { return articles.rec.EXONERADO == "SI"; }}},
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATEARTICULO"});
    setCloseButton(Close);
    connect(control<QPushButton>(PickLine), &QPushButton::clicked, this, [this] { pickInto("BROWSELINEA", lines); });
    connect(control<QPushButton>(PickUnit), &QPushButton::clicked, this, [this] { pickInto("BROWSEUNIDADES", units); });
}

WindowLayout BROWSEARTICULO::layout()
{
    return {.kind = WindowKind::Child,
        .title = "ARTICULOS",
        .controls = {
            vlm::list("ART:ARTCOD",
                {{"Cod", "ART:ARTCOD", "@p####p", 5}, {"Articulo", "ART:ARTNOM", "@s40", 35},
                    {"Exo", "ART:EXONERADO", "@s2", 3}, {"Proveedor", "ART:ARTPRO", "@s20", 15},
                    {"Linea", "LIN:LINABR", "@s10", 10}, {"Unidad", "UNI:UNDABR", "@s10", 8},
                    {"Ubicacion", "ART:UBICACION", "@s10", 10}}),
            button("&Agregar").guardedBy("Agregar"),
            button("&Cambiar").guardedBy("Cambiar"),
            button("&Eliminar").guardedBy("Eliminar"),
            button("&Seleccionar"),
            sheet({tab("Nombre", {}), tab("Codigo", {}), tab("Proveedor", {}), tab("Linea", {button("Lineas")}),
                tab("Unidad", {button("Unidades")}), tab("Ubicacion", {})}),
            button("Cerrar").asCancel(),
            button("Ayuda"),
        }};
}

// The line or unit pick list leaves its choice in this window's buffer; the tab ranged on it then
// lists that line's or unit's articles. A cancelled pick keeps the line or unit the tab had.
template <class R> void BROWSEARTICULO::pickInto(const char* pickList, File<R>& file)
{
    const CallAnswer answer = call(pickList, {Request::Select, file.rec});
    if (const R* chosen = answer.response == Response::Completed ? answer.recordAs<R>() : nullptr)
        file.rec = *chosen;
    setForceRefresh(true);
    refresh();
}

} // namespace vlm::masters
