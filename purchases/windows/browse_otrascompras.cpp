/*
 * Lists the other purchases from a chosen date on and opens their form to add, change or delete
 * one. setUp() starts the date at today and sets the globals for the transaction and contact type.
 * The date entry is bound to LD_FECHA, which both the filter and the bound of the list read.
 * Accepting a new date therefore only needs a forced refresh to show the right documents.
 */
#include "purchases/windows/browse_otrascompras.h"

#include "dictionary/globals.h"
#include "purchases/catalogue.h"
#include "purchases/other_purchases.h"
#include "purchases/windows/purchase_columns.h"

namespace vlm::purchases {

BROWSEOTRASCOMPRAS::BROWSEOTRASCOMPRAS()
    : BrowseProcedure("BROWSEOTRASCOMPRAS", layout())
{
    setRights("BrowseOtrasCompras", "Access|Agregar|Cambiar|Eliminar");
    useFile(cab);
    useFile(con);
    useFile(mon);
    useFile(tco);
    // The name must match the one used by the entry in layout(), which is how the typed date
    // reaches the member.
    bindings().addLocal("LD_FECHA", LD_FECHA);
    // The supplier lookup has its own function because the code comes from supplierCode() rather
    // than straight from a field of the same name, as the other two do. The bound limits how far
    // back the key is read, and the filter decides row by row.
    addList({ .list = Headers,
        .file = BrowseFile::of(cab),
        .lookups = {
            BrowseLookup::of(con, "Contac01", [this] { con.rec.CONCOD = supplierCode(cab.rec); }),
            BrowseLookup::byFields(tco, "KeyCodCom", { "CODCOM" }),
            BrowseLookup::byFields(mon, "Moneda01", { "MONCOD" }),
        },
        // Read no further back than the first date asked for, however many years lie behind it.
        .sorts = { { .key = "KeyFecha_Descendente",
            .locator = LocatorKind::Incremental,
            .filter = [this] { return listedOtherPurchase(cab.rec, LD_FECHA); },
            .bound = [this] { return FieldValue { std::int64_t { LD_FECHA } }; },
            .scrollStops = true } },
        .sheet = Sheet,
        .rulesRead = FieldNames { "CAB:FECHA", "CAB:TIPMOV", "CAB:TRACOD", "CAB:CONCOD" },
        .insert = AddHeader,
        .change = ChangeHeader,
        .remove = DeleteHeader,
        .form = "UPDATECABOTRAS_COMPRAS",
        .menu = { .insert = "&Agregar", .change = "&Cambiar", .remove = "&Eliminar" } });
    guard(controls().number(AddHeader), "Agregar");
    guard(controls().number(ChangeHeader), "Cambiar");
    guard(controls().number(DeleteHeader), "Eliminar");
    setCloseButton(Close);
    // The signal comes with the number of the control accepted, so it is checked before the list
    // is read again.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == FromDate) {
            setForceRefresh(true);
            refresh();
        }
    });
}

WindowLayout BROWSEOTRASCOMPRAS::layout()
{
    return { .kind = WindowKind::Child,
        .title = "INGRESO DE OTRAS COMPRAS",
        .controls = {
            prompt("DESDE FECHA :"),
            entry("LD_FECHA", "@d06b").named(FromDate),
            sheet({ tab("Fecha Descendente", {}) }).named(Sheet),
            list("CAB:FECHA", purchaseHeaderColumns()).named(Headers),
            button("Agregar").named(AddHeader),
            button("Cambiar").named(ChangeHeader),
            button("Eliminar").named(DeleteHeader),
            button("Salir").named(Close),
            button("Ayuda").named(Help),
        } };
}

// The contact pick list of the form starts on suppliers.
void BROWSEOTRASCOMPRAS::setUp()
{
    // The list opens on documents from today on; earlier ones appear once an earlier date is
    // typed.
    LD_FECHA = today();
    Gd_Tipo_Transaccion = "INGRESO";
    Gd_Tipo_Contacto = "PROVEEDOR";
}

} // namespace vlm::purchases
