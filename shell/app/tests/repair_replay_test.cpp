#include "dictionary/records/articulo.h"
#include "shell/app/tests/repair_writers.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_model.h"
#include "warehouse/queries/tests/random_store.h"

#include <gtest/gtest.h>
#include <random>

namespace vlm::test {
namespace {

constexpr StdDate FirstDay = toStdDate(2024, 1, 1);
constexpr int Days = 121; // January to April
constexpr int Batches = 4;
constexpr int StepsPerBatch = 60;
constexpr int RepairsPerBatch = 4;

std::vector<Long> headerNumbers()
{
    std::vector<Long> numbers;
    File<CabMov> cab;
    EXPECT_TRUE(cab.open());
    cab.set("CabMov01");
    while (cab.next())
        numbers.push_back(cab.rec.NROMOV);
    return numbers;
}

// Random repairs over the random writer's movements, each aimed at a header it wrote.
class RandomRepairs {
public:
    explicit RandomRepairs(std::uint64_t seed)
        : random_(seed)
    {
    }

    std::string repairOne()
    {
        const std::vector<Long> numbers = headerNumbers();
        if (numbers.empty())
            return "no header to repair";
        const auto kind = static_cast<Repair>(below(static_cast<int>(Repair::DeleteMovement) + 1));
        RepairTyped typed;
        typed.nromov = numbers[below(static_cast<int>(numbers.size()))];
        typed.quantity = below(4) == 0 ? 0 : 0.5 * (1 + below(40));
        typed.total = 0.01 * below(10000);
        typed.date = FirstDay + below(Days);
        typed.warehouse = 1 + below(3);
        typed.article = 1 + below(4);
        const bool wrote = repair(kind, typed);
        return std::string(repairName(kind)) + " on " + std::to_string(typed.nromov) + " (quantity "
            + std::to_string(typed.quantity) + ", total " + std::to_string(typed.total) + ", date "
            + std::to_string(typed.date) + ", warehouse " + std::to_string(typed.warehouse) + ", article "
            + std::to_string(typed.article) + (wrote ? ")" : "): not written");
    }
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

private:
    std::mt19937_64 random_;
};

// Ranges the month's kardex is asked for: a month, part of one, across a month's turn.
const std::pair<StdDate, StdDate> KardexRanges[] = { { toStdDate(2024, 3, 1), toStdDate(2024, 3, 31) },
    { toStdDate(2024, 4, 10), toStdDate(2024, 4, 20) }, { toStdDate(2024, 2, 20), toStdDate(2024, 3, 10) } };

void agreeOnSeed(std::uint64_t seed)
{
    RandomStore random(seed, FirstDay, Days);
    addWriterArticles();
    RandomRepairs repairs(seed * 7919 + 1);
    RecentSteps recent;
    for (int batch = 0; batch < Batches; ++batch) {
        for (int i = 0; i < StepsPerBatch; ++i)
            recent.add(random.step().describe());
        // Most repairs meet month ends a rebuild kept; some meet only those the postings kept since.
        if (repairs.below(4) != 0) {
            random.files.close();
            random.ccc.close();
            ASSERT_TRUE(warehouse::rebuildBalances(FirstDay + Days, testCodes()).done());
            ASSERT_TRUE(random.files.open());
            ASSERT_TRUE(random.ccc.open());
            recent.add("rebuild");
        }
        for (int i = 0; i < RepairsPerBatch; ++i)
            recent.add(repairs.repairOne());
        const Long carded = 1 + repairs.below(3);
        const StdDate cardDay = FirstDay + repairs.below(Days);
        cardRun(carded, cardDay);
        recent.add("card run of warehouse " + std::to_string(carded) + " on " + std::to_string(cardDay));
        for (Long article = 1; article <= 4; ++article)
            for (const auto& [from, to] : KardexRanges) {
                const auto query = [&] { return articleKardex(warehouses::Costing, article, from, to); };
                ASSERT_EQ(query(), fromFirstMovements(query)) << "seed " << seed << ", batch " << batch << ", article "
                                                              << article << " from " << from << recent.text();
            }
        for (const auto& [from, to] : KardexRanges) {
            const auto query = [&] { return articleKardex(warehouses::Costing, 0, from, to); };
            ASSERT_EQ(query(), byHeaders(query))
                << "seed " << seed << ", batch " << batch << ", the warehouse from " << from << recent.text();
        }
        const StdDate day = FirstDay + repairs.below(Days);
        for (const Long almcod : { warehouses::Costing, warehouses::NotCosting, warehouses::Blank }) {
            const auto query = [&] { return dailyCards(almcod, day, day); };
            ASSERT_EQ(query(), fromFirstMovements(query))
                << "seed " << seed << ", batch " << batch << ", cards of " << almcod << " on " << day << recent.text();
        }
    }
}

// Random history through the document actions (rebuilds among them) and the repairs that go round
// them, each batch followed by a card run: an article's kardex of a month, of part of one and across a
// month's turn in the costing warehouse, and a day's cards of every warehouse, give what they give from
// each pair's first movement, and the whole warehouse's kardex what the walk of every header gives,
// figure by figure. Seeds fixed for CI; VELMOR_REPLAY_SEEDS=n tries n more.
TEST(RepairReplay, MonthKardexesAndDailyCardsAfterRandomRepairsAreTheWholeWalks)
{
    for (std::uint64_t seed : replaySeeds({ 42, 45 })) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        agreeOnSeed(seed);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace vlm::test
