#include "dictionary/rounding.h"
#include "stock_model.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>
#include <sstream>

namespace vlm::test {
namespace {

constexpr StdDate FirstDay = toStdDate(2024, 1, 1);
constexpr int Days = 12; // few days: many documents share a date, many are back-dated
constexpr int Steps = 220;

// Where the store and the model part: one line per disagreement.
std::vector<std::string> differences(warehouse::StockFiles& files, const StockModel& model)
{
    std::vector<std::string> out;
    auto expected = model.balances();
    files.kre.set();
    while (files.kre.next()) {
        const KrdexRes& s = files.kre.rec;
        const std::string name = "balance " + std::to_string(s.ALMCOD) + "/" + std::to_string(s.ARTCOD);
        const auto found = expected.find({ s.ALMCOD, s.ARTCOD });
        if (found == expected.end()) {
            if (s.TOTING != 0 || s.TOTSAL != 0 || s.SALACT != 0 || s.TOTVAL != 0)
                out.push_back(name + " has stock without movements");
            continue;
        }
        const StockModel::Balance& m = found->second;
        if (!sameQuantity(s.TOTING, m.toting) || !sameQuantity(s.TOTSAL, m.totsal) || !sameQuantity(s.SALACT, m.salact)
            || !sameAmount(s.COSPRO, m.cospro) || !sameAmount(s.TOTVAL, m.totval)) {
            std::ostringstream o;
            o << name << ": store " << s.TOTING << "/" << s.TOTSAL << "/" << s.SALACT << " @ " << s.COSPRO << " = "
              << s.TOTVAL << ", model " << m.toting << "/" << m.totsal << "/" << m.salact << " @ " << m.cospro << " = "
              << m.totval;
            out.push_back(o.str());
        }
        expected.erase(found);
    }
    for (const auto& [pair, b] : expected)
        out.push_back("balance " + std::to_string(pair.first) + "/" + std::to_string(pair.second) + " missing");

    for (const auto& [nromov, t] : model.openTotals()) {
        files.walk.clear();
        files.walk.rec.NROMOV = nromov;
        if (!files.walk.get("CabMov01")) {
            out.push_back("header " + std::to_string(nromov) + " missing");
            continue;
        }
        const CabMov& h = files.walk.rec;
        const double stored[] = { h.BI, h.BIOG, h.BIOE, h.DESCUENTO, h.SUBTOT, h.IGV, h.TOTAL };
        const double wanted[] = { t.bi, t.biog, t.bioe, t.descuento, t.subtot, t.igv, t.total };
        for (int i = 0; i < 7; ++i)
            if (!sameAmount(stored[i], wanted[i])) {
                out.push_back("totals of " + std::to_string(nromov) + ": store " + std::to_string(h.TOTAL) + ", model "
                    + std::to_string(t.total));
                break;
            }
    }
    return out;
}

// Every balance and open header total as stored, to compare a store with itself later.
std::map<std::string, double> snapshot(warehouse::StockFiles& files)
{
    std::map<std::string, double> out;
    files.kre.set();
    while (files.kre.next()) {
        const std::string k = std::to_string(files.kre.rec.ALMCOD) + "/" + std::to_string(files.kre.rec.ARTCOD);
        out["qty " + k] = roundThousandths(files.kre.rec.SALACT);
        out["in " + k] = roundThousandths(files.kre.rec.TOTING);
        out["out " + k] = roundThousandths(files.kre.rec.TOTSAL);
        out["cost " + k] = roundCents(files.kre.rec.COSPRO);
        out["value " + k] = roundCents(files.kre.rec.TOTVAL);
    }
    files.walk.set("CabMov01");
    while (files.walk.next())
        out["total " + std::to_string(files.walk.rec.NROMOV)] = roundCents(files.walk.rec.TOTAL);
    return out;
}

void replaySeed(std::uint64_t seed)
{
    StockTestStore store;
    store.addWarehouses();
    warehouse::StockFiles files;
    files.codes = testCodes();
    ASSERT_TRUE(files.open());
    File<CCtaCte> ccc;
    ASSERT_TRUE(ccc.open());
    RandomStockWriter writer(seed, FirstDay, Days);
    StockModel model(
        { { warehouses::Costing, true }, { warehouses::NotCosting, false }, { warehouses::Blank, false } });
    std::deque<std::string> recent;

    for (int i = 0; i < Steps; ++i) {
        const StockStep step = writer.step(files, ccc);
        recent.push_back(std::to_string(i) + ": " + step.describe());
        if (recent.size() > 6)
            recent.pop_front();
        std::string history;
        for (const auto& r : recent)
            history += "\n  " + r;
        const auto refusal = model.refusalFor(step);
        ASSERT_EQ(step.refusal, refusal.value_or("")) << "seed " << seed << history;
        ASSERT_EQ(step.done, !refusal.has_value()) << "seed " << seed << history;
        if (step.done)
            model.apply(step);
        const auto diff = differences(files, model);
        ASSERT_TRUE(diff.empty()) << "seed " << seed << history << "\n" << diff.front();
    }

    const auto before = snapshot(files);
    files.close();
    const auto first = warehouse::rebuildBalances(FirstDay + Days + 1, testCodes());
    ASSERT_TRUE(first.done()) << first.failure;
    const auto second = warehouse::rebuildBalances(FirstDay + Days + 1, testCodes());
    ASSERT_TRUE(second.done()) << second.failure;
    ASSERT_TRUE(files.open());
    EXPECT_EQ(snapshot(files), before) << "seed " << seed << ": the rebuild changed a balance or a total";
    EXPECT_EQ(second.balancesWritten + second.linesWritten + second.headersWritten, 0) << "seed " << seed;
}

// Seeds fixed for CI; VELMOR_REPLAY_SEEDS=n tries n more, starting from the time.
TEST(StockReplay, EveryStepAgreesWithTheModelAndARebuildChangesNothing)
{
    std::vector<std::uint64_t> seeds { 1, 2, 3 };
    if (const char* more = std::getenv("VELMOR_REPLAY_SEEDS"))
        for (int i = 0, n = std::atoi(more); i < n; ++i)
            seeds.push_back(static_cast<std::uint64_t>(std::time(nullptr)) * 1000 + static_cast<std::uint64_t>(i));
    for (std::uint64_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        replaySeed(seed);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace vlm::test
