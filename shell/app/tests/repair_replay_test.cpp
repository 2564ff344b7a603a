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

// Random writes of the fields a walk reads, straight through the storage engine's record write, as any
// writer that knows nothing of month ends would make them (a print, a master's code carried into the
// movements, an import): headers and lines changed, added and deleted, outside any document action.
class PlainWrites {
public:
    explicit PlainWrites(std::uint64_t seed)
        : random_(seed)
    {
    }

    std::string writeOne()
    {
        const std::vector<Long> numbers = headerNumbers();
        if (numbers.empty())
            return "no header to write";
        const Long nromov = numbers[below(static_cast<int>(numbers.size()))];
        const int kind = below(17);
        const std::string what = kind < 9 ? onHeader(kind, nromov) : onLine(kind, nromov, numbers);
        return "plain write: " + what + " on " + std::to_string(nromov);
    }

    // Whether a write comes now, between two document actions.
    bool now() { return below(10) == 0; }

private:
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    StdDate day() { return below(8) == 0 ? toStdDate(2000, 12, 31) : FirstDay + below(Days); }

    std::string onHeader(int kind, Long nromov)
    {
        static const char* const documents[] = { "FA", "BV", "GR", "NI" };
        static const char* const kinds[] = { "INGRESO", "SALIDA", "" };
        File<CabMov> cab;
        EXPECT_TRUE(cab.open());
        cab.rec.NROMOV = nromov;
        if (!cab.get("CabMov01"))
            return "header gone";
        CabMov& h = cab.rec;
        std::string what;
        switch (kind) {
        case 0:
            h.FECHA = day();
            what = "header date " + std::to_string(h.FECHA);
            break;
        case 1:
            h.NUMERO = 1 + below(60);
            what = "header number " + std::to_string(h.NUMERO);
            break;
        case 2:
            h.ALMCOD = 1 + below(3);
            what = "header warehouse " + std::to_string(h.ALMCOD);
            break;
        case 3:
            h.DOCCOD = documents[below(4)];
            what = "header document type " + h.DOCCOD.str();
            break;
        case 4:
            h.TRACOD = 1 + below(4);
            what = "header transaction " + std::to_string(h.TRACOD);
            break;
        case 5:
            h.MONCOD = below(2) == 0 ? "MN" : "ME";
            h.DOLVEN = below(2) == 0 ? 3.333 : 2.95;
            what = "header currency " + h.MONCOD.str();
            break;
        case 6:
            h.FLGANU = below(2) == 0 ? "SI" : "NO";
            what = "header annulled " + h.FLGANU.str();
            break;
        case 7:
            h.TIPMOV = kinds[below(3)];
            what = "header kind " + h.TIPMOV.str();
            break;
        default:
            EXPECT_TRUE(cab.remove());
            return "header deleted, its lines left";
        }
        EXPECT_TRUE(cab.put());
        return what;
    }

    std::string onLine(int kind, Long nromov, const std::vector<Long>& numbers)
    {
        File<DetMov> det;
        EXPECT_TRUE(det.open());
        if (kind == 15) {
            det.clear();
            det.rec.NROMOV = nromov;
            det.rec.LINCOD = below(2) == 0 ? "A" : "B";
            det.rec.ARTCOD = 1 + below(4);
            det.rec.CANTID = 0.5 * (1 + below(20));
            det.rec.EQUIVALENCIA = 1;
            det.rec.TOTAL = 0.01 * below(10000);
            det.rec.TOTSOL = det.rec.TOTAL;
            det.rec.EXONERADO = "NO";
            det.rec.FECHA = day(); // its header's, whatever is typed
            EXPECT_TRUE(det.add());
            return "line added, article " + std::to_string(det.rec.ARTCOD);
        }
        const std::int64_t record = firstLineOf(nromov);
        if (record == 0 || !warehouse::reread(det, record))
            return "no line";
        DetMov& l = det.rec;
        std::string what;
        switch (kind) {
        case 9:
            l.CANTID = below(4) == 0 ? 0 : 0.5 * (1 + below(40)) * (below(6) == 0 ? -1 : 1);
            what = "line quantity " + std::to_string(l.CANTID);
            break;
        case 10:
            l.TOTAL = 0.01 * below(10000);
            what = "line cost " + std::to_string(l.TOTAL);
            break;
        case 11:
            l.ARTCOD = 1 + below(4);
            what = "line article " + std::to_string(l.ARTCOD);
            break;
        case 12:
            l.NROMOV = numbers[below(static_cast<int>(numbers.size()))];
            what = "line moved under " + std::to_string(l.NROMOV);
            break;
        case 13:
            l.LINCOD = below(2) == 0 ? "A" : "ZZ";
            what = "line product line " + l.LINCOD.str();
            break;
        case 14:
            l.FECHA = day();
            what = "line date typed " + std::to_string(l.FECHA);
            break;
        default:
            EXPECT_TRUE(det.remove());
            return "line deleted";
        }
        EXPECT_TRUE(det.put());
        return what;
    }

