#include "dictionary/engine/connection.h"
#include "dictionary/records/articulo.h"
#include "dictionary/rounding.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_model.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/movement_cards.h"
#include "warehouse/queries/quantity_card.h"
#include "warehouse/queries/stock_walk.h"
#include "warehouse/queries/tests/random_store.h"
#include "warehouse/queries/valued_kardex.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <map>
#include <set>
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

// A figure as the comparison reads it: a zero reached from below by one road and from above by the
// other is the same zero, which a stream would write as "-0" and "0".
double cardFigure(double figure)
{
    return figure == 0 ? 0.0 : figure;
}

// Every figure of a card, on a line.
std::string cardText(const warehouse::ArticleCard& card)
{
    std::ostringstream out;
    out << card.article << ": opening " << cardFigure(card.opening) << (card.inRange ? " moved" : " still") << ", in "
        << cardFigure(card.in) << ", out " << cardFigure(card.out) << ", closing " << cardFigure(card.closing) << ";";
    for (const auto& m : card.movements)
        out << " " << m.movement << "@" << m.date << " +" << cardFigure(m.in) << " -" << cardFigure(m.out) << " ="
            << cardFigure(m.stock);
    out << "\n";
    return out.str();
}

// Every figure of a warehouse's daily cards and the lines they would date, one card to a line.
std::string dailyCardsText(Long almcod, StdDate from, StdDate to)
{
    std::vector<warehouse::ArticleCard> cards;
    warehouse::RunMarks marks;
    EXPECT_TRUE(warehouse::dailyMovements({ almcod, from, to, testCodes() }, cards, marks));
    std::ostringstream out;
    for (const auto& card : cards)
        out << cardText(card);
    std::vector<std::int64_t> undated;
    for (const auto& line : marks.undated)
        undated.push_back(line.record);
    std::sort(undated.begin(), undated.end());
    out << "to date:";
    for (const auto record : undated)
        out << " " << record;
    return out.str();
}

std::int64_t keptMonthEnds()
{
    File<KrdexMes> krm;
    EXPECT_TRUE(krm.open());
    return krm.records();
}

void forgetMonthEnds()
{
    File<KrdexMes> krm;
    ASSERT_TRUE(krm.open());
    krm.set();
    while (krm.next())
        ASSERT_TRUE(krm.remove());
}

// A warehouse's daily cards open each article from its pair's kept month end and the lines since; with
// no month end kept they walk each article from its first movement. Either way the same cards and the
// same lines to date, over two busy months of random steps (rebuilds and back-dated changes among them)
// and a quieter third, for ranges that start on a month's first day or within a month, and one from
// within February through March, where a pair first moving in March opens at February's end.
TEST(StockQueriesAgreement, TheDailyCardsOfAWarehouseAreTheSameWithAndWithoutKeptMonthEnds)
{
    const StdDate march1 = toStdDate(2024, 3, 1);
    const StdDate last = toStdDate(2024, 3, 31);
    const std::vector<std::pair<StdDate, StdDate>> ranges { { toStdDate(2024, 2, 1), toStdDate(2024, 2, 29) },
        { march1, last }, { toStdDate(2024, 3, 9), toStdDate(2024, 3, 9) }, { toStdDate(2024, 3, 17), last },
        { toStdDate(2024, 2, 10), last } };
    const auto key = [](Long almcod, StdDate from) { return std::to_string(almcod) + " from " + std::to_string(from); };
    for (std::uint64_t seed : replaySeeds({ 21, 22 })) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomStore random(seed, FirstDay, march1 - FirstDay);
        addWriterArticles();
        for (int i = 0; i < 500; ++i)
            random.step();
        RandomStockWriter march(seed + 1, march1, 31);
        for (int i = 0; i < 100; ++i)
            march.step(random.files, random.ccc);
        ASSERT_GT(keptMonthEnds(), 0);
        std::map<std::string, std::string> withMonthEnds;
        for (const Long almcod : { warehouses::Costing, warehouses::NotCosting, warehouses::Blank })
            for (const auto& [from, to] : ranges)
                withMonthEnds[key(almcod, from)] = dailyCardsText(almcod, from, to);
        forgetMonthEnds();
        for (const Long almcod : { warehouses::Costing, warehouses::NotCosting, warehouses::Blank })
            for (const auto& [from, to] : ranges)
                EXPECT_EQ(dailyCardsText(almcod, from, to), withMonthEnds[key(almcod, from)]) << key(almcod, from);
    }
}

