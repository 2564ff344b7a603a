/*
 * Lists the units an article is traded in by ranging the equivalences on one article code and
 * looking up each unit's name. The article comes from the caller's record, through the function
 * given to the constructor.
 */
#include "masters/windows/select_unidades.h"

namespace vlm::masters {

SelectUnidades::SelectUnidades(std::string name, std::function<Long(const std::any&)> articleOf)
    : BrowseProcedure(std::move(name), layout())
    , articleOf_(std::move(articleOf))
{
    useFile(equivalences);
    useFile(units);
    addList({ .list = List,
        .file = BrowseFile::of(equivalences),
        .lookups = { BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }) },
        .sorts = { { .key = "KeyArtCod", .locator = LocatorKind::Incremental, .range = rangeOn(article_) } },
        .select = Select,
        .rows = 8 });
    setCloseButton(Close);
}

bool SelectUnidades::prepareRecords()
{
    // Set before the base prepares the records, because the KeyArtCod range is built on article_;
    // in the other order the range could still stand on the initial 0.
    article_ = articleOf_(request().record);
    return BrowseProcedure::prepareRecords();
}

WindowLayout SelectUnidades::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "SELECCIONAR UNIDAD DE MEDIDA",
        .controls = {
            vlm::list("EQU:UNDCOD",
                { { "Unidad", "UNI:UNDNOM", "@s40", 30 }, { "Equivalencia", "EQU:EQUIVALENCIA", "@n10.3", 10 } })
                .named(List),
            button("&Seleccionar").named(Select),
            sheet({ tab("Articulo", {}) }).named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::masters
