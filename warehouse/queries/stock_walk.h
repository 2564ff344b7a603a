#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/fixed_string.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/krdexmes.h"
#include "warehouse/documents/balance_replay.h"
#include "warehouse/documents/movement_rules.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vlm::warehouse {

class ArticleLines;
struct PairOpening;

// What the stock queries vary in the one walk of the movements (D32). The walk counts as the rebuild
// counts (scan filter, base quantity, the replay's order of a day's lines, its cost step); with these
// defaults it is the rebuild's replay and its balances are those the rebuild stores.
struct StockWalk {
    enum class Order {
        MovementDate, // headers by date and legal number (CabMov02), as the rebuild reads them
        DocumentDate, // headers by document date (KeyFchDoc); a header without one never counts
    };
    enum class Value {
        Counted, // the replay's value of a line (countedLineValue)
        CostOfSales, // the line's total after the header's discount, without IGV, in soles
    };

    Order order = Order::MovementDate;
    Value value = Value::Counted;
    // Whose average cost a stock-in takes part in: empty for each header's own warehouse (the rebuild),
    // else the chosen warehouse's, 0 for none (a card merging every warehouse values no stock).
    std::optional<Long> costingWarehouse;
    // One balance per warehouse and article, or one per article with every warehouse merged (its
    // PairKey's warehouse is then 0).
    bool perWarehouse = true;
    // What is walked: one warehouse (0 or below: all), one product line (blank: all), one article
    // (0 or below: all; one article is read through its own lines, in the same order).
    Long warehouse = 0;
    String<3> line;
    Long article = 0;
    StockCodes codes = StockCodes::configured();
    // With one article: each of its lines as the walk reads it, with its header, before any selection
    // (a line whose header is gone is not told). What else a run learns of the article's lines comes
    // from this one read.
    std::function<void(const CabMov& header, const DetMov& line, std::int64_t lineRecord)> lineRead;
    // Told which movement the walk is at, by date towards `lastDay` (the last day it will be asked
    // for; 0 when not known); once it asks to stop, the walk reads no further and its balances stop
    // where it was, so a stopped run must show nothing of them. Not owned.
    PassProgress* progress = nullptr;
    StdDate lastDay = 0;
    // With one warehouse counted as its balances count it (the configured codes, the warehouse's own
    // costing, every product line, by movement date, the replay's values), in a store whose lines carry
    // their headers' dates: the walk opens each pair (the article's, or every pair the warehouse's
    // balance records name, while they name every pair that moved there) at its kept month end before the
    // month of this day (from the article's first movement when the pair keeps none) and reads its lines
    // since then (from this day's month where the pair keeps every month end: it does not move between),
    // none after `lastDay` or the eve of this day, whichever is later: one article's by their
    // article and dates, a whole warehouse's through its own headers by date from this day's month (and
    // back as far as warehouseHeadersFrom finds it worth), a pair opening before that by its article. So
    // a short range costs its month's lines, not the years, and a quiet warehouse's month not the lines
    // its articles have in the busy ones. 0, or a walk counted otherwise: every line is read.
    StdDate openAtMonthEndBefore = 0;
    // Told how many movement lines the walk read, when given. Not owned.
    std::int64_t* linesRead = nullptr;
};

// What a read of one warehouse's headers by date met: every warehouse's headers, the warehouse's own
// that move stock, and their lines.
struct WarehouseHeadersMet {
    std::int64_t headers = 0;
    std::int64_t own = 0;
    std::int64_t lines = 0;
};

// The first day of the month from which a whole warehouse's month reads the warehouse's headers before
// `month` (the range's), its pairs opening on the days `pairsOpen` (0: from the first movement), after
// a read of the range's headers met `met`. A month is read so while the share of the pairs open there
// (those opening then or before) is above what reading every warehouse's headers and the warehouse's
// lines costs against reading the lines of every open pair's article in every warehouse, as the range's
// month tells it. Before that day the pairs then open read their articles' lines: a busy warehouse's
// pairs cost little more that way, while a quiet one reads its own headers back as far as enough of its
// pairs are open.
StdDate warehouseHeadersFrom(StdDate month, std::vector<StdDate> pairsOpen, const WarehouseHeadersMet& met);