// One article of the costing warehouse moving every month, its balances rebuilt with the eves of its
// months kept (December before its first line, January, February; another warehouse's article the eve of
// its March): its card from March 12 opens at the February month end with the lines of March 1 (the
// month's first day) and March 11 (the range's eve) replayed, and takes the lines of March 12 and 20. An
// article that moved only in another warehouse is not listed. The same card, figure by figure, once the
// month ends are gone.
TEST(StockQueriesAgreement, ACardOpensFromItsPairsMonthEndAndTheLinesSinceAsFromItsFirstMovement)
{
    StockTestStore store;
    store.addWarehouses();
    addWriterArticles();
    {
        warehouse::StockFiles files;
        ASSERT_TRUE(files.open());
        struct Moved {
            StdDate date;
            const char* tipmov;
            Long warehouse;
            Long article;
            double quantity;
        };
        const Moved moves[] = { { toStdDate(2024, 1, 5), "INGRESO", warehouses::Costing, 1, 10 },
            { toStdDate(2024, 1, 20), "SALIDA", warehouses::Costing, 1, 3.5 },
            { toStdDate(2024, 2, 1), "INGRESO", warehouses::Costing, 1, 2.25 },
            { toStdDate(2024, 2, 29), "SALIDA", warehouses::Costing, 1, 1 },
            { toStdDate(2024, 3, 1), "INGRESO", warehouses::Costing, 1, 4 },
            { toStdDate(2024, 3, 11), "SALIDA", warehouses::Costing, 1, 2 },
            { toStdDate(2024, 3, 12), "SALIDA", warehouses::Costing, 1, 0.001 },
            { toStdDate(2024, 3, 12), "INGRESO", warehouses::NotCosting, 2, 5 },
            { toStdDate(2024, 3, 20), "INGRESO", warehouses::Costing, 1, 0 } };
        Long nromov = 0;
        for (const Moved& m : moves) {
            ++nromov;
            addHeader(files,
                header(nromov, m.date, m.tipmov, std::string(m.tipmov) == "INGRESO" ? codes::Compra : codes::Venta,
                    m.warehouse, "NI", nromov));
            File<DetMov> det;
            ASSERT_TRUE(det.open());
            det.rec = line(storedHeader(nromov), m.article, m.quantity, 1);
            det.rec.NROMOV = nromov;
            ASSERT_TRUE(det.add());
        }
    }
    const auto rebuilt = warehouse::rebuildBalances(toStdDate(2024, 4, 1), testCodes());
    ASSERT_TRUE(rebuilt.done()) << rebuilt.failure;
    ASSERT_EQ(keptMonthEnds(), 6);

    const StdDate from = toStdDate(2024, 3, 12);
    const StdDate to = toStdDate(2024, 3, 31);
    std::vector<warehouse::ArticleCard> cards;
    warehouse::RunMarks marks;
    ASSERT_TRUE(warehouse::dailyMovements({ warehouses::Costing, from, to, testCodes() }, cards, marks));
    ASSERT_EQ(cards.size(), std::size_t(1));
    EXPECT_EQ(cards[0].article, 1);
    EXPECT_DOUBLE_EQ(cards[0].opening, 9.75);
    ASSERT_EQ(cards[0].movements.size(), std::size_t(2));
    EXPECT_DOUBLE_EQ(cards[0].movements[0].stock, 9.749);
    EXPECT_DOUBLE_EQ(cards[0].closing, 9.749);
    EXPECT_TRUE(marks.undated.empty()) << "every line written carries its header's date, whoever wrote it";

    const std::string withMonthEnds = dailyCardsText(warehouses::Costing, from, to);
    forgetMonthEnds();
    EXPECT_EQ(dailyCardsText(warehouses::Costing, from, to), withMonthEnds);
}

