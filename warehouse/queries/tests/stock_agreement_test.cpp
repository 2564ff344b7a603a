#include "dictionary/rounding.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/tests/support/stock_model.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/quantity_card.h"
#include "warehouse/queries/stock_walk.h"
#include "warehouse/queries/tests/random_store.h"
#include "warehouse/queries/valued_kardex.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace vlm::test {
namespace {

constexpr StdDate FirstDay = toStdDate(2024, 1, 1);
constexpr int Days = 20;
constexpr int Batches = 4;
constexpr int StepsPerBatch = 50;

std::map<Long, std::map<Long, KrdexRes>> storedBalances()
{
    std::map<Long, std::map<Long, KrdexRes>> out;
    File<KrdexRes> kre;
    EXPECT_TRUE(kre.open());
    kre.set();
    while (kre.next())
        out[kre.rec.ALMCOD][kre.rec.ARTCOD] = kre.rec;
    return out;
}

std::string differs(const char* what, Long almcod, Long article, double got, double stored)
{
    std::ostringstream out;
    out << what << " of " << almcod << "/" << article << ": kardex " << got << ", balance " << stored;
    return out.str();
}

// Where the kardex of one warehouse, over a range that ends after its last movement, does not close an
// article where its balance stands: quantities to the thousandth, cost and value to the cent. A
// balance the kardex has no card for must hold no movement.
std::vector<std::string> kardexAgainstBalances(Long almcod, StdDate from, const std::map<Long, KrdexRes>& stored)
{
    warehouse::KardexSelection selection;
    selection.warehouse = almcod;
    selection.from = from;
    selection.to = FirstDay + Days + 30;
    selection.codes = testCodes();
    warehouse::ValuedKardex kardex;
    EXPECT_TRUE(warehouse::valuedKardex(selection, kardex));

    std::map<Long, warehouse::KardexFigures> closing;
    for (const auto& opening : kardex.openings)
        closing[opening.article] = opening.figures;
    for (const auto& last : kardex.closings)
        closing[last.article] = last.figures;

    std::vector<std::string> out;
    for (const auto& [article, balance] : stored) {
        const auto found = closing.find(article);
        const warehouse::KardexFigures f = found == closing.end() ? warehouse::KardexFigures {} : found->second;
        if (!agreeingQuantity(f.in, balance.TOTING))
            out.push_back(differs("in", almcod, article, f.in, balance.TOTING));
        if (!agreeingQuantity(f.out, balance.TOTSAL))
            out.push_back(differs("out", almcod, article, f.out, balance.TOTSAL));
        if (!agreeingQuantity(f.stock, balance.SALACT))
            out.push_back(differs("stock", almcod, article, f.stock, balance.SALACT));
        if (found != closing.end() && !agreeingAmount(f.cost, balance.COSPRO))
            out.push_back(differs("cost", almcod, article, f.cost, balance.COSPRO));
        if (!agreeingAmount(f.value, balance.TOTVAL))
            out.push_back(differs("value", almcod, article, f.value, balance.TOTVAL));
        closing.erase(article);
    }
    for (const auto& [article, f] : closing)
        out.push_back("article " + std::to_string(article) + " has a card and no balance");
    return out;
}

// The walk with the rebuild's own parameters is the replay: every pair at its stored balance.
std::vector<std::string> walkAgainstBalances(const std::map<Long, std::map<Long, KrdexRes>>& stored)
{
    warehouse::StockWalk replay;
    replay.codes = testCodes();
    warehouse::StockWalker walker(replay);
    EXPECT_TRUE(walker.advanceTo(FirstDay + Days + 30));
    std::vector<std::string> out;
    for (const auto& [almcod, articles] : stored)
        for (const auto& [article, balance] : articles) {
            const auto found = walker.balances().find({ almcod, article });
            const KrdexRes walked = found == walker.balances().end() ? KrdexRes {} : found->second.rec;
            const bool bothEmpty
                = found == walker.balances().end() && !warehouse::ReplayedBalance::showsMovement(balance);
            if (!bothEmpty && !warehouse::sameBalance(walked, balance))
                out.push_back(differs("balance", almcod, article, walked.SALACT, balance.SALACT));
        }
    return out;
}

// Where the quantity card of a warehouse's article, over a range that ends after its last movement, does
// not end at the article's stock in that warehouse.
std::vector<std::string> cardsAgainstBalances(StdDate from, const std::map<Long, std::map<Long, KrdexRes>>& stored)
{
    std::vector<std::string> out;
    for (const auto& [almcod, articles] : stored)
        for (const auto& [article, balance] : articles) {
            const warehouse::CardSelection selection { almcod, from, FirstDay + Days + 30, testCodes() };
            std::optional<warehouse::ArticleCard> card;
            EXPECT_TRUE(warehouse::articleCard(selection, article, card));
            const double stock = !card ? 0 : card->inRange ? card->closing : card->opening;
            if (!agreeingQuantity(stock, balance.SALACT))
                out.push_back(differs("card", almcod, article, stock, balance.SALACT));
        }
    return out;
}

void agreeOnSeed(std::uint64_t seed)
{
    RandomStore random(seed, FirstDay, Days);
    RecentSteps recent;
    for (int batch = 0; batch < Batches; ++batch) {
        for (int i = 0; i < StepsPerBatch; ++i)
            recent.add(random.step().describe());
        const auto before = storedBalances();
        // A run whose costing warehouse has no balance yet is compared with none, and must show no card.
        const auto costing = before.find(warehouses::Costing);
        const auto costingBalances = costing == before.end() ? std::map<Long, KrdexRes> {} : costing->second;
        // From the first replayed day every article closes in the range; from the middle of the run the
        // articles that stopped moving close at their opening.
        for (StdDate from : { StdDate { 0 }, FirstDay + Days / 2 }) {
            const auto diff = kardexAgainstBalances(warehouses::Costing, from, costingBalances);
            ASSERT_TRUE(diff.empty()) << "seed " << seed << ", batch " << batch << ", from " << from << ": "
                                      << diff.front() << recent.text();
        }
        for (StdDate from : { StdDate { 0 }, FirstDay + Days / 2 }) {
            const auto diff = cardsAgainstBalances(from, before);
            ASSERT_TRUE(diff.empty()) << "seed " << seed << ", batch " << batch << ", from " << from << ": "
                                      << diff.front() << recent.text();
        }
        const auto diff = walkAgainstBalances(before);
        ASSERT_TRUE(diff.empty()) << "seed " << seed << ", batch " << batch << ": " << diff.front() << recent.text();
        const auto after = storedBalances();
        ASSERT_EQ(after.size(), before.size()) << "a query changed the balances";
        for (const auto& [almcod, articles] : before)
            for (const auto& [article, balance] : articles)
                ASSERT_TRUE(warehouse::sameBalance(after.at(almcod).at(article), balance))
                    << "a query changed balance " << almcod << "/" << article;
    }
}

// Seeds fixed for CI; VELMOR_REPLAY_SEEDS=n tries n more.
TEST(StockQueriesAgreement, TheKardexOfACostingWarehouseAndEveryQuantityCardCloseAtTheirBalances)
{
    for (std::uint64_t seed : replaySeeds({ 11, 12 })) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        agreeOnSeed(seed);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace vlm::test