// Reads the headers dated from `first` through `last` in the replay's order and tells `take` of each, with
// where it stands and the lines file to read its lines through; `take` answers whether to read on.
Status eachHeader(
    StdDate first, StdDate last, const std::function<bool(const CabMov&, std::int64_t, File<DetMov>&)>& take);

// One line of an article read with its header, and where both stand.
struct ArticleMovement {
    CabMov header;
    std::int64_t headerRecord = 0;
    DetMov line;
    std::int64_t lineRecord = 0;
};

// Puts one article's lines in the order a walk of the headers meets them: the headers in the walk's key
// order (records of equal keys as they were entered), a header's lines in their key order.
void sortInWalkOrder(std::vector<ArticleMovement>& movements, StockWalk::Order order);

// One counted line as the walk meets it, with its group's balance before and after it.
struct WalkedLine {
    const CabMov& header;
    const DetMov& line;
    double quantity = 0; // base quantity
    double value = 0; // the line's value for this walk
    const ReplayedBalance& before;
    const ReplayedBalance& after;
};

// Walks the movements from the first replayed day forward, day by day as far as it is asked, keeping
// every group's balance in memory; nothing is written. A walk holds its files open until it ends.
class StockWalker {
public:
    using Balances = std::map<PairKey, ReplayedBalance>;
    using LineSeen = std::function<void(const WalkedLine&)>;

    explicit StockWalker(StockWalk walk);

    // Walks the counted movements dated up to `day` (included) that were not walked yet, in order;
    // `seen` hears each line taken, after its balance took it.
    Status advanceTo(StdDate day, const LineSeen& seen = {});
    const Balances& balances() const { return balances_; }

private:
    Status open();
    Status readArticle();
    Status opensAtMonthEnd(bool& opens) const;
    Status readArticleSinceMonthEnd();
    Status readWarehouseSinceMonthEnds();
    Status readPairSinceMonthEnd(File<KrdexMes>& krm, ArticleLines& lines, Long article);
    StdDate lastDayRead() const;
    PairOpening openPair(File<KrdexMes>& krm, Long article);
    Status readPairLines(ArticleLines& lines, Long article, StdDate first, StdDate last);
    Status readWarehouseHeaders(
        StdDate first, StdDate last, const std::map<Long, StdDate>& openedFrom, WarehouseHeadersMet& met);
    void keepArticleLine(const ArticleMovement& movement, StdDate from, StdDate through);
    void countRead(std::int64_t lines) const;
    Status nextHeader(StdDate day, bool& more);
    StdDate dateOf(const CabMov& header) const;
    bool takesHeader(const CabMov& header) const;
    bool takesLine(const DetMov& line) const;
    bool costed(const CabMov& header);
    void step(const CabMov& header, const DetMov& line, const LineSeen& seen);
    bool goesOn(const CabMov& header);

    StockWalk walk_;
    File<CabMov> cab_;
    File<DetMov> det_;
    File<Almacen> alm_;
    bool opened_ = false;
    bool ended_ = false;
    std::optional<CabMov> pending_; // a header read past the day last asked for
    bool byArticle_ = false; // the walk's lines read by article into article_, not by header
    std::vector<ArticleMovement> article_; // the articles' movements read, in walk order
    std::size_t nextMovement_ = 0;
    std::map<Long, bool> costingWarehouses_;
    StdDate firstDay_ = 0; // of the first header walked, where the progress starts
    Balances balances_;
};

// What a walk reads of a header: what decides whether and how its lines count, and what a card shows
// of it.
std::vector<int> walkedHeaderFields();
// What a walk reads of a line: what it moves and is worth.
std::vector<int> walkedLineFields();

// A line's value for the cost of sales: its total less the header's discount, without the IGV its
// prices include on a taxed line, in soles at the header's rate.
double costOfSalesValue(const CabMov& header, const DetMov& line);

} // namespace vlm::warehouse
