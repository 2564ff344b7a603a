/*
 * Checks what the posting actions leave in the stored files. The table cases each run a few steps
 * through the fixture and compare one balance with the replay of its movements, worked out by
 * hand. The tests after it cover what surrounds a balance: header totals, the refusal of printed
 * and annulled documents, an action that meets a locked store, and an action undone by its
 * caller's transaction. The last three also check that lines, header and balance are left as they
 * were.
 */
#include "dictionary/engine/transaction.h"
#include "dictionary/rounding.h"
#include "dictionary/tests/support/refusal_wait.h"
#include "stock_fixture.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vlm::test {
namespace {

using namespace codes;
using warehouses::Blank;
using warehouses::Costing;
using warehouses::NotCosting;

// Steps on a fresh store, and the balance of the article in the warehouse they leave. Where the
// balance differs from what posting and reversing each line on its own would give, `why` says so.
struct PostingCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture; what they need comes in
    // through the fixture.
    void (*steps)(StockFixture&);
    // The balance read back, which need not be where the steps posted: the moved header posts to
    // Costing and is checked in NotCosting.
    Long warehouse;
    Expected expected;
    const char* why = "";
};

// Expected values read TOTING, TOTSAL, SALACT, COSPRO, TOTVAL. In the steps, add() takes the
// document, the quantity, the line total and, where given, the factor.
const PostingCase postingCases[] = {
    { "purchase into a new balance of a costing warehouse",
        [](StockFixture& f) { f.add(f.document("INGRESO", Compra, Costing), 10, 50); }, Costing, { 10, 0, 10, 5, 50 } },
    { "inventory adjustment into a new balance",
        [](StockFixture& f) { f.add(f.document("INGRESO", Inventario, Costing), 10, 50); }, Costing,
        { 10, 0, 10, 5, 50 } },
    { "stock-in under another transaction has no cost",
        [](StockFixture& f) { f.add(f.document("INGRESO", Otra, Costing), 10, 50); }, Costing, { 10, 0, 10, 0, 0 } },
    { "purchase into a warehouse marked NO has no cost",
        [](StockFixture& f) { f.add(f.document("INGRESO", Compra, NotCosting), 10, 50); }, NotCosting,
        { 10, 0, 10, 0, 0 } },
    { "purchase into an unmarked warehouse has no cost",
        [](StockFixture& f) { f.add(f.document("INGRESO", Compra, Blank), 10, 50); }, Blank, { 10, 0, 10, 0, 0 } },
    { "a second costed purchase averages",
        [](StockFixture& f) {
            // The values are pooled over the joint stock: (50 + 70) / 20 = 6.
            f.add(f.document("INGRESO", Compra, Costing), 10, 50);
            f.add(f.document("INGRESO", Compra, Costing, 2), 10, 70);
        },
        Costing, { 20, 0, 20, 6, 120 } },
    { "deleting that purchase gives the first one back",
        [](StockFixture& f) {
            f.add(f.document("INGRESO", Compra, Costing), 10, 50);
            // The balance is replayed without the deleted line, so the cost returns to 50 / 10 =
            // 5.
            EXPECT_TRUE(f.remove(f.add(f.document("INGRESO", Compra, Costing, 2), 10, 70)).done());
        },
        Costing, { 10, 0, 10, 5, 50 } },
    { "an uncosted stock-in is valued at the cost standing",
        [](StockFixture& f) {
            // The 999 is ignored because this transaction carries no cost: the stock grows to 20
            // and is valued at 20 * 5 = 100.
            f.add(f.document("INGRESO", Compra, Costing), 10, 50);
            f.add(f.document("INGRESO", Otra, Costing, 2), 10, 999);
        },
        Costing, { 20, 0, 20, 5, 100 } },
    { "a stock-out leaving -0.001 leaves none",
        [](StockFixture& f) {
            // 14.995 / 2.999 gives a cost of 5. The issue leaves -0.001, which is cleared to 0,
            // yet TOTSAL still shows the full 3.
            f.add(f.document("INGRESO", Compra, Costing), 2.999, 14.995);
            f.add(f.document("SALIDA", Otra, Costing, 2), 3, 0);
        },
        Costing, { 2.999, 3, 0, 5, 0 } },
    { "a stock-out leaving -0.002 keeps it, valued as a positive amount",
        [](StockFixture& f) {
            // One thousandth further than the case before: -0.002 * 5 = -0.01 is stored as 0.01.
            f.add(f.document("INGRESO", Compra, Costing), 2.998, 14.99);
            f.add(f.document("SALIDA", Otra, Costing, 2), 3, 0);
        },
        Costing, { 2.998, 3, -0.002, 5, 0.01 } },
    { "issued quantities keep their fractions",
        [](StockFixture& f) {
            // 10 - 3 - 1.75 = 5.25, worth 26.25 at cost 5.
            const Long out = f.document("SALIDA", Otra, Costing, 2);
            f.add(f.document("INGRESO", Compra, Costing), 10, 50);
            f.add(out, 3, 0);
            f.add(out, 1.75, 0);
        },
        Costing, { 10, 4.75, 5.25, 5, 26.25 }, "D12: issued 4.75, not 4" },
    { "deleting an issue takes exactly its quantity back",
        [](StockFixture& f) {
            const Long out = f.document("SALIDA", Otra, Costing, 2);
            f.add(f.document("INGRESO", Compra, Costing), 10, 50);
            f.add(out, 3, 0);
            EXPECT_TRUE(f.remove(f.add(out, 1.75, 0)).done());
        },
        Costing, { 10, 3, 7, 5, 35 }, "D12: back to 3, not 2" },
    { "a pair whose only movement is deleted keeps its record at zero with its cost",
        [](StockFixture& f) { EXPECT_TRUE(f.remove(f.add(f.document("INGRESO", Compra, Costing), 10, 50)).done()); },
        Costing, { 0, 0, 0, 5, 0 }, "D19: the reversal would divide by a stock of 0" },
    { "a purchase into a negative stock is costed at its own price",
        [](StockFixture& f) {
            // The stock stands at -2 when the last purchase arrives, so its cost is 80 / 10 = 8.
            // Pooling would add 80 to the positive value 10 of the negative stock and divide by 8,
            // giving 11.25.
            f.add(f.document("INGRESO", Compra, Costing), 1, 5);
            f.add(f.document("SALIDA", Otra, Costing, 2), 3, 0);
            f.add(f.document("INGRESO", Compra, Costing, 3), 10, 80);
        },
        Costing, { 11, 3, 8, 8, 64 }, "D19: posting on its own would give 11.25" },
    { "a back-dated purchase is replayed before the later issue",
        [](StockFixture& f) {
            // By date the purchase comes first: 10 at 5, less 5, leaves 25. In typing order the
            // issue would open the balance at -5 without value, and 50 / 5 would give 10.
            f.add(f.document("SALIDA", Otra, Costing, 10), 5, 0);
            f.add(f.document("INGRESO", Compra, Costing, 5), 10, 50);
        },
        Costing, { 10, 5, 5, 5, 25 }, "D19: posting in the order typed would give cost 10.00" },
    { "documents of one day follow their legal numbers, not the order typed",
        [](StockFixture& f) {
            // On the second day the issue has number 2 and the purchase number 3. The replay goes
            // 10 at 5, down to 5 worth 25, then (25 + 70) / 15 = 6.33, and 15 * 6.33 = 94.95. In
            // typing order the cost would be 6.
            f.add(f.document("INGRESO", Compra, Costing, 1), 10, 50);
            f.add(f.document("INGRESO", Compra, Costing, 2, 3), 10, 70);
            f.add(f.document("SALIDA", Otra, Costing, 2, 2), 5, 0);
        },
        Costing, { 20, 5, 15, 6.33, 94.95 }, "D19" },
    { "a line moved to another article leaves the first at zero",
        [](StockFixture& f) {
            // The final 8 is the article the line moves to. The first pair loses its only movement
            // but keeps its record and its cost of 5.
            EXPECT_TRUE(f.change(f.add(f.document("INGRESO", Compra, Costing), 10, 50), 10, 50, 8).done());
        },
        Costing, { 0, 0, 0, 5, 0 }, "D19" },
    { "an annulled guide gives its stock back",
        [](StockFixture& f) {
            f.add(f.document("INGRESO", Compra, Costing), 10, 50);
            const Long guide = f.document("SALIDA", Otra, Costing, 2, 0, "GR");
            f.add(guide, 4, 0);
            // The annulled guide drops out of the replay instead of coming back as a stock-in, so
            // TOTSAL returns to 0 and TOTING stays at 10.
            EXPECT_TRUE(warehouse::annul(f.files, guide, StockFixture::Day1 + 3).done());
        },
        Costing, { 10, 0, 10, 5, 50 }, "D19: no negative value from the annulment return" },
    { "a header moved to another warehouse takes its stock along",
        [](StockFixture& f) {
            const Long in = f.document("INGRESO", Compra, Costing);
            f.add(in, 10, 50);
            // The line is replayed under the new warehouse, which keeps no cost, so the quantity
            // arrives and the value of 50 does not.
            EXPECT_TRUE(f.changeHeader(in, [](CabMov& h) { h.ALMCOD = NotCosting; }).done());
        },
        NotCosting, { 10, 0, 10, 0, 0 }, "D19" },
    { "a costed line of factor 0 adds value without quantity",
        [](StockFixture& f) {
            // The second line moves 3 * 0 = 0 units but brings a value of 30: (50 + 30) / 10 = 8.
            f.add(f.document("INGRESO", Compra, Costing), 10, 50);
            f.add(f.document("INGRESO", Compra, Costing, 2), 3, 30, 0);
        },
        Costing, { 10, 0, 10, 8, 80 } },
    { "a costed line of factor 0 into a new balance gives no cost",
        [](StockFixture& f) { f.add(f.document("INGRESO", Compra, Costing), 3, 30, 0); }, Costing, { 0, 0, 0, 0, 0 },
        "D5" },
    { "a return into a new costed balance has no cost and no value",
        [](StockFixture& f) { f.add(f.document("INGRESO", Compra, Costing), -2, -10); }, Costing, { -2, 0, -2, 0, 0 },
        "D5: no stock to average over, as on a balance that exists" },
    { "a return into a stock at zero keeps the cost standing",
        [](StockFixture& f) {
            // The issue brings the stock to exactly 0. The return is neither a positive quantity
            // nor leaves a positive stock, so its price of 7 is not used: the cost stays 5 and -2
            // is valued at 10.
            f.add(f.document("INGRESO", Compra, Costing), 10, 50);
            f.add(f.document("SALIDA", Otra, Costing, 2), 10, 0);
            f.add(f.document("INGRESO", Compra, Costing, 3), -2, -14);
        },
        Costing, { 8, 10, -2, 5, 10 }, "D5" },
    { "a supplier's invoice is costed net of the IGV its prices include",
        [](StockFixture& f) { f.add(f.document("INGRESO", Compra, Costing, 1, 0, "FA"), 10, 118); }, Costing,
        { 10, 0, 10, 10, 100 }, "D19: the cost the rebuild gives" },
    { "a sales invoice carrying a stock-out moves nothing",
        [](StockFixture& f) {
            // The second document is both SALIDA and FA, the combination that does not count as a
            // movement, so the 4 units stay in stock.
            f.add(f.document("INGRESO", Compra, Costing), 10, 50);
            f.add(f.document("SALIDA", Venta, Costing, 2, 0, "FA"), 4, 40);
        },
        Costing, { 10, 0, 10, 5, 50 } },
    { "a document dated before 2001 moves nothing",
        [](StockFixture& f) {
            // The date is set back while the document has no lines, so its line of 10 never counts
            // and the later purchase opens the balance at 7 / 1 = 7.
            const Long old = f.document("INGRESO", Compra, Costing);
            EXPECT_TRUE(f.changeHeader(old, [](CabMov& h) { h.FECHA = toStdDate(2000, 12, 31); }).done());
            f.add(old, 10, 50);
            f.add(f.document("INGRESO", Compra, Costing, 2), 1, 7);
        },
        Costing, { 1, 0, 1, 7, 7 } },
};

