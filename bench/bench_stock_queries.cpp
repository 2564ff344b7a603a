// Times the stock queries on the ten-year firm against the same reads and arithmetic written straight
// against SQLite: the valued kardex of the busiest warehouse over the last year (every article), the
// kardex of one busy article over the ten years, the cost of sales of the last year's twelve months, and
// the busiest warehouse's stock value and valued stock report feed (its balances with their names).
// The busy article's kardex of the last month is paired with a raw pass from its pair's month end,
// both counting the lines they read.
// The quantity cards of every article the last month moved in the busiest warehouse (moved set, line
// dating, cards, moved flags), its daily count sheet over that month and its general count sheet are
// paired too; the lines the first and the second run dated are told.
// Each pair's results are checked equal in every round. The cost of sales as the literal reading (the
// balances built afresh at each month's two edges) is timed too, unpaired, at scale 0.1 or below.

#include "bench/bench_frame.h"
#include "bench/posting_workload.h"
#include "bench/raw_stock.h"
#include "bench/raw_stock_queries.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/globals.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/estado.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/krdexmes.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "dictionary/rounding.h"
#include "warehouse/documents/balance_months.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/queries/cost_of_sales.h"
#include "warehouse/queries/count_sheet.h"
#include "warehouse/queries/movement_cards.h"
#include "warehouse/queries/stock_balances.h"
#include "warehouse/queries/valued_kardex.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace vlm::bench {
namespace {

constexpr double Goal = 2.0;
// The literal 2n builds take minutes on the whole firm; they are timed on small firms only.
constexpr double LiteralScale = 0.1;

struct QueryWorkload : PostingWorkload {
    Long busiestWarehouse = 0;
    StdDate lastYear = 0; // the first day of the firm's last year
    StdDate lastMonth = 0; // the first day of the firm's last month
    int year = 0;
};

QueryWorkload& workload()
{
    static QueryWorkload w;
    return w;
}

warehouse::KardexSelection selection(Long warehouse, Long article, StdDate from)
{
    const QueryWorkload& w = workload();
    return { warehouse, {}, article, from, w.shape.lastDay, w.codes };
}

KardexTally tallyOf(const warehouse::ValuedKardex& k)
{
    KardexTally t;
    t.openings = k.openings.size();
    t.lines = k.movements.size();
    t.closings = k.closings.size();
    for (const auto& c : k.closings) {
        t.closingStock += c.figures.stock;
        t.closingValue += cents(c.figures.value);
    }
    for (const auto& m : k.movements) {
        t.lineValues += cents(m.after.value);
        t.lineTotals += cents(m.total);
    }
    return t;
}

KardexTally engineKardex(const warehouse::KardexSelection& s)
{
    warehouse::ValuedKardex kardex;
    require(warehouse::valuedKardex(s, kardex), "the kardex");
    return tallyOf(kardex);
}

// The busy article's kardex of the firm's last month; `linesRead`, when given, is told how many movement
// lines it read.
KardexTally engineArticleMonth(std::int64_t* linesRead = nullptr)
{
    warehouse::KardexSelection s
        = selection(PostingWorkload::PostingWarehouse, workload().articles.front(), workload().lastMonth);
    s.linesRead = linesRead;
    return engineKardex(s);
}

std::vector<MonthTally> engineCostOfSales(bool literally)
{
    const QueryWorkload& w = workload();
    std::vector<warehouse::MonthFigures> figures;
    const warehouse::MonthRange range { w.year, 1, w.year, 12 };
    require(literally ? warehouse::costOfSalesRebuilding(range, w.codes, figures)
                      : warehouse::costOfSales(range, w.codes, figures),
        "the cost of sales");
    std::vector<MonthTally> months;
    for (const auto& f : figures)
        months.push_back({ f.opening, f.withReceipt, f.withoutReceipt, f.closing });
    return months;
}

bool sameMonths(const std::vector<MonthTally>& a, const std::vector<MonthTally>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t m = 0; m < a.size(); ++m)
        for (std::size_t i = 0; i < a[m].size(); ++i)
            if (!agreeingAmount(a[m][i], b[m][i]))
                return false;
    return true;
}

