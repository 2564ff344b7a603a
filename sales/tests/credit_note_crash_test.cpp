#include "sales/documents/credit_note_account.h"
#include "sales/tests/support/boleta_test_data.h"
#include "sales/tests/support/credit_note_data.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/app/tools/document_tools.h"
#include "warehouse/documents/tests/support/crash_harness.h"
#include "warehouse/documents/tests/support/stock_invariants.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace vlm::test {
namespace {

constexpr StdDate FirstDay = toStdDate(2024, 1, 1);
constexpr Long Client = 5;
constexpr Long OtherClient = 6;
// The documents the notes correct: two receivables in soles, one in dollars, one never generated; the
// first is also a purchase from the same contact, and a receivable of the other client.
constexpr Long References[] = { 101, 102, 103, 104 };

// Random credit-note work: new notes with a few lines, prints, annulments, and notes opened again by
// the document tools, their reference, client or lines changed, and printed once more.
class RandomNoteWriter {
public:
    explicit RandomNoteWriter(std::uint64_t seed)
        : random_(seed)
    {
    }

    void step(sales::SaleFiles& files, ledger::LedgerFiles& accounts)
    {
        const unsigned what = random_() % 10;
        if (what < 2)
            newNote(files);
        else if (const Long note = pickNote(files); note == 0)
            return;
        else if (what == 2)
            addLine(files, note);
        else if (what < 5) {
            sales::CreditEffect applied;
            sales::FirstPrint(
                files.stock, note, sales::CreditNoteItemsPrint, sales::creditNoteEffects(accounts, applied));
        } else if (what < 7)
            sales::annulCreditNote(files.stock, accounts, note, FirstDay + 30);
        else {
            const Long numbers[] = { note };
            tools::reopenDocuments(files.stock.cab, numbers);
        }
    }

private:
    void newNote(sales::SaleFiles& files)
    {
        const Long nromov = lastMovement(files.stock) + 1;
        const Long refnum = References[random_() % std::size(References)];
        files.stock.cab.rec = creditNote(nromov, FirstDay + static_cast<int>(random_() % 20), Client, refnum);
        if (files.stock.cab.add())
            addLine(files, nromov);
    }
    void addLine(sales::SaleFiles& files, Long note)
    {
        files.stock.cab.rec.NROMOV = note;
        if (!files.stock.cab.get("CabMov01"))
            return;
        const Long article = sale::Articles[random_() % sale::Articles.size()];
        sales::addSaleLine(files, saleLine(files.stock.cab.rec, article, 1, 1, 1 + static_cast<Real>(random_() % 90)));
    }
    // What the header form writes on a note open to changes: another document corrected, or another client.
    void retarget(File<CabMov>& cab, Long note, bool reference)
    {
        cab.clear();
        cab.rec.NROMOV = note;
        if (!cab.get("CabMov01") || cab.rec.IMPRESO == "SI")
            return;
        if (reference)
            cab.rec.REFNUM = References[random_() % std::size(References)];
        else
            cab.rec.CONCOD = cab.rec.CONCOD == Client ? OtherClient : Client;
        cab.put();
    }
    Long pickNote(sales::SaleFiles& files)
    {
        const Long last = lastMovement(files.stock);
        File<CabMov>& walk = files.stock.walk;
        walk.clear();
        walk.rec.NROMOV = 1 + static_cast<Long>(random_() % static_cast<std::uint64_t>(std::max<Long>(last, 1)));
        return walk.get("CabMov01") && walk.rec.DOCCOD == "NC" ? walk.rec.NROMOV : 0;
    }

    std::mt19937_64 random_;
};

[[noreturn]] void writeNotesUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    sales::SaleFiles files;
    ledger::LedgerFiles accounts;
    files.stock.codes = testCodes();
    if (!files.open() || !accounts.open())
        std::_Exit(2);
    child.ready();
    RandomNoteWriter writer(child.seed);
    for (;;)
        writer.step(files, accounts);
}

TEST(CreditNoteCrash, ReceivablesFollowTheirNotesWhateverMomentTheWorkIsKilled)
{
    if (auto child = crashChild())
        writeNotesUntilKilled(*child);

    StockTestStore store;
    store.addWarehouses();
    {
        sales::SaleFiles files;
        files.stock.codes = testCodes();
        ASSERT_TRUE(files.open());
        addSaleUnits(files.equ);
        addNumbering("NC", 1, 1);
        // The purchase is written first: a lookup by contact and document meets it before the sale.
        addReceivable(899, Client, References[0], 500, "MN", "FA", 1, "COMPRAS");
        addReceivable(900, Client, References[0], 300);
        addReceivable(901, Client, References[1], 40);
        addReceivable(902, Client, References[2], 300, "ME");
        addReceivable(903, OtherClient, References[0], 200);
        files.close();
    }
    CrashRounds rounds;
    rounds.rounds = 30;
    rounds.checks.push_back([] { return receivableProblems(); });
    rounds.checks.push_back([] { return creditNoteProblems(); });
    rounds.checks.push_back([] { return stockInvariantProblems(testCodes()); });
    EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string> {});
}

} // namespace
} // namespace vlm::test