// Posts a one-line movement of `article` in `almcod` (the costing warehouse unless named) through the
// document actions, as this version's windows do: a stock-in for a quantity above 0, else a stock-out.
void postMovement(warehouse::StockFiles& files, Long nromov, StdDate date, Long article, double quantity,
    Long almcod = warehouses::Costing, Real price = 2)
{
    const bool in = quantity > 0;
    addHeader(files,
        header(nromov, date, in ? "INGRESO" : "SALIDA", in ? codes::Compra : codes::Venta, almcod, "NI", nromov));
    DetMov l = line(storedHeader(nromov), article, std::abs(quantity), price);
    l.NROMOV = nromov;
    ASSERT_TRUE(warehouse::addLine(files, l).done());
}

// A store with the warehouses and the random writer's articles, its stock files open to post through.
struct PostingStore {
    StockTestStore store;
    warehouse::StockFiles files;
    Long nromov = 0;

    PostingStore()
    {
        store.addWarehouses();
        addWriterArticles();
        files.codes = testCodes();
        EXPECT_TRUE(files.open());
    }
    void post(StdDate date, Long article, double quantity, Long almcod = warehouses::Costing, Real price = 2)
    {
        postMovement(files, ++nromov, date, article, quantity, almcod, price);
    }
};

// Rewrites stored lines as an older version left them: `change` edits each line with its header and
// answers whether to write it. Written as a copy between stores writes (the handle set on its store),
// which the month ends' guard lets through as it stands: an older version's station knew no guard.
template <class Change> void leaveAsAnOlderVersion(Change change)
{
    std::map<Long, CabMov> headers;
    File<CabMov> cab;
    ASSERT_TRUE(cab.open());
    cab.set();
    while (cab.next())
        headers[cab.rec.NROMOV] = cab.rec;
    File<DetMov> det;
    det.useStore(storeFor(det.decl()));
    ASSERT_TRUE(det.open());
    det.set();
    while (det.next()) {
        const auto header = headers.find(det.rec.NROMOV);
        if (header != headers.end() && change(det.rec, header->second)) {
            ASSERT_TRUE(det.put());
        }
    }
}

// Lines whose date is neither blank nor their header's.
std::vector<std::int64_t> staleLines()
{
    std::vector<std::int64_t> stale;
    leaveAsAnOlderVersion([&](DetMov& line, const CabMov& header) {
        if (line.FECHA != 0 && line.FECHA != header.FECHA)
            stale.push_back(line.NROMOV);
        return false;
    });
    return stale;
}