// The expected result of each work, from the raw side, taken once before the timing.
struct Expected {
    double warehouseValue = 0;
    FeedTally feed;
    KardexTally warehouse;
    KardexTally article;
    KardexTally articleMonth;
    std::map<Long, KardexTally> warehouseMonths; // by warehouse
    std::vector<MonthTally> months;
    CardsTally dailyCards;
    SheetTally dailySheet;
    SheetTally generalSheet;
};

Expected& expected()
{
    static Expected e;
    return e;
}

void checkTally(const KardexTally& got, const KardexTally& want, const char* what)
{
    if (!(got == want))
        throw std::runtime_error(std::string(what) + ": " + got.describe() + ", expected " + want.describe());
}

void warehouseKardexEngine(benchmark::State& state)
{
    timed(state, [&] {
        for (auto _ : state)
            checkTally(engineKardex(selection(workload().busiestWarehouse, 0, workload().lastYear)),
                expected().warehouse, "warehouse kardex");
    });
}

// From each pair's month end before the year, as the engine opens it (the walk from the first day gives
// the same card: checked once before the runs).
void warehouseKardexRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStockQueries raw(workload().store.file);
        std::int64_t read = 0;
        for (auto _ : state)
            checkTally(raw.warehouseKardexFromMonthEnds(workload().busiestWarehouse, workload().lastYear,
                           workload().shape.lastDay, workload().codes, read),
                expected().warehouse, "warehouse kardex");
    });
}

void articleKardexEngine(benchmark::State& state)
{
    timed(state, [&] {
        const QueryWorkload& w = workload();
        for (auto _ : state)
            checkTally(engineKardex(selection(PostingWorkload::PostingWarehouse, w.articles.front(), w.shape.firstDay)),
                expected().article, "article kardex");
    });
}

void articleKardexRaw(benchmark::State& state)
{
    timed(state, [&] {
        const QueryWorkload& w = workload();
        RawStockQueries raw(w.store.file);
        for (auto _ : state)
            checkTally(raw.articleKardex(PostingWorkload::PostingWarehouse, w.articles.front(), w.shape.firstDay,
                           w.shape.lastDay, w.codes),
                expected().article, "article kardex");
    });
}

// What a kardex run opens, held open meanwhile, as other windows of the running program hold them: the
// check of a file's layout when no handle holds it (a tenth of a millisecond a file) is not timed,
// as for the windows' balances above.
struct HeldKardexFiles {
    File<CabMov> cab;
    File<DetMov> det;
    File<KrdexMes> krm;
    File<KrdexRes> kre;
    File<Almacen> alm;
    File<Estado> est;
    HeldKardexFiles()
    {
        for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det, &krm, &kre, &alm, &est })
            require(f->open(), "opening the kardex's files");
    }
};

void articleMonthKardexEngine(benchmark::State& state)
{
    timed(state, [&] {
        const HeldKardexFiles held;
        for (auto _ : state)
            checkTally(engineArticleMonth(), expected().articleMonth, "article kardex of a month");
    });
}

// The engine's connection keeps its statements from run to run, so the raw side keeps its own: a run of
// a few milliseconds would otherwise time the raw side's statements made anew in its first round.
RawStockQueries& keptRawQueries()
{
    static RawStockQueries raw(workload().store.file);
    return raw;
}

KardexTally rawArticleMonth(std::int64_t& linesRead)
{
    const QueryWorkload& w = workload();
    return keptRawQueries().articleKardexFromMonthEnd(
        PostingWorkload::PostingWarehouse, w.articles.front(), w.lastMonth, w.shape.lastDay, w.codes, linesRead);
}

// A warehouse's kardex of the firm's last month, every article: each pair opens at its month end.
KardexTally engineWarehouseMonth(Long almcod, std::int64_t* linesRead = nullptr)
{
    warehouse::KardexSelection s = selection(almcod, 0, workload().lastMonth);
    s.linesRead = linesRead;
    return engineKardex(s);
}

KardexTally rawWarehouseMonth(Long almcod, std::int64_t& linesRead)
{
    const QueryWorkload& w = workload();
    return keptRawQueries().warehouseKardexFromMonthEnds(almcod, w.lastMonth, w.shape.lastDay, w.codes, linesRead);
}

