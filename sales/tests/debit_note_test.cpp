#include "dictionary/records/document.h"
#include "sales/documents/debit_note.h"
#include "sales/tests/support/debit_note_data.h"
#include "shell/app/tools/document_tools.h"

#include <functional>
#include <memory>

namespace vlm::test {
namespace {

constexpr StdDate March5 = toStdDate(2024, 3, 5);
constexpr StdDate Annulled = toStdDate(2024, 3, 20);

// Debit notes of series 1, whose counter stands at 40, in a store of their own.
class DebitNoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store_ = std::make_unique<StockTestStore>();
        files.codes = testCodes();
        ASSERT_TRUE(files.open());
        ASSERT_TRUE(accounts.open());
        addNumbering("ND", 1, 40);
    }
    void TearDown() override
    {
        accounts.close();
        files.close();
        store_.reset();
    }

public:
    Long newNote(Real bi, Real bioe = 0, Real client = 57.9)
    {
        const Long nromov = ++last_;
        addHeader(files, debitNote(nromov, March5, bi, bioe, client));
        return nromov;
    }
    CabMov headerOf(Long nromov)
    {
        File<CabMov> cab;
        EXPECT_TRUE(cab.open());
        cab.rec.NROMOV = nromov;
        EXPECT_TRUE(cab.get("CabMov01"));
        return cab.rec;
    }
    void editHeader(Long nromov, const std::function<void(CabMov&)>& edit)
    {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec.NROMOV = nromov;
        ASSERT_TRUE(cab.get("CabMov01"));
        edit(cab.rec);
        ASSERT_TRUE(cab.put());
    }
    warehouse::PrintStart print(Long nromov) { return sales::debitNotePrintSteps(files, nromov); }
    void reopen(Long nromov)
    {
        const Long numbers[] = { nromov };
        ASSERT_EQ(tools::reopenDocuments(files.cab, numbers).written, 1);
    }
    // Reads the note as the list holds it before the user is asked, lets `meanwhile` act, then annuls.
    warehouse::ActionResult annul(Long nromov, const std::function<void()>& meanwhile = {})
    {
        File<CabMov> note;
        EXPECT_TRUE(note.open());
        note.rec.NROMOV = nromov;
        EXPECT_TRUE(note.get("CabMov01"));
        if (meanwhile)
            meanwhile();
        return sales::annulDebitNote(note, accounts, Annulled);
    }

    warehouse::StockFiles files;
    ledger::LedgerFiles accounts;

private:
    std::unique_ptr<StockTestStore> store_;
    Long last_ = 0;
};

TEST_F(DebitNoteTest, TheFirstPrintMakesTheNoteItsClientsReceivable)
{
    const Long note = newNote(100, 20);
    const warehouse::PrintStart start = print(note);
    ASSERT_TRUE(start.result.done()) << start.result.status.message << start.result.refusal;
    EXPECT_EQ(start.header.NUMERO, 40);
    EXPECT_EQ(counterOf("ND", 1), 41);

    const std::optional<CCtaCte> owed = accountOf(note);
    ASSERT_TRUE(owed);
    EXPECT_EQ(owed->TIPO, "VENTAS");
    EXPECT_EQ(owed->CONCOD, 57);
    EXPECT_EQ(owed->DOCCOD, "ND");
    EXPECT_EQ(owed->SERIE, 1);
    EXPECT_EQ(owed->NUMERO, 40); // the legal number taken, not the provisional one
    EXPECT_EQ(owed->MONCOD, "MN");
    EXPECT_EQ(owed->FECHA, March5);
    EXPECT_EQ(owed->FCHVEN, March5);
    EXPECT_DOUBLE_EQ(owed->DEUDA, 138);
    EXPECT_DOUBLE_EQ(owed->PAGOS, 0);
    EXPECT_DOUBLE_EQ(owed->SALDO, 138);
    EXPECT_EQ(owed->OBSERVACION, "FA 001-0000123");
    EXPECT_EQ(owed->PAGADO, "");
}