// A store an older version left: a third of the lines without a date (as its forms left them) and a
// third dated forty days after or twenty days before their header (re-dated after the line was), with no
// mark. A daily run puts the late and early ones right first, marks the store, and gives the cards the
// walk of every article from its first movement gives, whatever the lines' dates; once its dates are
// written every line of each carded article carries its header's date.
TEST(StockQueriesAgreement, AnOlderVersionsStoreGivesTheCardsOfTheWholeWalkAndIsMarkedDatedOnce)
{
    const StdDate march1 = toStdDate(2024, 3, 1);
    const StdDate last = toStdDate(2024, 3, 31);
    RandomStore random(31, FirstDay, march1 - FirstDay);
    addWriterArticles();
    for (int i = 0; i < 300; ++i)
        random.step();
    RandomStockWriter march(32, march1, 31);
    for (int i = 0; i < 100; ++i)
        march.step(random.files, random.ccc);
    // Every article moving every few days of March, so that the days before the range hold lines.
    Long nromov = 90000;
    for (StdDate date = march1; date <= last; date += 3)
        for (const Long article : { 1, 2, 3, 4 })
            postMovement(random.files, ++nromov, date, article, article % 2 == 0 ? 3 : -1.25);
    random.files.close();
    const auto rebuilt = warehouse::rebuildBalances(toStdDate(2024, 4, 1), testCodes());
    ASSERT_TRUE(rebuilt.done()) << rebuilt.failure;
    ASSERT_GT(keptMonthEnds(), 0);
    int turn = 0;
    leaveAsAnOlderVersion([&](DetMov& line, const CabMov& header) {
        const int kind = turn++ % 3;
        line.FECHA = kind == 0 ? 0 : kind == 1 ? header.FECHA + 40 : header.FECHA - 20;
        return true;
    });
    ASSERT_FALSE(staleLines().empty());
    bool dated = true;
    ASSERT_TRUE(warehouse::linesOfOlderVersionsDated(dated));
    ASSERT_FALSE(dated);

    std::vector<warehouse::ArticleCard> cards;
    warehouse::RunMarks marks;
    for (const Long almcod : { warehouses::Costing, warehouses::NotCosting, warehouses::Blank }) {
        const warehouse::CardSelection selection { almcod, toStdDate(2024, 3, 28), last, testCodes() };
        std::vector<warehouse::ArticleCard> ofWarehouse;
        ASSERT_TRUE(warehouse::dailyMovements(selection, ofWarehouse, marks));
        ASSERT_TRUE(warehouse::linesOfOlderVersionsDated(dated));
        EXPECT_TRUE(dated);
        EXPECT_TRUE(staleLines().empty());
        for (const auto& card : ofWarehouse) {
            std::optional<warehouse::ArticleCard> walked;
            ASSERT_TRUE(warehouse::articleCard(selection, card.article, walked));
            ASSERT_TRUE(walked.has_value()) << card.article;
            EXPECT_EQ(cardText(card), cardText(*walked)) << "warehouse " << almcod;
            cards.push_back(card);
        }
    }
    ASSERT_FALSE(cards.empty());

    warehouse::MarksWritten written;
    ASSERT_TRUE(warehouse::writeRunMarks(marks, written));
    EXPECT_GT(written.lines, 0);
    std::set<Long> carded;
    for (const auto& card : cards)
        carded.insert(card.article);
    leaveAsAnOlderVersion([&](DetMov& line, const CabMov& header) {
        if (carded.contains(line.ARTCOD)) {
            EXPECT_EQ(line.FECHA, header.FECHA) << "movement " << line.NROMOV << ", article " << line.ARTCOD;
        }
        return false;
    });
    // Marked, the store is not passed again: a line left late now stays late.
    leaveAsAnOlderVersion([](DetMov& line, const CabMov& header) {
        line.FECHA = header.FECHA + 40;
        return line.ARTCOD == 4 && header.FECHA < march1;
    });
    const auto late = staleLines();
    cards.clear();
    ASSERT_TRUE(warehouse::dailyMovements({ warehouses::Costing, march1, last, testCodes() }, cards, marks));
    EXPECT_EQ(staleLines(), late);
}

// The lines a daily run reads are the day's and those its articles moved, in any warehouse, from the first
// of the day's month: the same on a firm of two months and on that firm with two more years behind it, of
// the same articles in this warehouse and in another, every line written by this version's document
// actions. Among the articles, one whose first movement here is the day's (before the years, a pair with
// no month end of its own) and, with them, moved here once two years earlier while the other warehouse
// moved it every week.
TEST(StockQueriesAgreement, ADaysCardsReadTheSameLinesWhateverTheYearsBehindThem)
{
    PostingStore firm;
    warehouse::StockFiles& files = firm.files;
    const auto post = [&](StdDate date, Long article, double quantity, Long almcod = warehouses::Costing) {
        firm.post(date, article, quantity, almcod);
    };
    const StdDate day = toStdDate(2024, 4, 10);
    for (const Long article : { 1, 2, 3 }) {
        post(toStdDate(2024, 3, 5), article, 50);
        post(toStdDate(2024, 3, 20), article, -4);
        post(toStdDate(2024, 4, 2), article, -1.5);
    }
    post(toStdDate(2024, 4, 3), 1, 6, warehouses::NotCosting);
    post(day, 1, -2);
    post(day, 2, 7);
    post(day, 4, 3);
    const auto linesRead = [&] {
        files.close(); // the rebuild keeps its month ends: a window holding the balances would refuse it
        const auto rebuilt = warehouse::rebuildBalances(toStdDate(2024, 5, 1), testCodes());
        EXPECT_TRUE(rebuilt.done()) << rebuilt.failure;
        EXPECT_TRUE(files.open());
        std::int64_t read = -1;
        warehouse::CardSelection selection { warehouses::Costing, day, day, testCodes() };
        selection.linesRead = &read;
        std::vector<warehouse::ArticleCard> cards;
        warehouse::RunMarks marks;
        EXPECT_TRUE(warehouse::dailyMovements(selection, cards, marks));
        EXPECT_EQ(cards.size(), std::size_t(3));
        EXPECT_TRUE(marks.undated.empty());
        return read;
    };
    const std::int64_t twoMonths = linesRead();
    EXPECT_EQ(twoMonths, 3 + 3) << "the day's lines and those of April 2 and 3 of the articles it carded";
    post(toStdDate(2022, 2, 7), 4, 5);
    for (StdDate date = toStdDate(2022, 1, 3); date < toStdDate(2024, 3, 1); date += 9) {
        for (const Long article : { 1, 2, 3 })
            post(date, article, article == 3 ? -1 : 2);
        for (const Long article : { 1, 2, 4 })
            post(date + 2, article, article == 2 ? -1 : 3, warehouses::NotCosting);
    }
    EXPECT_EQ(linesRead(), twoMonths);
}