// Every warehouse's month, the quiet ones as the busiest: one pair each.
constexpr const char* WarehouseMonthEngine[] = { "WarehouseKardexLastMonth1/engine", "WarehouseKardexLastMonth2/engine",
    "WarehouseKardexLastMonth3/engine", "WarehouseKardexLastMonth4/engine" };
constexpr const char* WarehouseMonthRaw[] = { "WarehouseKardexLastMonth1/raw", "WarehouseKardexLastMonth2/raw",
    "WarehouseKardexLastMonth3/raw", "WarehouseKardexLastMonth4/raw" };

void warehouseMonthKardexEngine(benchmark::State& state, Long almcod)
{
    timed(state, [&] {
        const HeldKardexFiles held;
        for (auto _ : state)
            checkTally(
                engineWarehouseMonth(almcod), expected().warehouseMonths.at(almcod), "warehouse kardex of a month");
    });
}

void warehouseMonthKardexRaw(benchmark::State& state, Long almcod)
{
    timed(state, [&] {
        std::int64_t read = 0;
        for (auto _ : state)
            checkTally(
                rawWarehouseMonth(almcod, read), expected().warehouseMonths.at(almcod), "warehouse kardex of a month");
    });
}

void articleMonthKardexRaw(benchmark::State& state)
{
    timed(state, [&] {
        std::int64_t read = 0;
        for (auto _ : state)
            checkTally(rawArticleMonth(read), expected().articleMonth, "article kardex of a month");
    });
}

void costOfSalesEngine(benchmark::State& state)
{
    timed(state, [&] {
        for (auto _ : state)
            if (!sameMonths(engineCostOfSales(false), expected().months))
                throw std::runtime_error("the cost of sales differs from the raw pass");
    });
}

void costOfSalesRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStockQueries raw(workload().store.file);
        for (auto _ : state)
            if (!sameMonths(raw.costOfSales(workload().year, workload().codes), expected().months))
                throw std::runtime_error("the raw cost of sales differs from its first run");
    });
}

void costOfSalesLiteral(benchmark::State& state)
{
    timed(state, [&] {
        for (auto _ : state)
            if (!sameMonths(engineCostOfSales(true), expected().months))
                throw std::runtime_error("the literal cost of sales differs from the one walk");
    });
}

double engineWarehouseValue()
{
    warehouse::BalanceRange range { "KrdexR02", 1, {} };
    range.at.ALMCOD = workload().busiestWarehouse;
    double total = 0;
    require(warehouse::stockValueTotal(range, total), "the stock value");
    return total;
}

FeedTally engineFeed()
{
    std::vector<Kardex> rows;
    require(warehouse::stockReportRows(workload().busiestWarehouse, warehouse::PlainPrintAbove, rows), "the feed");
    FeedTally tally;
    for (const Kardex& row : rows) {
        ++tally.rows;
        tally.stock += row.SALDO;
        tally.value += row.TOTVAL;
        tally.nameLetters += row.LINEA.view().size() + row.ARTICULO.view().size();
        tally.codes += row.ARTCOD + row.UNDCOD;
    }
    return tally;
}

// The windows hold the balances, lines and articles open while they run, so the check of a file's first
// open in the process is not timed.
struct HeldBalanceFiles {
    File<KrdexRes> kre;
    File<Linea> lin;
    File<Articulo> art;
    HeldBalanceFiles()
    {
        require(kre.open(), "opening KrdexRes");
        require(lin.open(), "opening Linea");
        require(art.open(), "opening Articulo");
    }
};

warehouse::CardSelection lastMonth()
{
    const QueryWorkload& w = workload();
    return { w.busiestWarehouse, w.lastMonth, w.shape.lastDay, w.codes };
}