class Posting : public StockFixture, public ::testing::WithParamInterface<PostingCase> { };

TEST_P(Posting, BalanceIsTheReplayOfThePairsMovements)
{
    const PostingCase& c = GetParam();
    SCOPED_TRACE(c.why);
    c.steps(*this);
    const KrdexRes b = balance(c.warehouse);
    // A missing record reads back with article 0. Without this check, a case expecting only zeros
    // would pass with no balance stored.
    EXPECT_EQ(b.ARTCOD, Article) << "no balance";
    EXPECT_DOUBLE_EQ(b.TOTING, c.expected.toting);
    EXPECT_DOUBLE_EQ(b.TOTSAL, c.expected.totsal);
    EXPECT_DOUBLE_EQ(b.SALACT, c.expected.salact);
    EXPECT_DOUBLE_EQ(b.COSPRO, c.expected.cospro);
    EXPECT_DOUBLE_EQ(b.TOTVAL, c.expected.totval);
}

// Test names may hold only letters, digits and underscores, so the index stands in for the
// sentence in name. A case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, Posting, ::testing::ValuesIn(postingCases),
    [](const auto& info) { return "case" + std::to_string(info.index); });

using Actions = StockFixture;

// Each action must take the old line amount out as it puts the new one in: 118 + 50 = 168, then
// 168 - 118 + 236 = 286, then 286 - 236 = 50.
TEST_F(Actions, LinesChangeTheHeaderTotalsOnceEach)
{
    const Long in = document("INGRESO", Compra, Costing);
    const auto first = add(in, 1, 118);
    add(in, 1, 50);
    EXPECT_DOUBLE_EQ(roundCents(headerOf(in).TOTAL), 168.00);
    ASSERT_TRUE(change(first, 2, 236).done());
    EXPECT_DOUBLE_EQ(roundCents(headerOf(in).TOTAL), 286.00);
    ASSERT_TRUE(remove(first).done());
    EXPECT_DOUBLE_EQ(roundCents(headerOf(in).TOTAL), 50.00);
}