// Every figure of a kardex: its openings, its lines and its closings, one to a line.
std::string kardexText(const warehouse::ValuedKardex& kardex)
{
    std::ostringstream out;
    out << std::setprecision(12);
    const auto figures = [&out](const warehouse::KardexFigures& f) {
        out << " in " << f.in << " out " << f.out << " stock " << f.stock << " cost " << f.cost << " value " << f.value
            << "\n";
    };
    for (const auto& o : kardex.openings) {
        out << "A " << o.article << (o.inRange ? " moved" : " still");
        figures(o.figures);
    }
    for (const auto& m : kardex.movements) {
        out << "D " << m.article << " " << m.movement << "@" << m.date << " " << m.pieces << " at " << m.unitCost
            << " = " << m.total << ", +" << m.in << " -" << m.out << ";";
        figures(m.after);
    }
    for (const auto& c : kardex.closings) {
        out << "R " << c.article;
        figures(c.figures);
    }
    return out.str();
}

// An article's kardex in the costing warehouse, every product line, and how many lines its run read.
std::pair<std::string, std::int64_t> articleKardex(Long article, StdDate from, StdDate to)
{
    std::int64_t read = -1;
    warehouse::KardexSelection selection { warehouses::Costing, {}, article, from, to, testCodes() };
    selection.linesRead = &read;
    warehouse::ValuedKardex kardex;
    EXPECT_TRUE(warehouse::valuedKardex(selection, kardex));
    return { kardexText(kardex), read };
}

// How many lines of `article`, in any warehouse, belong to headers dated from `first` through `last`.
std::int64_t articleLinesDated(Long article, StdDate first, StdDate last)
{
    std::int64_t count = 0;
    leaveAsAnOlderVersion([&](DetMov& line, const CabMov& header) {
        count += line.ARTCOD == article && header.FECHA >= first && header.FECHA <= last ? 1 : 0;
        return false;
    });
    return count;
}

void forgetMonthEndsOf(const warehouse::PairKey& pair)
{
    File<KrdexMes> krm;
    ASSERT_TRUE(krm.open());
    krm.set();
    while (krm.next())
        if (krm.rec.ALMCOD == pair.warehouse && krm.rec.ARTCOD == pair.article) {
            ASSERT_TRUE(krm.remove());
        }
}

// A line left off its header's date by a writer that keeps no line in step (the record editors now
// do), which takes the store's mark away with it: the store no longer vouches for its lines' dates.
void leaveALineOffItsHeadersDate()
{
    File<DetMov> det;
    File<Estado> est;
    ASSERT_TRUE(det.open());
    ASSERT_TRUE(est.open());
    det.set();
    ASSERT_TRUE(det.next());
    det.rec.FECHA += 1;
    ASSERT_TRUE(det.put());
    ASSERT_TRUE(warehouse::countTypedWrite(est));
}