// One run of the daily cards; `linesRead`, when given, is told how many movement lines it read.
CardsTally engineDailyCards(std::int64_t* linesRead = nullptr)
{
    File<KrdexRes> kre;
    require(warehouse::holdBalances(kre), "holding the balances");
    std::vector<warehouse::ArticleCard> cards;
    warehouse::RunMarks marks;
    warehouse::CardSelection selection = lastMonth();
    selection.linesRead = linesRead;
    require(warehouse::dailyMovements(selection, cards, marks), "the daily movements");
    warehouse::MarksWritten written;
    require(warehouse::writeRunMarks(marks, written), "the daily movements' marks");
    CardsTally t;
    t.articles = cards.size();
    for (const auto& card : cards) {
        t.openings += card.opening;
        t.closings += card.inRange ? card.closing : 0;
        t.lines += card.movements.size();
        for (const auto& m : card.movements)
            t.lineStocks += m.stock;
    }
    t.linesDated = static_cast<std::size_t>(written.lines);
    t.flagsWritten = static_cast<std::size_t>(written.flags);
    return t;
}

SheetTally tallyOf(const std::vector<warehouse::CountSheetRow>& rows)
{
    SheetTally t;
    for (const auto& row : rows) {
        ++t.rows;
        t.system += row.system;
        t.nameLetters += row.articleName.view().size() + row.lineName.view().size();
    }
    return t;
}

SheetTally engineSheet(bool daily)
{
    File<KrdexRes> kre;
    require(warehouse::holdBalances(kre), "holding the balances");
    std::vector<warehouse::CountSheetRow> rows;
    warehouse::RunMarks marks;
    if (daily)
        require(warehouse::dailyCountSheet(kre, lastMonth(), true, rows, marks), "the daily sheet");
    else
        require(warehouse::generalCountSheet(workload().busiestWarehouse, true, rows), "the general sheet");
    warehouse::MarksWritten written;
    require(warehouse::writeRunMarks(marks, written), "the daily sheet's flags");
    return tallyOf(rows);
}

void checkCards(const CardsTally& got, const CardsTally& want)
{
    if (!(got == want))
        throw std::runtime_error("daily movements: " + got.describe() + ", expected " + want.describe());
}

void checkSheet(const SheetTally& got, const SheetTally& want, const char* what)
{
    if (!(got == want))
        throw std::runtime_error(std::string(what) + ": " + got.describe() + ", expected " + want.describe());
}

void dailyCardsEngine(benchmark::State& state)
{
    timed(state, [&] {
        const HeldBalanceFiles held;
        for (auto _ : state)
            checkCards(engineDailyCards(), expected().dailyCards);
    });
}

void dailyCardsRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStockQueries raw(workload().store.file);
        const warehouse::CardSelection s = lastMonth();
        for (auto _ : state)
            checkCards(raw.dailyMovements(s.warehouse, s.from, s.to, s.codes), expected().dailyCards);
    });
}

void dailySheetEngine(benchmark::State& state)
{
    timed(state, [&] {
        const HeldBalanceFiles held;
        for (auto _ : state)
            checkSheet(engineSheet(true), expected().dailySheet, "daily sheet");
    });
}

void dailySheetRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStockQueries raw(workload().store.file);
        const warehouse::CardSelection s = lastMonth();
        for (auto _ : state)
            checkSheet(raw.dailySheet(s.warehouse, s.from, s.to, s.codes), expected().dailySheet, "daily sheet");
    });
}

void generalSheetEngine(benchmark::State& state)
{
    timed(state, [&] {
        const HeldBalanceFiles held;
        for (auto _ : state)
            checkSheet(engineSheet(false), expected().generalSheet, "general sheet");
    });
}

void generalSheetRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStockQueries raw(workload().store.file);
        for (auto _ : state)
            checkSheet(raw.generalSheet(workload().busiestWarehouse), expected().generalSheet, "general sheet");
    });
}

void checkValue(double got, double want)
{
    if (!agreeingAmount(got, want))
        throw std::runtime_error("stock value " + std::to_string(got) + ", expected " + std::to_string(want));
}

void checkFeed(const FeedTally& got, const FeedTally& want)
{
    if (!(got == want))
        throw std::runtime_error("report feed: " + got.describe() + ", expected " + want.describe());
}

void warehouseValueEngine(benchmark::State& state)
{
    timed(state, [&] {
        const HeldBalanceFiles held;
        for (auto _ : state)
            checkValue(engineWarehouseValue(), expected().warehouseValue);
    });
}

void warehouseValueRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStockQueries raw(workload().store.file);
        for (auto _ : state)
            checkValue(raw.warehouseStockValue(workload().busiestWarehouse), expected().warehouseValue);
    });
}

