#include "masters/windows/browse_venclien.h"

#include <QPushButton>
#include <QTabWidget>

#include "dictionary/globals.h"
#include "masters/contact_rules.h"

namespace vlm::masters {

BROWSEVENCLIEN::BROWSEVENCLIEN()
    : BrowseProcedure("BROWSEVENCLIEN", layout())
{
    setRights("BrowseVenClien", "Access|Agregar|Cambiar|Eliminar");
    useFile(contacts);
    useFile(links);
    useFile(salesmen);
    const BrowseSort allLinks {
        .key = "KeyVendedor_Cliente", .locator = LocatorKind::Incremental, .scrollStops = true
    };
    addList({ .list = List,
        .file = BrowseFile::of(links),
        .lookups = { BrowseLookup::byFields(salesmen, "KeyVenCod", { "VENCOD" }),
            BrowseLookup::byFields(contacts, "Contac01", { "CONCOD" }) },
        .sorts = { allLinks,
            { .key = "KeyVenCod",
                .locator = LocatorKind::Incremental,
                .range = rangeOn(salesmen.rec.VENCOD),
                .scrollStops = true },
            { .key = "KeyConCod",
                .locator = LocatorKind::Incremental,
                .range = rangeOn(contacts.rec.CONCOD),
                .scrollStops = true },
            allLinks },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .form = "UPDATEVENCLIEN",
        .primeInsert = [this] { primeNewLink(); } });
    setCloseButton(Close);
    // The tab lists the links of the one chosen. A pick list closed without a choice hands nothing
    // back, since its record buffer is its own (D1): the tab stays on the salesman or client it had, not
    // on the one the pick list highlighted last.
    connect(control<QPushButton>(PickSalesman), &QPushButton::clicked, this,
        [this] { pickRange("BROWSEVENDEDOR", salesmen); });
    connect(control<QPushButton>(PickClient), &QPushButton::clicked, this,
        [this] { pickRange("SELECTCONTACTO", contacts); });
    follower_.watch();
}

// Whatever window opened before, the pick lists opened from here list clients.
void BROWSEVENCLIEN::setUp()
{
    Gd_Tipo_Contacto = std::string(KindClient);
}

void BROWSEVENCLIEN::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    follower_.follow();
}

void BROWSEVENCLIEN::primeNewLink()
{
    const int tab = browseList(0).sortOrder();
    const Long salesman = salesmen.rec.VENCOD;
    const Long client = contacts.rec.CONCOD;
    links.clear();
    if (tab == BySalesman)
        links.rec.VENCOD = salesman;
    else if (tab == ByClient)
        links.rec.CONCOD = client;
}

WindowLayout BROWSEVENCLIEN::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONSULTA VENDEDOR / CLIENTES",
        .controls = {
            vlm::list(
                "VNC:VENCOD", { { "Vendedor", "VEN:VENNOM", "@s60", 30 }, { "Clientes", "CON:CONRAZ", "@s60", 60 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            sheet({ tab("Vendedor Cliente", {}), tab("Vendedor", { button("Vendedor").named(PickSalesman) }),
                      tab("Cliente", { button("Cliente").named(PickClient) }) })
                .named(Sheet),
            button("Salir").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::masters
