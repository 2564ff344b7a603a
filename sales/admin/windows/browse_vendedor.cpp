/*
 * Shows the salesmen in five sort orders, with the zone's name looked up for each, and serves as a
 * pick list through its select button. The zone tab is ranged on the code in the zone file's
 * record buffer, which the zone pick button and the row follower work with.
 */
#include "sales/admin/windows/browse_vendedor.h"

#include <QPushButton>

namespace vlm::sales {

BROWSEVENDEDOR::BROWSEVENDEDOR()
    : BrowseProcedure("BROWSEVENDEDOR", layout())
{
    setRights("BrowseVendedor", "Access|Agregar|Cambiar|Eliminar");
    useFile(salesmen);
    useFile(zones);
    // KeyZonCod is the only sort given a range and the only one without a locator. Its range reads
    // zones.rec, the buffer of the same file that serves as the lookup.
    addList({ .list = List,
        .file = BrowseFile::of(salesmen),
        .lookups = { BrowseLookup::byFields(zones, "Zona01", { "ZONCOD" }) },
        .sorts = { { .key = "KeyVenNom", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyVenDNI", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyVenSex", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyZonCod", .range = rangeOn(zones.rec.ZONCOD), .scrollStops = true },
            { .key = "KeyVenCod", .locator = LocatorKind::Incremental, .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATEVENDEDOR" });
    setCloseButton(Close);
    // Hands over zones itself, since the range of KeyZonCod reads that file's buffer.
    connect(control<QPushButton>(PickZone), &QPushButton::clicked, this, [this] { pickRange("BROWSEZONA", zones); });
    follower_.watch();
}

// The follower comes after the base class, so that it works from the refreshed window.
void BROWSEVENDEDOR::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    follower_.follow();
}

// Five tabs in the order of the five sorts: Zona is fourth, as KeyZonCod and ByZone = 4 are.
WindowLayout BROWSEVENDEDOR::layout()
{
    return { .kind = WindowKind::Child,
        .title = "Consulta Vendedores",
        .controls = {
            vlm::list("VEN:VENNOM",
                { { "Cod", "VEN:VENCOD", "@p###p", 4 }, { "Vendedor", "VEN:VENNOM", "@s60", 35 },
                    { "S", "VEN:VENSEX", "@s1", 2 }, { "DNI", "VEN:VENDNI", "@s8", 9 },
                    { "Telefono", "VEN:VENTEL", "@s13", 12 }, { "Celular", "VEN:VENCEL", "@s13", 12 },
                    { "Zona", "ZON:ZONNOM", "@s40", 25 } })
                .named(List),
            button("&Seleccionar").named(Select),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            sheet({ tab("Nombre", {}), tab("DNI", {}), tab("Sexo", {}),
                      tab("Zona", { button("Zonas").named(PickZone) }), tab("Codigo", {}) })
                .named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::sales