void reportFeedEngine(benchmark::State& state)
{
    timed(state, [&] {
        const HeldBalanceFiles held;
        for (auto _ : state)
            checkFeed(engineFeed(), expected().feed);
    });
}

void reportFeedRaw(benchmark::State& state)
{
    timed(state, [&] {
        RawStockQueries raw(workload().store.file);
        for (auto _ : state)
            checkFeed(raw.stockReportFeed(workload().busiestWarehouse, warehouse::PlainPrintAbove), expected().feed);
    });
}

// The product lines the balances name, which the report feed prints beside each balance; a firm
// generated without them gets them here.
void ensureLines()
{
    File<KrdexRes> kre;
    File<Linea> lin;
    require(kre.open(), "opening KrdexRes");
    require(lin.open(), "opening Linea");
    std::set<std::string> codes;
    kre.set();
    while (kre.next())
        codes.insert(kre.rec.LINCOD.str());
    for (const std::string& code : codes) {
        lin.clear();
        lin.rec.LINCOD = code;
        if (code.empty() || lin.get("Linea01"))
            continue;
        lin.clear();
        lin.rec.LINCOD = code;
        lin.rec.LINNOM = "LINEA " + code;
        require(lin.add(), "adding a line");
    }
}

Long busiestWarehouseOf(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT ALMCOD FROM \"CabMov\" GROUP BY ALMCOD ORDER BY COUNT(*) DESC LIMIT 1", -1, &s, nullptr);
    const Long found = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    sqlite3_close(db);
    if (found == 0)
        throw std::runtime_error("no movements to find the busiest warehouse by");
    return found;
}

// VELMOR_BENCH_EVES_UNKEPT=1 leaves the firm as a month of postings after its rebuild left it where a
// posting kept no month end: no pair keeps the eve of the last month, whose lines the cards then read
// line by line from each pair's month end before.
void forgetEvesOfTheLastMonth(StdDate lastMonth)
{
    if (!std::getenv("VELMOR_BENCH_EVES_UNKEPT"))
        return;
    File<KrdexMes> krm;
    require(krm.open(), "opening the month ends");
    const Long eve = warehouse::monthBefore(warehouse::monthOf(lastMonth));
    Transaction tx({ &krm });
    require(tx.status(), "forgetting the eves");
    krm.set();
    while (krm.next())
        if (krm.rec.MES == eve)
            require(krm.remove(), "forgetting an eve");
    require(tx.commit(), "forgetting the eves");
}

