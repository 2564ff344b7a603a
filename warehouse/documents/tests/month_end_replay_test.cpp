#include "stock_fixture.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_invariants.h"

#include <cctype>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vlm::test {
namespace {

using namespace codes;
using warehouses::Costing;

// Purchases on the first of March, April and May and an issue in June, the month ends written by a
// rebuild: the eve of each month the pair moves in is kept, February (before any line) to May, and the
// end of each, March to June.
class MonthEndReplay : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        march = add(document("INGRESO", Compra, Costing, 1), 10, 50);
        april = add(document("INGRESO", Compra, Costing, 32), 10, 70);
        may = add(document("INGRESO", Compra, Costing, 62), 10, 90);
        june = add(document("SALIDA", Otra, Costing, 93), 5, 0);
        addOtherPairs();
        files.close();
        const auto rebuilt = warehouse::rebuildBalances(Day1 + 200, testCodes());
        ASSERT_TRUE(rebuilt.done()) << rebuilt.failure;
        ASSERT_TRUE(files.open());
        ASSERT_EQ(keptMonths(), (std::vector<Long> { 202402, 202403, 202404, 202405, 202406 }));
    }
    virtual void addOtherPairs() { }

public:
    std::vector<Long> keptMonths()
    {
        std::vector<Long> months;
        files.krm.set();
        while (files.krm.next())
            if (files.krm.rec.ALMCOD == Costing && files.krm.rec.ARTCOD == Article)
                months.push_back(files.krm.rec.MES);
        return months;
    }
    Long nromovOf(std::int64_t lineRecord)
    {
        EXPECT_TRUE(warehouse::reread(files.det, lineRecord));
        return files.det.rec.NROMOV;
    }

    std::int64_t march = 0, april = 0, may = 0, june = 0;
};

struct MonthEndCase {
    const char* name;
    void (*step)(MonthEndReplay&);
    Expected expected;
    std::vector<Long> kept; // the months kept after the step
};

const MonthEndCase monthEndCases[] = {
    { "the April purchase changed", [](MonthEndReplay& f) { EXPECT_TRUE(f.change(f.april, 10, 110).done()); },
        { 30, 5, 25, 8.33, 208.25 }, { 202402, 202403, 202404, 202405, 202406 } },
    // April's month end is no longer May's eve but still the end of a month the pair moves in.
    { "the May purchase deleted, the April month end replayed from no longer a month's eve",
        [](MonthEndReplay& f) { EXPECT_TRUE(f.remove(f.may).done()); }, { 20, 5, 15, 6, 90 },
        { 202402, 202403, 202404, 202405, 202406 } },
    { "the issue moved back into March",
        [](MonthEndReplay& f) {
            EXPECT_TRUE(
                f.changeHeader(f.nromovOf(f.june), [](CabMov& h) { h.FECHA = MonthEndReplay::Day1 + 14; }).done());
        },
        { 30, 5, 25, 7.4, 185 }, { 202402, 202403, 202404, 202405 } },
    { "the April purchase moved to July, the last month now",
        [](MonthEndReplay& f) {
            EXPECT_TRUE(
                f.changeHeader(f.nromovOf(f.april), [](CabMov& h) { h.FECHA = MonthEndReplay::Day1 + 130; }).done());
        },
        { 30, 5, 25, 7, 175 }, { 202402, 202403, 202404, 202405, 202406, 202407 } },
    { "a later June issue with two lines of the article among other articles' lines, then the June issue changed",
        [](MonthEndReplay& f) {
            const Long issue = f.document("SALIDA", Otra, Costing, 100);
            f.add(issue, 4, 0, 1, MonthEndReplay::Article - 1);
            f.add(issue, 2, 0);
            f.add(issue, 6, 0, 1, MonthEndReplay::Article + 1);
            f.add(issue, 1, 0);
            f.add(issue, 3, 0, 1, MonthEndReplay::Article + 2);
            EXPECT_TRUE(f.change(f.june, 4, 0).done());
        },
        { 30, 7, 23, 7, 161 }, { 202402, 202403, 202404, 202405, 202406 } },
    { "a back-dated issue in April", [](MonthEndReplay& f) { f.add(f.document("SALIDA", Otra, Costing, 40), 4, 0); },
        { 30, 9, 21, 7.15, 150.15 }, { 202402, 202403, 202404, 202405, 202406 } },
    { "the March purchase annulled",
        [](MonthEndReplay& f) {
            EXPECT_TRUE(warehouse::annul(f.files, f.nromovOf(f.march), MonthEndReplay::Day1 + 100).done());
        },
        { 20, 5, 15, 8, 120 }, { 202403, 202404, 202405, 202406 } },
    { "month ends an older version never kept, then the April purchase changed",
        [](MonthEndReplay& f) {
            f.files.krm.close();
            {
                File<KrdexMes> emptying;
                ASSERT_TRUE(emptying.open(OpenMode::Exclusive));
                ASSERT_TRUE(emptying.empty());
            }
            ASSERT_TRUE(f.files.krm.open());
            EXPECT_TRUE(f.change(f.april, 10, 110).done());
        },
        { 30, 5, 25, 8.33, 208.25 }, { 202402, 202403, 202404, 202405, 202406 } },
};