    std::mt19937_64 random_;
};

// Ranges the month's kardex is asked for: a month, part of one, across a month's turn.
const std::pair<StdDate, StdDate> KardexRanges[] = { { toStdDate(2024, 3, 1), toStdDate(2024, 3, 31) },
    { toStdDate(2024, 4, 10), toStdDate(2024, 4, 20) }, { toStdDate(2024, 2, 20), toStdDate(2024, 3, 10) } };

// Whether plain writes go among the document actions and repairs.
enum class Writes { RepairsOnly, WithPlainWrites };

void agreeOnSeed(std::uint64_t seed, Writes writes)
{
    const bool plainWrites = writes == Writes::WithPlainWrites;
    RandomStore random(seed, FirstDay, Days);
    addWriterArticles();
    RandomRepairs repairs(seed * 7919 + 1);
    PlainWrites plain(seed * 104729 + 7);
    RecentSteps recent;
    for (int batch = 0; batch < Batches; ++batch) {
        for (int i = 0; i < StepsPerBatch; ++i) {
            recent.add(random.step().describe());
            // Now and then between document actions, whose postings then meet what it left.
            if (plainWrites && plain.now())
                recent.add(plain.writeOne());
        }
        // Most repairs meet month ends a rebuild kept; some meet only those the postings kept since.
        if (repairs.below(4) != 0) {
            random.files.close();
            random.ccc.close();
            ASSERT_TRUE(warehouse::rebuildBalances(FirstDay + Days, testCodes()).done());
            ASSERT_TRUE(random.files.open());
            ASSERT_TRUE(random.ccc.open());
            recent.add("rebuild");
        }
        for (int i = 0; i < RepairsPerBatch; ++i) {
            recent.add(repairs.repairOne());
            if (plainWrites)
                recent.add(plain.writeOne());
        }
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

// Random history through the document actions (rebuilds among them), the repairs that go round them and
// plain writes of the fields a walk reads through the storage engine, each batch followed by a card run: an article's
// kardex of a month, of part of one and across a month's turn in the costing warehouse, and a day's cards of every
// warehouse, give what they give from each pair's first movement, and the whole warehouse's kardex what the walk of
// every header gives, figure by figure. Seeds fixed for CI; VELMOR_REPLAY_SEEDS=n tries n more.
TEST(RepairReplay, MonthKardexesAndDailyCardsAfterRandomRepairsAreTheWholeWalks)
{
    // 2016: a posting after a repair gave a pair lines without a balance record kept a month end that
    // left the typed line out.
    for (std::uint64_t seed : replaySeeds({ 42, 45, 2016 })) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        agreeOnSeed(seed, Writes::RepairsOnly);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// The same with plain writes of the engine among them: whoever writes a field a walk reads, the month
// ends left stored are sums of the movements.
TEST(RepairReplay, MonthKardexesAndDailyCardsAfterRandomPlainWritesAreTheWholeWalks)
{
    for (std::uint64_t seed : replaySeeds({ 7, 42, 45 })) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        agreeOnSeed(seed, Writes::WithPlainWrites);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace vlm::test
