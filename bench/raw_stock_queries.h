#pragma once

#include "warehouse/documents/balance_replay.h"
#include "warehouse/documents/movement_rules.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vlm::bench {

// A kardex amount, a cent value by the stock rules, as a whole count of cents.
std::int64_t cents(double amount);

// What a kardex came to, to tell that both sides computed the same card: how many openings, lines
// and closings, and their figures summed. The sides add their lines in different orders (the engine's
// kardex lists them by article, the raw walk by date), and a double sum of a year's values, near 10^12,
// differs by cents with the order alone; the amounts, cent values each, are summed in whole cents,
// which any order adds exactly.
struct KardexTally {
    std::size_t openings = 0;
    std::size_t lines = 0;
    std::size_t closings = 0;
    double closingStock = 0;
    std::int64_t closingValue = 0; // in cents
    std::int64_t lineValues = 0; // the running value after each line, in cents, summed
    std::int64_t lineTotals = 0; // in cents

    bool operator==(const KardexTally&) const;
    std::string describe() const;
};

// What a warehouse's stock report feed came to: its rows, their stock and value summed, the length of
// the names they carry and their article and unit codes summed, to tell that both sides read the same
// balances, names and codes.
struct FeedTally {
    std::size_t rows = 0;
    double stock = 0;
    double value = 0;
    std::size_t nameLetters = 0;
    std::int64_t codes = 0;

    bool operator==(const FeedTally&) const;
    std::string describe() const;
};

// What a run of quantity cards came to: its articles and lines, the openings, closings and the stock after
// each line summed, and the line dates and moved flags it wrote.
struct CardsTally {
    std::size_t articles = 0;
    std::size_t lines = 0;
    double openings = 0;
    double closings = 0;
    double lineStocks = 0;
    std::size_t linesDated = 0;
    std::size_t flagsWritten = 0;

    bool operator==(const CardsTally&) const;
    std::string describe() const;
};

// What a count sheet came to: its rows, the system stock summed and the letters of the names it prints.
struct SheetTally {
    std::size_t rows = 0;
    double system = 0;
    std::size_t nameLetters = 0;

    bool operator==(const SheetTally&) const;
    std::string describe() const;
};

// The month figures of a cost of sales, in order: opening, two purchase sums, closing.
using MonthTally = std::vector<double>;

// The stock queries written straight against SQLite over the engine's store, with the domain's own
// arithmetic (base quantity, line value, the replay's cost step): the same reads in the same orders,
// so that only the storage differs.
class RawStockQueries {
public:
    explicit RawStockQueries(const std::filesystem::path& databaseFile);
    ~RawStockQueries();
    RawStockQueries(const RawStockQueries&) = delete;
    RawStockQueries& operator=(const RawStockQueries&) = delete;

    // One warehouse's card (every article), by date from the first replayed day to `to`.
    KardexTally warehouseKardex(Long almcod, StdDate from, StdDate to, const warehouse::StockCodes& codes);
    // One article's card in one warehouse, its lines read with their headers in one read.
    KardexTally articleKardex(Long almcod, Long article, StdDate from, StdDate to, const warehouse::StockCodes& codes);
    // The same card from the pair's month end before the month of `from`: the article's lines since, read
    // with their headers by article and date, replayed onto it. `linesRead` is told how many lines it read.
    KardexTally articleKardexFromMonthEnd(Long almcod, Long article, StdDate from, StdDate to,
        const warehouse::StockCodes& codes, std::int64_t& linesRead);
    // A whole warehouse's card from each pair's month end before the month of `from`: every pair its
    // balance records name, each article's lines since read with their headers by article and date, the
    // warehouse's replayed onto its month end, all in the walk's order. `linesRead` as above.
    KardexTally warehouseKardexFromMonthEnds(
        Long almcod, StdDate from, StdDate to, const warehouse::StockCodes& codes, std::int64_t& linesRead);
    // Every month of one year, in one walk by document date with the balances read at each month's edges.
    std::vector<MonthTally> costOfSales(int year, const warehouse::StockCodes& codes);

    // The stored value of one warehouse's balances, summed in the order of its key.
    double warehouseStockValue(Long almcod);
    // One warehouse's balances above `above` by article code, each with its line's and article's names.
    FeedTally stockReportFeed(Long almcod, double above);

    // The daily movements of a warehouse over a range: the articles its counting headers moved (that exist),
    // each one's card by its lines read with their headers, then the line dates and moved flags written
    // where they differ, in one transaction.
    CardsTally dailyMovements(Long almcod, StdDate from, StdDate to, const warehouse::StockCodes& codes);
    // The daily count sheet: the moved articles with their balance in the warehouse and their line's name,
    // then the moved flags.
    SheetTally dailySheet(Long almcod, StdDate from, StdDate to, const warehouse::StockCodes& codes);
    // The general count sheet: the warehouse's balances above 0.01 by article, with their names.
    SheetTally generalSheet(Long almcod);

private:
    struct Card;
    std::set<Long> movedArticles(Long almcod, StdDate from, StdDate to, const warehouse::StockCodes& codes);
    // Throws unless the store carries the mark that its lines carry their headers' dates.
    void requireLinesDated();
    // Where a walk of the pair opens: its month end before `month` and the first day after it, else
    // no balance and the first day 0.
    std::pair<warehouse::ReplayedBalance, StdDate> monthEndBefore(Long almcod, Long article, Long month);
    // Hands `take` each line of `article` with its header, by article and date: those without a date when
    // `first` is after 0, then those dated from `first` through `last`; answers how many it read.
    std::int64_t articleLinesSince(
        Long article, StdDate first, StdDate last, const std::function<void(sqlite3_stmt*)>& take);
    std::size_t writeFlags(const std::set<Long>& moved);
    sqlite3_stmt* prepare(const std::string& sql);
    void check(int rc, const char* what) const;
    std::vector<DetMov> linesOf(Long nromov);
    bool costing(Long almcod);
    void step(Card& card, const CabMov& header, const DetMov& line, StdDate from, bool costed);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::map<Long, bool> costing_;
};

} // namespace vlm::bench
