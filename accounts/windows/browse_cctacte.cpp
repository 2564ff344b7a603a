/*
 * Shows one contact's current accounts, the payments of the highlighted account and the balances
 * added up in soles and dollars. Gd_Contacto drives it: the account list is ranged on that code
 * and the totals are read for it, while the payment list is ranged on the NROMOV held in ccc.
 * Typing or picking a contact sets the code and ends in readAgain(). The mode decides the kind of
 * account, kept in Gd_CtaCte; the variant decides rights, payment form, bank column and extra
 * buttons.
 */
#include "accounts/windows/browse_cctacte.h"

#include <QPushButton>

#include "accounts/account_totals.h"
#include "dictionary/globals.h"
#include "dictionary/rounding.h"
#include "dictionary/whole_figures.h"
#include "masters/contact_rules.h"

namespace vlm::accounts {

namespace {

constexpr std::string_view PayablesMode = "PAGAR";
constexpr std::string_view PayableKind = "COMPRAS";
constexpr std::string_view ReceivableKind = "VENTAS";

} // namespace

// The mode is compared as a String<10> both here and for payables_, so the title and the kind
// listed agree. It is independent of the variant: "PAGAR" with ReceivablesBrowse lists payables
// but keeps the collections' columns and buttons.
BROWSECCTACTE::BROWSECCTACTE(const std::string& mode, const AccountsBrowseVariant& variant)
    : BrowseProcedure(variant.procedure, layout(String<10>(mode) == PayablesMode, variant))
    , payables_(String<10>(mode) == PayablesMode)
{
    setRights(variant.rightName, variant.rightList);
    useFile(ccc);
    useFile(dcc);
    useFile(contacts);
    useFile(walk_);
    // Only the collections' payment list shows BAN:NOMBRE, so the payables window does without the
    // bank file.
    if (variant.collections)
        useFile(banks);
    // These names must match the ones the entries in layout() use, or the entries have no variable
    // to show.
    bindings().addLocal("Gd_Contacto", Gd_Contacto);
    bindings().addLocal("LD_CONTACTO", LD_CONTACTO);
    bindings().addLocal("LD_SALSOL", LD_SALSOL);
    bindings().addLocal("LD_SALDOL", LD_SALDOL);
    // The range fixes the contact but not the kind, so the filter drops accounts whose TIPO
    // differs from Gd_CtaCte. TIPO is not a column of the list, which is why rulesRead names it. A
    // new account is given the same TIPO; with another one it would be filtered out of this list.
    addList({ .list = Accounts,
        .file = BrowseFile::of(ccc),
        .sorts = { { .key = "KeyContacto_Vence",
            .locator = LocatorKind::Incremental,
            .range = rangeOn(Gd_Contacto),
            .filter = [this] { return ccc.rec.TIPO == Gd_CtaCte.view(); },
            .scrollStops = true } },
        .sheet = Sheet,
        .rulesRead = FieldNames { "CCC:TIPO" },
        .insert = AddAccount,
        .change = ChangeAccount,
        .remove = DeleteAccount,
        .form = "UPDATECCTACTE",
        .primeInsert = [this] { ccc.rec.TIPO = Gd_CtaCte; } });
    // Stays empty for payables; for collections each payment's CODBAN finds the bank whose name
    // fills the extra column.
    std::vector<BrowseLookup> bankNames;
    if (variant.collections)
        bankNames.push_back(BrowseLookup::byFields(banks, "KeyCodBan", { "CODBAN" }));
    // The range reads NROMOV from the accounts' own buffer, so the payments belong to whichever
    // account ccc holds. Anything that overwrites ccc.rec also changes which payments are listed.
    addList({ .list = Payments,
        .file = BrowseFile::of(dcc),
        .lookups = std::move(bankNames),
        .sorts = { { .key = "KeyNroMov", .range = rangeOn(ccc.rec.NROMOV) } },
        .insert = AddPayment,
        .change = ChangePayment,
        .remove = DeletePayment,
        .form = variant.paymentForm,
        .rows = 6,
        .holdsToolbar = true });
    setCloseButton(Close);
    connect(control<QPushButton>(ContactPick), &QPushButton::clicked, this, [this] { pickContact(); });
    // The signal carries a control number, which idOf() turns back into the enum name; only a new
    // contact code calls for another read.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == Contact)
            readAgain();
    });
}