// Sixteen months of two articles moving every four days in the costing warehouse at changing costs, the
// first also in another warehouse, rebuilt and dated as a card run leaves the store; the second's month
// ends taken away, as a store whose last rebuild an older version made keeps none. An article's kardex
// of a month, of part of one, over a month's turn, or of a range that ends before it starts, opens the
// first at its pair's month end before the range's month and reads only the article's lines since (in
// both warehouses), and walks the second from its first movement, reading its lines up to the range's
// end; each gives the rows, figure by figure, of the walk of every line of the article, which a store
// whose lines' dates nobody vouches for takes.
TEST(StockQueriesAgreement, AnArticlesKardexOfAMonthReadsNoLineBeforeItsMonthEndAndGivesTheWholeWalksRows)
{
    PostingStore firm;
    int step = 0;
    for (StdDate date = toStdDate(2023, 1, 2); date <= toStdDate(2024, 4, 28); date += 4, ++step) {
        const bool in = step % 3 != 2;
        for (const Long article : { 1, 2 })
            firm.post(date, article, in ? 4 + step % 5 : -7.5, warehouses::Costing, 2 + (step % 7) * 0.35 + article);
        if (step % 3 == 0)
            firm.post(date + 1, 1, step % 2 == 0 ? 6 : -2, warehouses::NotCosting);
    }
    firm.files.close();
    const auto rebuilt = warehouse::rebuildBalances(toStdDate(2024, 5, 1), testCodes());
    ASSERT_TRUE(rebuilt.done()) << rebuilt.failure;
    ASSERT_TRUE(warehouse::dateLinesOfOlderVersions());
    forgetMonthEndsOf({ warehouses::Costing, 2 });

    const StdDate april1 = toStdDate(2024, 4, 1);
    struct Range {
        StdDate from, to;
        StdDate monthEndAfter; // the first day after the month end the first article opens at
    };
    const Range ranges[]
        = { { april1, toStdDate(2024, 4, 30), april1 }, { toStdDate(2024, 4, 10), toStdDate(2024, 4, 30), april1 },
              { toStdDate(2024, 3, 15), toStdDate(2024, 4, 12), toStdDate(2024, 3, 1) },
              { toStdDate(2024, 4, 20), toStdDate(2024, 4, 10), april1 } };
    std::map<std::pair<Long, StdDate>, std::string> fromMonthEnds;
    for (const Range& r : ranges) {
        const StdDate lastRead = std::max(r.to, r.from - 1);
        for (const Long article : { 1, 2 }) {
            const auto [text, read] = articleKardex(article, r.from, r.to);
            EXPECT_EQ(read, articleLinesDated(article, article == 1 ? r.monthEndAfter : 0, lastRead))
                << "article " << article << " from " << r.from;
            fromMonthEnds[std::pair(article, r.from)] = text;
        }
    }
    leaveALineOffItsHeadersDate();
    for (const Range& r : ranges)
        for (const Long article : { 1, 2 }) {
            const auto [text, read] = articleKardex(article, r.from, r.to);
            EXPECT_EQ(read, articleLinesDated(article, 0, toStdDate(2024, 4, 30))) << "the whole walk";
            EXPECT_EQ(fromMonthEnds[std::pair(article, r.from)], text) << "article " << article << " from " << r.from;
        }
}

// Adds a one-line movement of `article` in `almcod` directly, dated as this version's writers date a
// line, to be rebuilt: a stock-in for a quantity above 0 (a purchase at `price`), else a stock-out (a sale).
void addMovement(
    warehouse::StockFiles& files, Long nromov, StdDate date, Long almcod, Long article, double quantity, Real price = 2)
{
    const bool in = quantity > 0;
    addHeader(files,
        header(nromov, date, in ? "INGRESO" : "SALIDA", in ? codes::Compra : codes::Venta, almcod, "NI", nromov));
    File<DetMov> det;
    ASSERT_TRUE(det.open());
    const CabMov stored = storedHeader(nromov);
    det.rec = line(stored, article, std::abs(quantity), price);
    det.rec.NROMOV = nromov;
    warehouse::dateLine(det.rec, stored);
    ASSERT_TRUE(det.add());
}

// The warehouse's kardex of every article, as its window asks for it, and how many lines its run read.
std::pair<std::string, std::int64_t> warehouseKardex(Long almcod, StdDate from, StdDate to)
{
    std::int64_t read = -1;
    warehouse::KardexSelection selection { almcod, {}, 0, from, to, testCodes() };
    selection.linesRead = &read;
    warehouse::ValuedKardex kardex;
    EXPECT_TRUE(warehouse::valuedKardex(selection, kardex));
    return { kardexText(kardex), read };
}