// A note opened again by the document tools and printed again: its one receivable follows it while
// nothing is paid on it, whatever client it names now; once something is paid the reprint is refused
// and leaves the note, its receivable, its payment and the counter as they were.
TEST_F(DebitNoteTest, AReprintRewritesTheReceivableInPlaceUntilSomethingIsPaid)
{
    struct Case {
        const char* name;
        Real paid;
        Real client;
        bool reprinted;
        Real deuda, saldo;
        Long concod;
    };
    const Case cases[] = {
        { "unpaid: rewritten with the new total", 0, 57.9, true, 59, 59, 57 },
        { "unpaid, another client since: the same receivable, rewritten", 0, 61, true, 59, 59, 61 },
        { "paid: refused", 20, 57.9, false, 138, 118, 57 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Long note = newNote(100, 20);
        ASSERT_TRUE(print(note).result.done());
        if (c.paid) {
            ASSERT_TRUE(pay(note, c.paid).done());
        }
        reopen(note);
        editHeader(note, [&c](CabMov& h) {
            h.BI = 50;
            h.BIOE = 0;
            h.CONCOD = c.client;
        });
        const Long counter = counterOf("ND", 1);

        const warehouse::PrintStart again = print(note);
        EXPECT_EQ(again.result.done(), c.reprinted);
        if (!c.reprinted) {
            EXPECT_EQ(again.result.refusal, sales::PaidReprintMessage);
            EXPECT_EQ(again.refusalTitle, "¡ E R R O R !");
        }
        EXPECT_EQ(headerOf(note).IMPRESO, c.reprinted ? "SI" : "NO");
        EXPECT_EQ(counterOf("ND", 1), counter);
        const std::optional<CCtaCte> owed = accountOf(note);
        ASSERT_TRUE(owed);
        EXPECT_DOUBLE_EQ(owed->DEUDA, c.deuda);
        EXPECT_DOUBLE_EQ(owed->SALDO, c.saldo);
        EXPECT_DOUBLE_EQ(owed->PAGOS, c.paid);
        EXPECT_EQ(owed->CONCOD, c.concod);
        EXPECT_EQ(paymentLinesOf(note).size(), c.paid ? 1u : 0u);
    }
}

// An annulled note was never owed: printing it is refused like printing a printed one, and no
// receivable appears.
TEST_F(DebitNoteTest, AnAnnulledNoteGetsNoReceivable)
{
    const Long note = newNote(100);
    ASSERT_TRUE(annul(note).done());
    const warehouse::PrintStart start = print(note);
    EXPECT_FALSE(start.result.done());
    EXPECT_FALSE(start.result.refusal.empty());
    EXPECT_FALSE(accountOf(note));
    EXPECT_EQ(counterOf("ND", 1), 40);
    EXPECT_EQ(headerOf(note).IMPRESO, "NO");
}

TEST_F(DebitNoteTest, AnnullingRemovesAnUnpaidReceivableWithTheMarksOrWritesNothing)
{
    struct Case {
        const char* name;
        std::function<void(DebitNoteTest&, Long)> prepare;
        std::function<void(DebitNoteTest&, Long)> meanwhile;
        bool annulled;
        bool receivableStays;
        const char* refusal;
    };
    const auto printed = [](DebitNoteTest& t, Long n) { ASSERT_TRUE(t.print(n).result.done()); };
    const Case cases[] = {
        { "printed and unpaid", printed, {}, true, false, "" },
        { "printed and paid",
            [printed](DebitNoteTest& t, Long n) {
                printed(t, n);
                ASSERT_TRUE(pay(n, 10).done());
            },
            {}, false, true, sales::PaidAnnulMessage },
        { "never printed", {}, {}, true, false, "" },
        { "changed by another station after it was read", printed,
            [](DebitNoteTest& t, Long n) { t.editHeader(n, [](CabMov& h) { h.VENCOD = 9; }); }, false, true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Long note = newNote(100, 20);
        if (c.prepare)
            c.prepare(*this, note);
        const bool hadReceivable = accountOf(note).has_value();
        const warehouse::ActionResult result
            = annul(note, c.meanwhile ? [&] { c.meanwhile(*this, note); } : std::function<void()> {});
        EXPECT_EQ(result.done(), c.annulled);
        EXPECT_EQ(result.refusal, c.refusal);
        const CabMov after = headerOf(note);
        EXPECT_EQ(after.FLGANU, c.annulled ? "SI" : "NO");
        EXPECT_EQ(after.FCHANU, c.annulled ? Annulled : 0);
        EXPECT_EQ(accountOf(note).has_value(), hadReceivable && c.receivableStays);
    }
    // The paid note's payment line was never touched.
    EXPECT_EQ(paymentLinesOf(2).size(), 1u);
}

// Only a note marked "NO" is annulled: an annulled one keeps its first date and its receivable, if it
// still has one; a blank mark is not "NO".
TEST_F(DebitNoteTest, ANoteNotMarkedNoIsLeftAsItIs)
{
    for (const char* mark : { "SI", "" }) {
        SCOPED_TRACE(mark);
        const Long note = newNote(100);
        ASSERT_TRUE(print(note).result.done());
        editHeader(note, [mark](CabMov& h) {
            h.FLGANU = mark;
            h.FCHANU = March5;
        });
        EXPECT_TRUE(annul(note).done());
        EXPECT_EQ(headerOf(note).FLGANU, mark);
        EXPECT_EQ(headerOf(note).FCHANU, March5);
        EXPECT_TRUE(accountOf(note));
    }
}

// The receivable the annulment removes is the note's own, found by its movement number: another
// document's account of the same client, type, series and number stays.
TEST_F(DebitNoteTest, AnnullingAnUnprintedNoteLeavesOtherAccountsAlone)
{
    const Long note = newNote(100);
    CCtaCte other = sales::debitNoteReceivable(headerOf(note));
    other.NROMOV = 900;
    {
        File<CCtaCte> ccc;
        ASSERT_TRUE(ccc.open());
        ccc.rec = other;
        ASSERT_TRUE(ccc.add());
    }
    ASSERT_TRUE(annul(note).done());
    EXPECT_TRUE(accountOf(900));
}

} // namespace
} // namespace vlm::test