// The generated firm's balances are random: they are settled by a rebuild first, as the stock benchmark
// does; then each work's result is taken from the raw side and checked against the engine's.
void prepareAndCheck()
{
    QueryWorkload& w = workload();
    w.settle();
    w.rebuildAsConfigured();
    w.busiestWarehouse = busiestWarehouseOf(w.store.file);
    ensureLines();
    const auto last = fromStdDate(w.shape.lastDay);
    w.year = static_cast<int>(last.year());
    w.lastYear = toStdDate(w.year, 1, 1);
    w.lastMonth = toStdDate(w.year, static_cast<unsigned>(last.month()), 1);
    forgetEvesOfTheLastMonth(w.lastMonth);

    RawStockQueries raw(w.store.file);
    expected().warehouse = raw.warehouseKardex(w.busiestWarehouse, w.lastYear, w.shape.lastDay, w.codes);
    expected().article = raw.articleKardex(
        PostingWorkload::PostingWarehouse, w.articles.front(), w.shape.firstDay, w.shape.lastDay, w.codes);
    expected().months = raw.costOfSales(w.year, w.codes);
    expected().warehouseValue = raw.warehouseStockValue(w.busiestWarehouse);
    expected().feed = raw.stockReportFeed(w.busiestWarehouse, warehouse::PlainPrintAbove);
    checkValue(engineWarehouseValue(), expected().warehouseValue);
    checkFeed(engineFeed(), expected().feed);
    checkTally(engineKardex(selection(w.busiestWarehouse, 0, w.lastYear)), expected().warehouse, "warehouse kardex");
    checkTally(engineKardex(selection(PostingWorkload::PostingWarehouse, w.articles.front(), w.shape.firstDay)),
        expected().article, "article kardex");
    if (!sameMonths(engineCostOfSales(false), expected().months))
        throw std::runtime_error("the cost of sales differs from the raw pass");

    // The first run on a store not yet marked puts its lines' dates right once, and dates the month's
    // articles' undated lines; every later run finds them dated.
    const auto started = std::chrono::steady_clock::now();
    const CardsTally first = engineDailyCards();
    const std::chrono::duration<double> firstTook = std::chrono::steady_clock::now() - started;
    expected().dailyCards = raw.dailyMovements(w.busiestWarehouse, w.lastMonth, w.shape.lastDay, w.codes);
    std::int64_t linesRead = 0;
    checkCards(engineDailyCards(&linesRead), expected().dailyCards);
    expected().dailySheet = raw.dailySheet(w.busiestWarehouse, w.lastMonth, w.shape.lastDay, w.codes);
    checkSheet(engineSheet(true), expected().dailySheet, "daily sheet");
    expected().generalSheet = raw.generalSheet(w.busiestWarehouse);
    checkSheet(engineSheet(false), expected().generalSheet, "general sheet");

    // The article's month, on the store the cards' first run marked dated: both sides open at its pair's
    // month end, read the same lines and come to the card the whole walk gives.
    std::int64_t rawMonthRead = 0, engineMonthRead = 0, wholeRead = 0;
    expected().articleMonth = rawArticleMonth(rawMonthRead);
    checkTally(engineArticleMonth(&engineMonthRead), expected().articleMonth, "article kardex of a month");
    checkTally(
        raw.articleKardex(PostingWorkload::PostingWarehouse, w.articles.front(), w.lastMonth, w.shape.lastDay, w.codes),
        expected().articleMonth, "article kardex of a month, walked whole");
    if (rawMonthRead != engineMonthRead)
        throw std::runtime_error("the article's month: the engine read " + std::to_string(engineMonthRead)
            + " lines, the raw pass " + std::to_string(rawMonthRead));
    // Each warehouse's month, every article: each pair at its month end on both sides, the same lines
    // read, the card the walk of every header gives.
    for (Long almcod = 1; almcod <= std::min(w.shape.warehouses, 4); ++almcod) {
        std::int64_t rawWarehouseRead = 0, engineWarehouseRead = 0;
        KardexTally& month = expected().warehouseMonths[almcod];
        month = rawWarehouseMonth(almcod, rawWarehouseRead);
        checkTally(engineWarehouseMonth(almcod, &engineWarehouseRead), month, "warehouse kardex of a month");
        checkTally(raw.warehouseKardex(almcod, w.lastMonth, w.shape.lastDay, w.codes), month,
            "warehouse kardex of a month, walked whole");
        if (rawWarehouseRead != engineWarehouseRead)
            throw std::runtime_error("warehouse " + std::to_string(almcod) + "'s month: the engine read "
                + std::to_string(engineWarehouseRead) + " lines, the raw pass " + std::to_string(rawWarehouseRead));
        const std::string which = "warehouse " + std::to_string(almcod) + "'s kardex of the last month";
        benchmark::AddCustomContext(which, month.describe());
        benchmark::AddCustomContext(which + ", lines read", std::to_string(engineWarehouseRead));
    }
    std::int64_t rawYearRead = 0;
    checkTally(raw.warehouseKardexFromMonthEnds(w.busiestWarehouse, w.lastYear, w.shape.lastDay, w.codes, rawYearRead),
        expected().warehouse, "warehouse kardex of the last year, from the month ends");
    warehouse::KardexSelection whole
        = selection(PostingWorkload::PostingWarehouse, w.articles.front(), w.shape.firstDay);
    whole.linesRead = &wholeRead;
    checkTally(engineKardex(whole), expected().article, "article kardex");

    benchmark::AddCustomContext(
        "daily movements, first run", first.describe() + " in " + std::to_string(firstTook.count()) + " s");
    benchmark::AddCustomContext("daily movements, second run", expected().dailyCards.describe());
    benchmark::AddCustomContext("daily movements, lines read by a run", std::to_string(linesRead));
    benchmark::AddCustomContext("daily sheet", expected().dailySheet.describe());
    benchmark::AddCustomContext("general sheet", expected().generalSheet.describe());
    benchmark::AddCustomContext("firm", w.shape.fingerprint());
    benchmark::AddCustomContext("busiest warehouse", std::to_string(w.busiestWarehouse));
    benchmark::AddCustomContext("warehouse kardex", expected().warehouse.describe());
    benchmark::AddCustomContext("stock report feed", expected().feed.describe());
    benchmark::AddCustomContext("busy article", std::to_string(w.articles.front()));
    benchmark::AddCustomContext("article kardex", expected().article.describe());
    benchmark::AddCustomContext("article kardex of the last month", expected().articleMonth.describe());
    benchmark::AddCustomContext("article kardex, lines read",
        "the last month " + std::to_string(engineMonthRead) + " (raw pass " + std::to_string(rawMonthRead)
            + "), the whole history " + std::to_string(wholeRead));
}