namespace {

// The payments' columns; collections show the bank's name after the number.
std::vector<ListColumn> paymentColumns(bool collections)
{
    std::vector<ListColumn> columns { { "Fecha", "DCC:FECHA", "@d06b", 8 }, { "Comp.", "DCC:NROCJA", "@p######p", 7 },
        { "Dc", "DCC:DOCCOD", "@s2", 3 }, { "Numero", "DCC:NUMERO", "@s10", 10 } };
    if (collections)
        columns.push_back({ "Banco", "BAN:NOMBRE", "@s40", 16 });
    for (ListColumn c : std::vector<ListColumn> { { "M", "DCC:MONCOD", "@s2", 3 },
             { "Pago", "DCC:PAGO", WholeAmountPicture, 15 }, { "T.C.", "DCC:DOLAR", "@n6.3", 6 },
             { "Amortiza", "DCC:AMORTIZA", WholeAmountPicture, 15 }, { "Observacion", "DCC:OBSERVACION", "@s40", 20 } })
        columns.push_back(std::move(c));
    return columns;
}

// Approval and the statement after the account buttons, the settlement after the collection buttons.
std::vector<ControlDecl> receivablesButtons(bool collections, bool settlement)
{
    // layout() calls this twice, once for each place in the control order. Payables get nothing
    // from either call, so Approve, Print and Settle do not exist in that window and the base
    // class must not look them up.
    if (!collections)
        return {};
    if (settlement)
        return { button("Cancelacion Automatica")
                     .named(BROWSECCTACTE::Settle)
                     .guardedBy("Cancelacion")
                     .withTip("Para Agentes Retenedores / Modalidad Factoring") };
    return {
        button("Aprobado").named(BROWSECCTACTE::Approve).guardedBy("Aprobado").withTip("Aprobado para ser atendido"),
        button("Im&primir").named(BROWSECCTACTE::Print)
    };
}

} // namespace

// Static because the base constructor needs the result before any member of this class exists; for
// the same reason the kind arrives as a parameter and not from payables_.
WindowLayout BROWSECCTACTE::layout(bool payables, const AccountsBrowseVariant& variant)
{
    std::vector<ControlDecl> controls {
        prompt("CODIGO :"),
        button("...").named(ContactPick),
        entry("Gd_Contacto", "@p####p").named(Contact),
        prompt("NOMBRE :"),
        entry("CON:CONRAZ", "@s60").named(ContactName).asReadOnly(),
        prompt("TIPO :"),
        entry("LD_CONTACTO", "@s10").named(ContactWord).asReadOnly(),
        sheet({ tab("Fecha", {}) }).named(Sheet),
        vlm::list("CCC:FCHVEN",
            { { "Fecha", "CCC:FECHA", "@d06b", 8 }, { "# Mov", "CCC:NROMOV", "@p#######p", 8 },
                { "Dc", "CCC:DOCCOD", "@s2", 3 }, { "Ser", "CCC:SERIE", "@p###p", 4 },
                { "Numero", "CCC:NUMERO", "@p#######p", 8 }, { "M", "CCC:MONCOD", "@s2", 3 },
                { "Deuda", "CCC:DEUDA", WholeAmountPicture, 15 }, { "Pagos", "CCC:PAGOS", WholeAmountPicture, 15 },
                { "Saldo", "CCC:SALDO", WholeAmountPicture, 15 }, { "Vence", "CCC:FCHVEN", "@d06b", 8 },
                { "Observacion", "CCC:OBSERVACION", "@s40", 20 }, { "Pago", "CCC:PAGADO", "@s2", 3 },
                { "Fecha", "CCC:FECHAPAGO", "@d06b", 8 } })
            .named(Accounts)
            .inNarrowFont(),
        prompt("TOTAL EN S/."),
        entry("LD_SALSOL", WholeAmountPicture).named(SolesTotal).asReadOnly(),
        prompt("TOTAL EN US$"),
        entry("LD_SALDOL", WholeAmountPicture).named(DollarsTotal).asReadOnly(),
        button("Salir").named(Close).asCancel(),
        button("&Agregar").named(AddAccount).guardedBy("Agregar"),
        button("&Cambiar").named(ChangeAccount).guardedBy("Cambiar"),
        button("&Eliminar").named(DeleteAccount).guardedBy("Eliminar"),
    };
    for (ControlDecl& c : receivablesButtons(variant.collections, false))
        controls.push_back(std::move(c));
    for (ControlDecl& c : std::vector<ControlDecl> {
             button("Ayuda").named(Help),
             vlm::list("DCC:FECHA", paymentColumns(variant.collections)).named(Payments),
             button("&Agregar").named(AddPayment).guardedBy("Agrega Pago"),
             button("&Cambiar").named(ChangePayment).guardedBy("Cambia Pago"),
             button("&Eliminar").named(DeletePayment).guardedBy("Elimina Pago"),
         })
        controls.push_back(std::move(c));
    for (ControlDecl& c : receivablesButtons(variant.collections, true))
        controls.push_back(std::move(c));
    return { .kind = WindowKind::Child,
        .title = payables ? "CONSULTA DE CUENTAS POR PAGAR" : "CONSULTA DE CUENTAS POR COBRAR",
        .controls = std::move(controls) };
}