TEST_F(Actions, LockedDocumentsRefuseEveryLineAndHeaderChange)
{
    struct Case {
        const char* mark;
        const char* message;
    };
    const Case cases[] = { { "IMPRESO", warehouse::PrintedMessage }, { "FLGANU", warehouse::AnnulledMessage } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        const Long doc = document("INGRESO", Compra, Costing);
        const auto record = add(doc, 10, 50);
        CabMov h = headerOf(doc);
        (std::string(c.mark) == "IMPRESO" ? h.IMPRESO : h.FLGANU) = "SI";
        // The mark is written straight to the header, not through an action, so nothing is
        // replayed and the line stays in the balance even under the annulled mark.
        files.cab.rec = h;
        ASSERT_TRUE(files.cab.put());
        // Read anew in each pass: both documents post to the same pair, so the second pass starts
        // from a higher stock.
        const KrdexRes before = balance();

        const DetMov more = line(h, Article, 1, 1);
        EXPECT_EQ(warehouse::addLine(files, more).refusal, c.message);
        EXPECT_EQ(change(record, 99, 99).refusal, c.message);
        EXPECT_EQ(remove(record).refusal, c.message);
        EXPECT_EQ(changeHeader(doc, [](CabMov& x) { x.ALMCOD = NotCosting; }).refusal, c.message);
        // Annulling is refused too, even for a document that is annulled already.
        EXPECT_EQ(warehouse::annul(files, doc, Day1).refusal, c.message);
        EXPECT_EQ(warehouse::linesOf(files.det, doc).size(), 1u);
        EXPECT_TRUE(warehouse::sameBalance(balance(), before));
        EXPECT_EQ(headerOf(doc).ALMCOD, Costing);
    }
}

