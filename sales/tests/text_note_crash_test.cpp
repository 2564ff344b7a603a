#include "dictionary/rounding.h"
#include "sales/documents/credit_note_account.h"
#include "sales/documents/first_print.h"
#include "sales/documents/note_amounts.h"
#include "sales/tests/support/credit_note_data.h"
#include "sales/tests/support/sale_print_data.h"
#include "warehouse/documents/tests/support/crash_harness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace vlm::test {
namespace {

constexpr StdDate FirstDay = toStdDate(2024, 1, 1);
constexpr Long Client = 5;
constexpr Long FirstLegalNumber = 1;
// The facturas of client 5 the notes correct, each with its receivable (movement number, factura number).
constexpr std::pair<Long, Long> Receivables[] = { { 900, 101 }, { 901, 102 }, { 902, 103 } };

// One step of random work on notes by text: a new note, the first print of one (its application), or the
// annulment of one (its reversal), each in its own transaction.
void noteStep(warehouse::StockFiles& stock, ledger::LedgerFiles& accounts, std::mt19937_64& random)
{
    const Long last = lastMovement(stock);
    const Long picked = last ? 1 + static_cast<Long>(random() % static_cast<std::uint64_t>(last)) : 0;
    switch (random() % 4) {
    case 0:
    case 1: {
        const Long factura = Receivables[random() % std::size(Receivables)].second;
        CabMov note = creditNote(last + 1, FirstDay + static_cast<Long>(random() % 30), Client, factura);
        note.BI = 1 + static_cast<double>(random() % 50000) / 100;
        note.BIOE = static_cast<double>(random() % 3000) / 100;
        note.PIGV = 18;
        sales::noteAmounts(note);
        stock.cab.rec = note;
        stock.cab.add();
        break;
    }
    case 2: {
        sales::CreditEffect applied;
        if (picked)
            sales::FirstPrint(stock, picked, sales::TextNotePrint, sales::creditNoteEffects(accounts, applied));
        break;
    }
    default:
        if (picked)
            sales::annulCreditNote(stock, accounts, picked, FirstDay + 40);
    }
}

[[noreturn]] void writeNotesUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    warehouse::StockFiles stock;
    stock.codes = testCodes();
    ledger::LedgerFiles accounts;
    if (!stock.open() || !accounts.open())
        std::_Exit(2);
    child.ready();
    std::mt19937_64 random(child.seed);
    for (;;)
        noteStep(stock, accounts, random);
}

// What the notes on file say each receivable has had taken off: the totals of the notes printed and not
// annulled that correct its factura, worked out apart from the ledger.
std::vector<std::string> appliedNoteProblems()
{
    std::map<Long, double> expected;
    File<CabMov> cab;
    if (!cab.open())
        return { "the headers cannot be read" };
    cab.set("CabMov01");
    while (cab.next())
        if (cab.rec.DOCCOD == "NC" && cab.rec.IMPRESO == "SI" && cab.rec.FLGANU != "SI")
            expected[cab.rec.REFNUM] += cab.rec.TOTAL;
    std::vector<std::string> problems;
    for (const auto& [nromov, factura] : Receivables) {
        const double paid = receivableOf(nromov).PAGOS;
        if (roundCents(paid) != roundCents(expected[factura]))
            problems.push_back("factura " + std::to_string(factura) + ": notes applied " + decimalText(paid, 2)
                + ", printed and standing " + decimalText(expected[factura], 2));
    }
    return problems;
}

TEST(TextNoteCrash, ReceivablesTakeEachStandingPrintedNoteOnceWhateverMomentTheWorkIsKilled)
{
    if (auto child = crashChild())
        writeNotesUntilKilled(*child);

    StockTestStore store;
    store.addWarehouses();
    addNumbering("NC", 1, FirstLegalNumber);
    for (const auto& [nromov, factura] : Receivables)
        addReceivable(nromov, Client, factura, 100000);
    CrashRounds rounds;
    rounds.rounds = 30;
    rounds.checks.push_back([] { return receivableProblems(); });
    rounds.checks.push_back(appliedNoteProblems);
    rounds.checks.push_back([] { return legalNumberProblems("NC", 1, FirstLegalNumber); });
    EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string> {});
    // The work reached the receivables: notes were applied, and not all of them taken back.
    double applied = 0;
    for (const auto& [nromov, factura] : Receivables)
        applied += receivableOf(nromov).PAGOS;
    EXPECT_GT(applied, 0);
}

} // namespace
} // namespace vlm::test
