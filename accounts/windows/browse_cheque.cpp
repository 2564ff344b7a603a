/*
 * Browses the issued cheques through a sheet of six tabs, each with its own sort. The bank and
 * provider tabs range the list on the codes held in banks.rec and contacts.rec. Those buffers have
 * two sources: the row lookups that supply the names shown in the list, and the pick buttons on
 * the two tabs. The follower runs after every window refresh to keep them in step with the
 * highlighted cheque.
 */
#include "accounts/windows/browse_cheque.h"

#include <QPushButton>
#include <QTabWidget>

#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "masters/contact_rules.h"
#include "shell/support/selected_tab_mark.h"

namespace vlm::accounts {

BROWSECHEQUE::BROWSECHEQUE()
    : BrowseProcedure("BROWSECHEQUE", layout())
{
    setRights("BrowseCheque", "Access|Agregar|Cambiar|Eliminar");
    useFile(cheques);
    useFile(banks);
    useFile(contacts);
    // The three date tabs differ only in their key, so they share this sort.
    const auto byDate = [](const char* key) {
        return BrowseSort { .key = key, .locator = LocatorKind::Incremental, .scrollStops = true };
    };
    // Sorts and tabs pair up by position: the first sort serves "Banco Moneda Cheque" and the
    // sixth "Proveedor". The Sort enum counts the same order from 1, so a sort added or moved here
    // must move in layout() and in the enum too. A new cheque starts from a cleared record, so
    // nothing of the highlighted one carries over.
    addList({ .list = List,
        .file = BrowseFile::of(cheques),
        .lookups = { BrowseLookup::byFields(banks, "KeyCodBan", { "CODBAN" }),
            BrowseLookup::byFields(contacts, "Contac01", { "CONCOD" }) },
        .sorts = { { .key = "KeyBanco_Moneda_Cheque",
                       .locator = LocatorKind::Incremental,
                       .range = rangeOn(banks.rec.CODBAN),
                       .scrollStops = true },
            { .key = "KeyCheque", .locator = LocatorKind::Incremental }, byDate("KeyEmitido"), byDate("KeyDiferido"),
            byDate("KeyCobrado"), { .key = "KeyConCod", .range = rangeOn(contacts.rec.CONCOD), .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .form = "UPDATECHEQUE",
        .primeInsert = [this] { cheques.clear(); } });
    setCloseButton(Close);
    // The pick list leaves the bank or provider it last highlighted in this window's buffer, whatever it
    // answers, and the tab lists that one's cheques.
    connect(control<QPushButton>(PickBank), &QPushButton::clicked, this,
        [this] { pickRange("BROWSEBANCO", banks, RangePick::EvenCancelled); });
    connect(control<QPushButton>(PickProvider), &QPushButton::clicked, this,
        [this] { pickRange("SELECTCONTACTO", contacts, RangePick::EvenCancelled); });
    markSelectedTab(*control<QTabWidget>(Sheet), true);
    follower_.watch();
}

// The contact pick lists opened from here and from the cheque form offer providers only.
void BROWSECHEQUE::setUp()
{
    // The global is shared with other windows, so it is set when this one starts and replaces
    // whatever kind was left there.
    Gd_Tipo_Contacto = std::string(masters::KindProvider);
}

// The base refresh goes first because follow() works from the highlighted row, which that refresh
// may change.
void BROWSECHEQUE::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    follower_.follow();
}

WindowLayout BROWSECHEQUE::layout()
{
    // BAN:NOMBRE and CON:CONRAZ are not cheque fields: the lookups on CODBAN and CONCOD fill them,
    // and without those lookups the two columns would have no source. Each pick button sits inside
    // the tab whose range it sets.
    return { .kind = WindowKind::Child,
        .title = "CONSULTA DE CHEQUES",
        .controls = {
            vlm::list("CHE:EMITIDO",
                { { "Emitido", "CHE:EMITIDO", "@d06b", 8 }, { "Dia", "CHE:DIAEMITIDO", "@s10", 6 },
                    { "Banco", "BAN:NOMBRE", "@s40", 9 }, { "Tipo", "CHE:TIPO", "@s10", 6 },
                    { "M", "CHE:MONCOD", "@s2", 2 }, { "Cheque", "CHE:CHEQUE", "@p######p", 6 },
                    { "Monto", "CHE:MONTO", WholeAmountPicture, 15 }, { "Proveedor", "CON:CONRAZ", "@s80", 10 },
                    { "Concepto", "CHE:CONCEPTO", "@s80", 10 }, { "Diferido", "CHE:DIFERIDO", "@d06b", 8 },
                    { "Dia", "CHE:DIADIFERIDO", "@s10", 6 }, { "Cobrado", "CHE:COBRADO", "@d06b", 8 },
                    { "Dia", "CHE:DIACOBRADO", "@s10", 6 }, { "Estado", "CHE:ESTADO", "@s10", 7 },
                    { "Observacion", "CHE:OBSERVACION", "@s80", 8 } })
                .named(List)
                .inNarrowFont(),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            sheet({ tab("Banco Moneda Cheque", { button("Bancos").named(PickBank) }), tab("Cheque", {}),
                      tab("Emitido", {}), tab("Diferido", {}), tab("Cobrado", {}),
                      tab("Proveedor", { button("Proveedores").named(PickProvider) }) })
                .named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::accounts
