/*
 * Shows the payable and receivable accounts to be reminded of in two lists of one window, each
 * with its totals in soles and dollars. The constructor registers the files, binds the totals to
 * their entries and declares both lists; remindedOf decides which rows they show. sumTotals works
 * the totals out through reminderTotals and a file handle of its own, walk_, on the first refresh,
 * on a forced one and on each resize after that.
 */
#include "accounts/windows/avisos_ctacte.h"

#include "accounts/account_totals.h"
#include "dictionary/whole_figures.h"
#include "shell/support/standard_warning.h"

namespace vlm::accounts {

namespace {

constexpr const char* Purchases = "COMPRAS";
constexpr const char* Sales = "VENTAS";

std::vector<ListColumn> columns(const char* party)
{
    return { { party, "CON:CONRAZ", "@s60", 16 }, { "Fecha", "CCC:FECHA", "@d06b", 9 },
        { "Dc", "CCC:DOCCOD", "@s2", 3 }, { "Ser", "CCC:SERIE", "@p###p", 4 },
        { "Numero", "CCC:NUMERO", "@p#######p", 8 }, { "M", "CCC:MONCOD", "@s2", 3 },
        { "Deuda", "CCC:DEUDA", WholeAmountPicture, 15 }, { "Pagos", "CCC:PAGOS", WholeAmountPicture, 15 },
        { "Saldo", "CCC:SALDO", WholeAmountPicture, 15 }, { "Vence", "CCC:FCHVEN", "@d06b", 10 } };
}

} // namespace

AVISOS_CTACTE::AVISOS_CTACTE()
    : BrowseProcedure("AVISOS_CTACTE", layout())
{
    setRights("Avisos_CtaCte", "Access");
    useFile(payables);
    useFile(receivables);
    useFile(suppliers);
    useFile(clients);
    useFile(walk_);
    bindings().addLocal("LD_PAGSOL", LD_PAGSOL);
    bindings().addLocal("LD_PAGDOL", LD_PAGDOL);
    bindings().addLocal("LD_COBSOL", LD_COBSOL);
    bindings().addLocal("LD_COBDOL", LD_COBDOL);
    // A missing contact leaves its name blank: a debt must not hide.
    const auto dueList = [](int list, File<CCtaCte>& accounts, File<Contacto>& contacts, const char* kind) {
        // The filter keeps a reference to the file and tests the record in its buffer, so it must
        // be given the same file that the list browses.
        return BrowseListDecl { .list = list,
            .file = BrowseFile::of(accounts),
            .lookups = { BrowseLookup::byFields(contacts, "Contac01", { "CONCOD" }) },
            .sorts
            = { { .key = "KeyFchVen", .filter = [&accounts, kind] { return remindedOf(accounts.rec, kind); } } } };
    };
    addList(dueList(Payables, payables, suppliers, Purchases));
    addList(dueList(Receivables, receivables, clients, Sales));
}

WindowLayout AVISOS_CTACTE::layout()
{
    // The name in use must be one bound with addLocal in the constructor, which ties the entry to
    // its variable.
    const auto total
        = [](const char* use, int name) { return entry(use, WholeAmountPicture).asReadOnly().named(name); };
    return { .kind = WindowKind::Child,
        .title = QStringLiteral("CUENTAS CORRIENTES"),
        .controls = {
            sheet({ tab("POR PAGAR", { vlm::list("CCC:FCHVEN", columns("Proveedor")).named(Payables) }) })
                .named(PayablesSheet),
            prompt("TOTAL EN S/."),
            total("LD_PAGSOL", PayablesSoles),
            sheet({ tab("POR COBRAR", { vlm::list("CCC:FCHVEN", columns("Cliente")).named(Receivables) }) })
                .named(ReceivablesSheet),
            prompt("TOTAL EN US$"),
            total("LD_PAGDOL", PayablesDollars),
            prompt("TOTAL EN S/."),
            total("LD_COBSOL", ReceivablesSoles),
            prompt("TOTAL EN US$"),
            total("LD_COBDOL", ReceivablesDollars),
        } };
}

// The totals follow the accounts when the lists are first filled and whenever the window is brought
// back or resized, not at every row the user moves to.
void AVISOS_CTACTE::refreshWindow()
{
    if (!summed_ || forceRefresh())
        sumTotals();
    BrowseProcedure::refreshWindow();
}

void AVISOS_CTACTE::resizeEvent(QResizeEvent* event)
{
    BrowseProcedure::resizeEvent(event);
    // A resize before the first refresh sums nothing, as refreshWindow will do it. Later ones
    // change the variables after the base class has run, so the entries are displayed again.
    if (summed_) {
        sumTotals();
        bindings().display();
    }
}

void AVISOS_CTACTE::sumTotals()
{
    // Set before reading, so that a failed read is not tried again by the next ordinary refresh.
    summed_ = true;
    const TotalsRead payable = reminderTotals(walk_, Purchases);
    // Sales are not read once purchases have failed; an empty result stands in, and the loop
    // reports the first failure.
    const TotalsRead receivable = payable.status ? reminderTotals(walk_, Sales) : TotalsRead {};
    for (const Status& s : { payable.status, receivable.status })
        if (!s) {
            STANDARDWARNING(35, "CCtaCte", {}, s);
            procedureReturn();
            return;
        }
    // Reached only when both reads succeeded, so the four totals change together or not at all.
    LD_PAGSOL = payable.totals.soles;
    LD_PAGDOL = payable.totals.dollars;
    LD_COBSOL = receivable.totals.soles;
    LD_COBDOL = receivable.totals.dollars;
}

} // namespace vlm::accounts