class MonthEndTest : public MonthEndReplay, public ::testing::WithParamInterface<MonthEndCase> { };

// Each change replays the pair on from the month end before its date, and leaves the balance and every
// month end kept as the full replay of the movements gives them.
TEST_P(MonthEndTest, AChangeLeavesTheBalanceAndTheMonthEndsOfTheFullReplay)
{
    const MonthEndCase& c = GetParam();
    c.step(*this);
    if (HasFatalFailure())
        return;
    const KrdexRes b = balance();
    const Expected& e = c.expected;
    EXPECT_DOUBLE_EQ(b.TOTING, e.toting);
    EXPECT_DOUBLE_EQ(b.TOTSAL, e.totsal);
    EXPECT_DOUBLE_EQ(b.SALACT, e.salact);
    EXPECT_DOUBLE_EQ(b.COSPRO, e.cospro);
    EXPECT_DOUBLE_EQ(b.TOTVAL, e.totval);
    EXPECT_EQ(keptMonths(), c.kept);
    const auto problems = stockInvariantProblems(testCodes());
    for (const auto& p : problems)
        ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MonthEndTest, ::testing::ValuesIn(monthEndCases), [](const ::testing::TestParamInfo<MonthEndCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// The same months for pairs on either side of the one changed in the month ends' order: an article
// before and after it in its warehouse, and the same article in a later warehouse.
class MonthEndsOfOtherPairs : public MonthEndReplay {
protected:
    void addOtherPairs() override
    {
        for (const auto& [warehouse, article] : otherPairs) {
            add(document("INGRESO", Compra, warehouse, 1), 10, 50, 1, article);
            add(document("INGRESO", Compra, warehouse, 32), 10, 70, 1, article);
            add(document("INGRESO", Compra, warehouse, 62), 10, 90, 1, article);
            add(document("SALIDA", Otra, warehouse, 93), 5, 0, 1, article);
        }
    }

public:
    using Row = std::tuple<Long, Long, Long, Long, Real, Real, Real, Real, Real>;
    std::map<std::pair<Long, Long>, std::vector<Row>> otherPairsMonthEnds()
    {
        std::map<std::pair<Long, Long>, std::vector<Row>> rows;
        files.krm.set();
        while (files.krm.next()) {
            const KrdexMes& r = files.krm.rec;
            if (r.ALMCOD != Costing || r.ARTCOD != Article)
                rows[{ r.ALMCOD, r.ARTCOD }].emplace_back(
                    r.ALMCOD, r.ARTCOD, r.MES, r.LINEAS, r.TOTING, r.TOTSAL, r.SALACT, r.COSPRO, r.TOTVAL);
        }
        return rows;
    }

    static constexpr std::pair<Long, Long> otherPairs[]
        = { { Costing, Article - 1 }, { Costing, Article + 1 }, { warehouses::NotCosting, Article } };
};

struct OtherPairsCase {
    const char* name;
    void (*step)(MonthEndReplay&);
};

class OtherPairsTest : public MonthEndsOfOtherPairs, public ::testing::WithParamInterface<OtherPairsCase> { };

// A pair's replay reads and rewrites its own month ends only: every other pair keeps each of its own.
TEST_P(OtherPairsTest, AReplayOfOnePairLeavesTheMonthEndsOfEveryOtherPair)
{
    const auto before = otherPairsMonthEnds();
    ASSERT_EQ(before.size(), std::size(otherPairs));
    for (const auto& [pair, rows] : before)
        EXPECT_EQ(rows.size(), 5u) << pair.first << "/" << pair.second;
    GetParam().step(*this);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(otherPairsMonthEnds(), before);
    const auto problems = stockInvariantProblems(testCodes());
    for (const auto& p : problems)
        ADD_FAILURE() << p;
}

const OtherPairsCase otherPairsCases[] = {
    { "whole", [](MonthEndReplay& f) { EXPECT_TRUE(f.change(f.march, 10, 60).done()); } },
    { "from_a_month", [](MonthEndReplay& f) { EXPECT_TRUE(f.change(f.may, 10, 110).done()); } },
    { "a_header_moved_later",
        [](MonthEndReplay& f) {
            EXPECT_TRUE(
                f.changeHeader(f.nromovOf(f.march), [](CabMov& h) { h.FECHA = MonthEndReplay::Day1 + 120; }).done());
        } },
};

INSTANTIATE_TEST_SUITE_P(Replays, OtherPairsTest, ::testing::ValuesIn(otherPairsCases),
    [](const ::testing::TestParamInfo<OtherPairsCase>& info) { return std::string(info.param.name); });

// Every stored month end, in the file's order.
std::vector<MonthEndsOfOtherPairs::Row> everyMonthEnd(File<KrdexMes>& krm)
{
    std::vector<MonthEndsOfOtherPairs::Row> rows;
    krm.set("KrdexM01");
    while (krm.next()) {
        const KrdexMes& r = krm.rec;
        rows.emplace_back(r.ALMCOD, r.ARTCOD, r.MES, r.LINEAS, r.TOTING, r.TOTSAL, r.SALACT, r.COSPRO, r.TOTVAL);
    }
    return rows;
}

// Hands a stored month end to `how`, or adds it with figures no replay gives when none is stored.
void spoilMonthEnd(File<KrdexMes>& krm, Long warehouse, Long article, Long month, void (*how)(File<KrdexMes>&))
{
    krm.clear();
    krm.rec.ALMCOD = warehouse;
    krm.rec.ARTCOD = article;
    krm.rec.MES = month;
    if (krm.get("KrdexM01").isOk()) {
        how(krm);
        return;
    }
    krm.clear();
    krm.rec.ALMCOD = warehouse;
    krm.rec.ARTCOD = article;
    krm.rec.MES = month;
    krm.rec.LINEAS = 3;
    krm.rec.SALACT = -7.5;
    ASSERT_TRUE(krm.add());
}

// A store whose month ends a rebuild is to mend: one with a wrong stock, two missing, and three no
// replay keeps (before a pair's first movement, after its last, of a pair that never moved).
class SpoiledMonthEnds : public MonthEndsOfOtherPairs {
protected:
    void SetUp() override
    {
        MonthEndsOfOtherPairs::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        rebuilt = everyMonthEnd(files.krm);
        ASSERT_EQ(rebuilt.size(), 20u);
        const auto wrongStock = [](File<KrdexMes>& krm) {
            krm.rec.SALACT += 1;
            ASSERT_TRUE(krm.put());
        };
        const auto takenAway = [](File<KrdexMes>& krm) { ASSERT_TRUE(krm.remove()); };
        spoilMonthEnd(files.krm, Costing, Article, 202403, wrongStock);
        spoilMonthEnd(files.krm, Costing, Article + 1, 202404, takenAway);
        spoilMonthEnd(files.krm, Costing, Article + 1, 202405, takenAway);
        spoilMonthEnd(files.krm, Costing, Article - 1, 202312, takenAway);
        spoilMonthEnd(files.krm, Costing, Article, 202407, takenAway);
        spoilMonthEnd(files.krm, warehouses::NotCosting, Article + 5, 202403, takenAway);
        ASSERT_FALSE(HasFatalFailure());
        spoiled = everyMonthEnd(files.krm);
        ASSERT_NE(spoiled, rebuilt);
    }

    std::vector<Row> rebuilt, spoiled;
};

struct BatchCase {
    const char* name;
    std::size_t heldAtMost;
};

class RebuildInBatchesTest : public SpoiledMonthEnds, public ::testing::WithParamInterface<BatchCase> { };

// A rebuild writes the month ends a batch at a time as its replay keeps them: whatever the batch, the
// stored month ends come out those of one whole replay.
TEST_P(RebuildInBatchesTest, LeavesTheMonthEndsOfOneWholeReplay)
{
    warehouse::RebuildPlan plan;
    plan.monthEndsHeldAtMost = GetParam().heldAtMost;
    ASSERT_TRUE(
        warehouse::planRebuild(files.cab, files.det, files.alm, testCodes(), Day1 + 200, plan, nullptr, &files.krm));
    ASSERT_TRUE(warehouse::storeEveryMonthEnd(files.krm, plan.monthEnds));
    EXPECT_EQ(everyMonthEnd(files.krm), rebuilt);
}

// Stopped after it has written month ends, one at a time, a rebuild leaves them as they were.
TEST_F(SpoiledMonthEnds, ARebuildStoppedMidwayLeavesTheMonthEndsAsTheyWere)
{
    files.close();
    int headers = 0;
    PassProgress progress([&](std::string_view, int, int) { return ++headers < 10; });
    const auto stopped = warehouse::rebuildBalances(Day1 + 200, testCodes(), &progress, 1);
    EXPECT_EQ(stopped.failure, warehouse::RebuildStopped);
    EXPECT_EQ(headers, 10);
    ASSERT_TRUE(files.open());
    EXPECT_EQ(everyMonthEnd(files.krm), spoiled);
}

const BatchCase batchCases[]
    = { { "one_month_end_at_a_time", 1 }, { "three_at_a_time", 3 }, { "all_at_once", warehouse::MonthEndsHeldAtMost } };

INSTANTIATE_TEST_SUITE_P(Batches, RebuildInBatchesTest, ::testing::ValuesIn(batchCases),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vlm::test