// The list opens empty until a contact is chosen; the contact pick lists and the account form offer
// and file the mode's kind.
void BROWSECCTACTE::setUp()
{
    Gd_Contacto = 0;
    // The filter, the priming of new accounts and the totals all read this global, so it has to be
    // set before the lists are first read.
    Gd_CtaCte = std::string(payables_ ? PayableKind : ReceivableKind);
    Gd_Tipo_Contacto = std::string(payables_ ? masters::KindProvider : masters::KindClient);
    // A copy for the read-only TIPO entry, taken once, so it does not follow later changes of the
    // global.
    LD_CONTACTO = Gd_Tipo_Contacto;
}

// A payment written by its form moves the account's payments and balance: when the highlighted account
// as stored differs from the row shown, both lists are read again, keeping their highlighted rows.
void BROWSECCTACTE::refreshWindow()
{
    // The check comes before the base refresh so that the forced read takes effect in this same
    // pass.
    if (highlightedAccountChanged())
        setForceRefresh(true);
    readContactAndTotals();
    BrowseProcedure::refreshWindow();
}

// List 0 is the accounts because the constructor adds them before the payments; swapping the two
// addList() calls would make this test the payments.
bool BROWSECCTACTE::anyAccountListed() const
{
    return !browseList(0).page().empty();
}

// Reads the highlighted account again through walk_, leaving ccc with the row as shown. If the row
// shows PAGOS 0 and SALDO 100 and a payment of 40 has since been stored as 40 and 60, the amounts
// differ and the answer is true.
bool BROWSECCTACTE::highlightedAccountChanged()
{
    // With no row listed, ccc.rec stands for no account and there is nothing to compare.
    if (browseList(0).page().empty())
        return false;
    walk_.clear();
    walk_.rec.NROMOV = ccc.rec.NROMOV;
    // An account that can no longer be fetched counts as changed, so its row does not stay on the
    // list unread.
    if (!walk_.get("KeyNroMov"))
        return true;
    const CCtaCte& stored = walk_.rec;
    return !sameAmount(stored.PAGOS, ccc.rec.PAGOS) || !sameAmount(stored.SALDO, ccc.rec.SALDO)
        || !sameAmount(stored.DEUDA, ccc.rec.DEUDA);
}

// The contact's name and what its accounts owe are read from the stored records at every refresh, so
// that what a form or another station wrote shows in them.
void BROWSECCTACTE::readContactAndTotals()
{
    // Code 0 means no contact and is not looked up. After a failed lookup the buffer is cleared
    // again, so the name goes blank and the unfound code does not remain in the record.
    contacts.clear();
    contacts.rec.CONCOD = Gd_Contacto;
    if (Gd_Contacto == 0 || !contacts.get("Contac01"))
        contacts.clear();
    // This reuses walk_, so the account that highlightedAccountChanged() fetched must not be
    // relied on afterwards.
    const TotalsRead read = contactTotals(walk_, Gd_Contacto, Gd_CtaCte.view());
    LD_SALSOL = read.totals.soles;
    LD_SALDOL = read.totals.dollars;
}

// The code changes only when the call completed and its answer holds a contact. A cancelled pick
// keeps the current contact, yet the lists and totals are still read again.
void BROWSECCTACTE::pickContact()
{
    const CallAnswer answer = call("SELECTCONTACTO", { Request::Select, contacts.rec });
    if (const Contacto* chosen = answer.recordAs<Contacto>(); chosen && answer.completed())
        Gd_Contacto = chosen->CONCOD;
    readAgain();
}

// The flag goes up before refresh() so that this refresh reads the lists even if no row seems to
// have changed.
void BROWSECCTACTE::readAgain()
{
    setForceRefresh(true);
    refresh();
}

} // namespace vlm::accounts
