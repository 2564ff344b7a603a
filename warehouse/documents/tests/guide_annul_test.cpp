#include "dictionary/engine/write_faults.h"
#include "stock_fixture.h"
#include "warehouse/documents/tests/support/stock_invariants.h"

namespace vlm::test {
namespace {

using namespace codes;
using namespace warehouses;

constexpr Long Second = 8, Third = 9;

// A remission guide of three lines (articles 7, 8 and 9) out of the costing warehouse, after a stock-in
// that put 10 of each there. Guides are annulled from their list printed or billed, never twice.
class GuideAnnul : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        const Long in = document("INGRESO", Inventario, Costing);
        for (Long article : { Article, Second, Third })
            add(in, 10, 20, 1, article);
        guide = document("SALIDA", Otra, Costing, 2, 41, "GR");
        for (Long article : { Article, Second, Third })
            add(guide, 3, 6, 1, article);
    }

    warehouse::ActionResult annulGuide(StdDate day = Day1 + 5)
    {
        return warehouse::annul(files, guide, day, warehouse::HeaderLock::AnnulledOnly);
    }
    void edit(const std::function<void(CabMov&)>& change)
    {
        files.cab.rec = headerOf(guide);
        change(files.cab.rec);
        ASSERT_TRUE(files.cab.put());
    }
    void expectNoProblems()
    {
        const std::vector<std::string> problems = stockInvariantProblems(testCodes());
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    Long guide = 0;
};

// A printed guide billed by a factura gives back all its stock, also for an article whose balance record
// went missing there, and keeps its lines, totals and the factura's reference.
TEST_F(GuideAnnul, APrintedBilledGuideGivesItsStockBackAndKeepsItsReference)
{
    edit([](CabMov& h) {
        h.IMPRESO = "SI";
        h.REFCOD = "FA";
        h.REFSER = 1;
        h.REFNUM = 311;
    });
    files.kre.rec = balance(Costing, Second);
    ASSERT_TRUE(files.kre.remove());
    const CabMov before = headerOf(guide);

    const warehouse::ActionResult r = annulGuide();
    ASSERT_TRUE(r.done()) << r.status.message << r.refusal;
    const CabMov after = headerOf(guide);
    EXPECT_EQ(after.FLGANU, "SI");
    EXPECT_EQ(after.FCHANU, Day1 + 5);
    EXPECT_EQ(after.IMPRESO, "SI");
    EXPECT_EQ(after.REFCOD, "FA");
    EXPECT_EQ(after.REFSER, 1);
    EXPECT_EQ(after.REFNUM, 311);
    EXPECT_DOUBLE_EQ(after.TOTAL, before.TOTAL);
    EXPECT_EQ(warehouse::linesOf(files.det, guide).size(), 3u);
    for (Long article : { Article, Second, Third })
        EXPECT_DOUBLE_EQ(balance(Costing, article).SALACT, 10) << article;
    expectNoProblems();

    // A second annulment is refused and changes nothing.
    EXPECT_EQ(annulGuide(Day1 + 9).refusal, warehouse::AnnulledMessage);
    EXPECT_EQ(headerOf(guide).FCHANU, Day1 + 5);
    EXPECT_DOUBLE_EQ(balance(Costing, Article).SALACT, 10);
}

// Every write of the annulment fails in turn: neither the mark nor any balance moves.
TEST_F(GuideAnnul, AFailingWriteAtAnyStepLeavesTheGuideAsItWas)
{
    int failing = 1;
    for (;; ++failing) {
        failingWriteCountdown() = failing;
        const warehouse::ActionResult r = annulGuide();
        const bool reached = failingWriteCountdown() == 0;
        failingWriteCountdown() = 0;
        if (!reached) {
            EXPECT_TRUE(r.done()) << r.status.message << r.refusal;
            break;
        }
        SCOPED_TRACE("write " + std::to_string(failing));
        EXPECT_FALSE(r.done());
        EXPECT_FALSE(r.status.message.empty());
        const CabMov h = headerOf(guide);
        EXPECT_EQ(h.FLGANU, "NO");
        EXPECT_EQ(h.FCHANU, 0);
        for (Long article : { Article, Second, Third })
            EXPECT_DOUBLE_EQ(balance(Costing, article).SALACT, 7) << article;
    }
    EXPECT_GT(failing, 3) << "the mark and three balances are written";
    EXPECT_EQ(headerOf(guide).FLGANU, "SI");
    expectNoProblems();
}

} // namespace
} // namespace vlm::test