// Another station holds the store in a transaction of its own for longer than an action waits.
TEST_F(Actions, AnActionThatCannotWriteLeavesNothingAndSaysWhy)
{
    const Long doc = document("INGRESO", Compra, Costing);
    const auto record = add(doc, 10, 50);
    const KrdexRes before = balance();
    const CabMov headerBefore = headerOf(doc);
    RefusalWait refused;

    std::mutex m;
    std::condition_variable cv;
    bool holding = false, release = false;
    std::thread otherStation([&] {
        File<KrdexRes> theirs;
        ASSERT_TRUE(theirs.open());
        // Only the balances are held, yet all five actions must fail as a whole, including their
        // line and header writes.
        Transaction tx({ &theirs });
        std::unique_lock lock(m);
        holding = true;
        cv.notify_all();
        // The wait gives up the mutex but not the transaction, which stays open until the thread's
        // function ends.
        cv.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock lock(m);
        // The actions may start only once the other transaction is open; earlier, one could get
        // through.
        cv.wait(lock, [&] { return holding; });
    }
    // The five run in the order written, all while the store is held.
    const warehouse::ActionResult results[] = {
        warehouse::addLine(files, line(headerBefore, Article, 1, 1)),
        change(record, 20, 100),
        remove(record),
        changeHeader(doc, [](CabMov& h) { h.ALMCOD = NotCosting; }),
        warehouse::annul(files, doc, Day1),
    };
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    // Joined before anything is read back, so that the other transaction is over by then.
    otherStation.join();

    for (const auto& r : results) {
        EXPECT_FALSE(r.done());
        // A lock shows up in status, not in refusal, which is for documents that may not be
        // changed.
        EXPECT_EQ(r.status.code, ErrorCode::FileLocked);
        EXPECT_FALSE(r.status.message.empty());
    }
    EXPECT_EQ(warehouse::linesOf(files.det, doc).size(), 1u);
    EXPECT_TRUE(warehouse::sameBalance(balance(), before));
    const CabMov after = headerOf(doc);
    EXPECT_TRUE(warehouse::sameTotals(after, headerBefore));
    EXPECT_EQ(after.ALMCOD, Costing);
    EXPECT_EQ(after.FLGANU, "NO");
}

// A caller adds its own writes (a last sale, a catalogue entry) around an action: a failure of its own
// takes the action's writes back too.
TEST_F(Actions, AnActionInsideTheCallersTransactionGoesBackWithIt)
{
    const Long doc = document("INGRESO", Compra, Costing);
    {
        // Covers the three files that the checks below read: header, lines and balances.
        Transaction outer({ &files.cab, &files.det, &files.kre });
        ASSERT_TRUE(outer.started());
        ASSERT_TRUE(warehouse::addLine(files, line(headerOf(doc), Article, 10, 5)).done());
        // The action has already reported success, and its writes must still go.
        outer.rollback();
    }
    EXPECT_TRUE(warehouse::linesOf(files.det, doc).empty());
    // Article 0 means that the pair has no record at all, not one set to zero.
    EXPECT_EQ(balance().ARTCOD, 0);
    EXPECT_DOUBLE_EQ(headerOf(doc).TOTAL, 0);
}

} // namespace
} // namespace vlm::test
