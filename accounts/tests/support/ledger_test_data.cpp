/*
 * Stores the sales and purchases that the ledger tests pay, has accounts generated from them, and
 * later compares those accounts with their payment lines. addLedgerMovements ends by calling
 * regenerateLedgerAccounts, which RandomPaymentWriter also calls after giving a movement a new
 * total. ledgerInvariantProblems only reads, through ledger files it opens itself.
 */
#include "accounts/tests/support/ledger_test_data.h"

#include "accounts/account_generation.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/rounding.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <map>
#include <sstream>

namespace vlm::test {

bool addLedgerMovements()
{
    File<TipoComp> tco;
    File<TipoVtas> tvt;
    File<CabMov> cab;
    if (!tco.open() || !tvt.open() || !cab.open())
        return false;
    tco.rec.CODCOM = CreditCondition;
    tco.rec.CTACTE = "SI";
    tco.rec.MAXDIA = 30;
    tvt.rec.CODVTA = CreditCondition;
    tvt.rec.CTACTE = "SI";
    tvt.rec.MAXDIA = 30;
    if (!tco.add() || !tvt.add())
        return false;
    for (Long n = 1; n <= LedgerAccounts; ++n) {
        // Even numbers are sales and odd ones purchases, shared among contacts 10 to 13, every
        // third in dollars: movement 6 is a sale to contact 12 in ME.
        const bool sale = n % 2 == 0;
        cab.rec = header(n, LedgerDay, sale ? "SALIDA" : "INGRESO", sale ? codes::Venta : codes::Compra, 1,
            sale ? "FA" : "FC", 100 + n);
        cab.rec.CONCOD = 10 + n % 4;
        cab.rec.CODCOM = cab.rec.CODVTA = CreditCondition;
        cab.rec.MONCOD = n % 3 == 0 ? "ME" : "MN";
        // Adds n % 7 cents to the product: movement 6 totals 224.70 + 0.06 = 224.76.
        cab.rec.TOTAL = n == 1 ? 0.30 : 37.45 * n + 0.01 * (n % 7);
        if (!cab.add())
            return false;
    }
    return regenerateLedgerAccounts().empty();
}

std::vector<std::string> regenerateLedgerAccounts()
{
    return accounts::generateAccounts(LedgerDay, LedgerDay, accounts::PayableDueBase::DocumentDate);
}

std::vector<std::string> ledgerInvariantProblems()
{
    std::vector<std::string> out;
    ledger::LedgerFiles files;
    if (Status s = files.open(); !s)
        return { "the ledger does not open: " + s.message };
    std::map<Long, double> paid;
    files.dcc.set();
    while (files.dcc.next())
        paid[files.dcc.rec.NROMOV] += files.dcc.rec.AMORTIZA;
    files.ccc.set();
    while (files.ccc.next()) {
        const CCtaCte& a = files.ccc.rec;
        const double lines = paid.count(a.NROMOV) ? paid[a.NROMOV] : 0;
        // An account met here takes its sum out of the map, so whatever is left after the walk
        // belongs to lines without an account.
        paid.erase(a.NROMOV);
        if (!sameAmount(a.PAGOS, lines) || !sameAmount(a.SALDO, a.DEUDA - a.PAGOS)) {
            std::ostringstream o;
            o << "account " << a.NROMOV << ": debt " << a.DEUDA << ", payments " << a.PAGOS << ", balance " << a.SALDO
              << ", its lines amortize " << lines;
            out.push_back(o.str());
        }
    }
    for (const auto& [nromov, amount] : paid)
        out.push_back("lines of " + std::to_string(nromov) + " without their account");
    return out;
}

} // namespace vlm::test