void registerBenchmarks()
{
    const PairedBenchmark benchmarks[] = {
        { "WarehouseKardexLastYear/engine", warehouseKardexEngine, benchmark::kMillisecond, 0.5 },
        { "WarehouseKardexLastYear/raw", warehouseKardexRaw, benchmark::kMillisecond, 0.5 },
        { "ArticleKardexTenYears/engine", articleKardexEngine, benchmark::kMillisecond },
        { "ArticleKardexTenYears/raw", articleKardexRaw, benchmark::kMillisecond },
        { "ArticleKardexLastMonth/engine", articleMonthKardexEngine, benchmark::kMillisecond },
        { "ArticleKardexLastMonth/raw", articleMonthKardexRaw, benchmark::kMillisecond },
        { "CostOfSalesTwelveMonths/engine", costOfSalesEngine, benchmark::kMillisecond, 0.5 },
        { "CostOfSalesTwelveMonths/raw", costOfSalesRaw, benchmark::kMillisecond, 0.5 },
        { "WarehouseStockValue/engine", warehouseValueEngine, benchmark::kMillisecond },
        { "WarehouseStockValue/raw", warehouseValueRaw, benchmark::kMillisecond },
        { "WarehouseStockReportFeed/engine", reportFeedEngine, benchmark::kMillisecond },
        { "WarehouseStockReportFeed/raw", reportFeedRaw, benchmark::kMillisecond },
        { "DailyMovementsLastMonth/engine", dailyCardsEngine, benchmark::kMillisecond },
        { "DailyMovementsLastMonth/raw", dailyCardsRaw, benchmark::kMillisecond },
        { "DailyCountSheetLastMonth/engine", dailySheetEngine, benchmark::kMillisecond },
        { "DailyCountSheetLastMonth/raw", dailySheetRaw, benchmark::kMillisecond },
        { "GeneralCountSheet/engine", generalSheetEngine, benchmark::kMillisecond },
        { "GeneralCountSheet/raw", generalSheetRaw, benchmark::kMillisecond },
    };
    registerPairs(benchmarks);
    std::vector<PairedBenchmark> months;
    for (Long almcod = 1; almcod <= std::min(workload().shape.warehouses, 4); ++almcod) {
        months.push_back({ WarehouseMonthEngine[almcod - 1],
            [almcod](benchmark::State& state) { warehouseMonthKardexEngine(state, almcod); },
            benchmark::kMillisecond });
        months.push_back({ WarehouseMonthRaw[almcod - 1],
            [almcod](benchmark::State& state) { warehouseMonthKardexRaw(state, almcod); }, benchmark::kMillisecond });
    }
    registerPairs(months);
    if (workload().shape.scale <= LiteralScale) {
        const PairedBenchmark literal[] = {
            { "CostOfSalesTwelveMonthsRebuilding", costOfSalesLiteral, benchmark::kMillisecond, 0, 1 }, // unpaired
        };
        registerPairs(literal);
    }
}

} // namespace
} // namespace vlm::bench

int main(int argc, char** argv)
{
    using namespace vlm::bench;
    return runBenchProgram(argc, argv, { "bench_stock_queries", Goal, prepareAndCheck, registerBenchmarks });
}