// The costing warehouse is the quiet one: its four articles move every few days in the two others, and
// there only now and then. Article 1 moved there five months before April 2024 and on its first day, and
// keeps no month end (it opens at its first movement, its lines before April read by article, from April
// on through the warehouse's headers); article 2 last moved there two years before (its stock left
// negative), article 3 in January and twice on one April day, article 4 by a line of no quantity and a
// stock-in. Rebuilt and dated, as a card run leaves the store. The quiet warehouse's kardex of a month,
// part of one, a month's turn, a range that ends before it starts and a month in the middle of its history
// gives the rows, figure by figure, of the walk of every header; and it reads the same lines however many
// its articles have in the busy warehouses in April.
TEST(StockQueriesAgreement, AQuietWarehousesMonthReadsItsOwnLinesAndGivesTheWholeWalksRows)
{
    StockTestStore store;
    store.addWarehouses();
    addWriterArticles();
    const Long quiet = warehouses::Costing;
    Long nromov = 0;
    const auto busyMonths = [&](StdDate first, StdDate last, int every) {
        warehouse::StockFiles files;
        ASSERT_TRUE(files.open());
        int step = 0;
        for (StdDate date = first; date <= last; date += every, ++step)
            for (const Long article : { 1, 2, 3, 4 })
                addMovement(files, ++nromov, date + static_cast<StdDate>(article % 2),
                    step % 2 == 0 ? warehouses::NotCosting : warehouses::Blank, article, step % 3 == 2 ? -3 : 5);
    };
    busyMonths(toStdDate(2022, 1, 3), toStdDate(2024, 4, 28), 6);
    {
        warehouse::StockFiles files;
        ASSERT_TRUE(files.open());
        struct Moved {
            StdDate date;
            Long article;
            double quantity;
            Real price;
        };
        const Moved moves[] = { { toStdDate(2022, 1, 10), 1, 20, 3 }, { toStdDate(2023, 11, 15), 1, -4, 0 },
            { toStdDate(2024, 4, 12), 1, 6, 4.5 }, { toStdDate(2024, 4, 1), 1, -2, 0 },
            { toStdDate(2022, 3, 1), 2, 10, 2.5 }, { toStdDate(2022, 6, 7), 2, -12, 0 },
            { toStdDate(2024, 1, 20), 3, 8, 2.75 }, { toStdDate(2024, 4, 3), 3, -3, 0 },
            { toStdDate(2024, 4, 3), 3, -1.5, 0 }, { toStdDate(2023, 5, 5), 4, 0, 0 },
            { toStdDate(2023, 6, 1), 4, 5, 1.25 } };
        for (const Moved& m : moves)
            addMovement(files, ++nromov, m.date, quiet, m.article, m.quantity, m.price);
    }
    const auto rebuildAndDate = [&] {
        const auto rebuilt = warehouse::rebuildBalances(toStdDate(2024, 5, 1), testCodes());
        ASSERT_TRUE(rebuilt.done()) << rebuilt.failure;
        ASSERT_TRUE(warehouse::dateLinesOfOlderVersions());
        forgetMonthEndsOf({ quiet, 1 });
    };
    rebuildAndDate();

    struct Range {
        StdDate from, to;
    };
    const Range ranges[] = { { toStdDate(2024, 4, 1), toStdDate(2024, 4, 30) },
        { toStdDate(2024, 4, 10), toStdDate(2024, 4, 30) }, { toStdDate(2024, 3, 15), toStdDate(2024, 4, 12) },
        { toStdDate(2024, 4, 20), toStdDate(2024, 4, 10) }, { toStdDate(2023, 11, 1), toStdDate(2023, 11, 30) } };
    std::vector<std::pair<std::string, std::int64_t>> kept;
    for (const Range& r : ranges)
        kept.push_back(warehouseKardex(quiet, r.from, r.to));

    busyMonths(toStdDate(2024, 4, 1), toStdDate(2024, 4, 28), 1);
    rebuildAndDate();
    for (std::size_t i = 0; i < std::size(ranges); ++i)
        EXPECT_EQ(warehouseKardex(quiet, ranges[i].from, ranges[i].to), kept[i])
            << "the lines read and the rows of the range from " << ranges[i].from;

    leaveALineOffItsHeadersDate();
    for (std::size_t i = 0; i < std::size(ranges); ++i)
        EXPECT_EQ(warehouseKardex(quiet, ranges[i].from, ranges[i].to).first, kept[i].first)
            << "the whole walk of the range from " << ranges[i].from;
}

} // namespace
} // namespace vlm::test
