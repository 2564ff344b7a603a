/*
 * Shows the supplier catalogue under four tabs, three of them limited to one line, supplier or
 * unit. The constructor ties each tab to a sort key and to the member holding its range.
 * refreshWindow() fills the supplier and unit ranges from the highlighted row on a tab change,
 * while pickRangeCode() fills any of the three from a pick list. Both set the range before the
 * list is refreshed, so the rows shown follow it.
 */
#include "purchases/windows/browse_catalogo.h"

#include <QPushButton>
#include <QTabWidget>

#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"

namespace vlm::purchases {

BROWSECATALOGO::BROWSECATALOGO()
    : BrowseProcedure("BROWSECATALOGO", layout())
{
    setRights("BrowseCatalogo", "Access|Agregar|Cambiar|Eliminar");
    const auto use = [this](auto&... files) { (useFile(files), ...); };
    use(catalogue, lastSales, units, articles, suppliers);
    // The sorts stand in the order of the sheet's tabs and of the Sort enum; moving one means
    // moving all three, since refreshWindow() tells the tabs apart by position.
    addList({ .list = List,
        .file = BrowseFile::of(catalogue),
        .lookups = { BrowseLookup::byFields(lastSales, "KeyControl", { "ARTCOD", "UNDCOD" }),
            BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }),
            BrowseLookup::byFields(articles, "Articu06", { "ARTCOD" }),
            BrowseLookup::byFields(suppliers, "Contac01", { "PROCOD" }) },
        .sorts = { { .key = "KeyArtNom", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "Catalo04",
                .locator = LocatorKind::Incremental,
                .range = rangeOn(lineRange_),
                .scrollStops = true },
            { .key = "Catalo02",
                .locator = LocatorKind::Incremental,
                .range = rangeOn(supplierRange_),
                .scrollStops = true },
            { .key = "KeyUndCod",
                .locator = LocatorKind::Incremental,
                .range = rangeOn(unitRange_),
                .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .form = "UPDATECATALOGO" });
    setCloseButton(Close);
    connect(control<QPushButton>(PickLine), &QPushButton::clicked, this,
        [this] { pickRangeCode("BROWSELINEA", lineRange_, &Linea::LINCOD); });
    connect(control<QPushButton>(PickSupplier), &QPushButton::clicked, this,
        [this] { pickRangeCode("SELECTCONTACTO", supplierRange_, &Contacto::CONCOD); });
    connect(control<QPushButton>(PickUnit), &QPushButton::clicked, this,
        [this] { pickRangeCode("BROWSEUNIDADES", unitRange_, &Unidades::UNDCOD); });
}

void BROWSECATALOGO::setUp()
{
    // Makes the contact pick list behind the Proveedores button start on suppliers.
    Gd_Tipo_Contacto = "PROVEEDOR";
}

// A tab ranged on a supplier or a unit takes it from the row highlighted when the tab is chosen.
void BROWSECATALOGO::refreshWindow()
{
    // Tab indexes start at 0 and the Sort values at 1.
    const int tab = control<QTabWidget>(Sheet)->currentIndex() + 1;
    // shownTab_ is 0 until the first refresh, when there is no earlier tab to take a row from. A
    // refresh on the same tab leaves the range alone, so a code picked with the button survives
    // it.
    if (tab != shownTab_ && shownTab_ != 0) {
        if (tab == BySupplier)
            supplierRange_ = catalogue.rec.PROCOD;
        if (tab == ByUnit)
            unitRange_ = catalogue.rec.UNDCOD;
    }
    shownTab_ = tab;
    // Runs last, so that the list is refreshed with the new range.
    BrowseProcedure::refreshWindow();
}

// The field pointer names the code in the picked record, so one body serves lines, contacts and
// units. The range goes out in an otherwise empty record and comes back from the chosen one.
template <class R, class Code>
void BROWSECATALOGO::pickRangeCode(std::string_view pickList, Code& range, Code R::*field)
{
    R handed {};
    handed.*field = range;
    const CallAnswer answer = call(pickList, { Request::Select, handed });
    // A cancelled pick, or an answer without a record of this type, keeps the old range.
    if (const R* chosen = answer.recordAs<R>(); chosen && answer.completed())
        range = chosen->*field;
    setForceRefresh(true);
    refresh();
}

WindowLayout BROWSECATALOGO::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONSULTA CATALOGO GENERAL",
        .controls = {
            vlm::list("CAT:ARTNOM",
                { { "Proveedor", "CON:CONRAZ", "@s60", 30 }, { "Lin", "CAT:LINCOD", "@s3", 4 },
                    { "A r t i c u l o", "ART:ARTNOM", "@s50", 30 }, { "Unidad", "UNI:UNDABR", "@s10", 8 },
                    { "C O M P R A\nSoles", "CAT:PRESOL", "@n-14.3", 14 },
                    { "Dolares", "CAT:PREDOL", WholeAmountPicture, 15 }, { "Fecha", "CAT:FECHA", "@d06b", 9 },
                    { "V E N T A\nSoles", "EQU:PRECIO", WholeAmountPicture, 15 },
                    { "Fecha", "EQU:FECHA", "@d06b", 9 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            sheet({ tab("Articulo", {}), tab("Linea", { button("Lineas").named(PickLine) }),
                      tab("Proveedor", { button("Proveedores").named(PickSupplier) }),
                      tab("Unidad", { button("Unidades").named(PickUnit) }) })
                .named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::purchases
