/*
 * Works out stock reports and count sheets with hand-written SQL on a SQLite store and reduces
 * each result to a small tally that can be compared and printed. A query method takes its
 * statement from the cache in prepare, walks it with eachRow, and turns rows into CabMov and
 * DetMov records. The card reports then replay those movements in date order through step into a
 * Card, which closed sums up. Reports that start from month ends open each pair with
 * monthEndBefore and read only what came after, so they first require the store's mark that its
 * lines are dated. The daily methods also write the articles' SEMOVIO flags, inside a transaction.
 */
#include "bench/raw_stock_queries.h"

#include "bench/raw_sqlite.h"
#include "dictionary/records/kardex.h"
#include "dictionary/rounding.h"
#include "warehouse/documents/balance_months.h"
#include "warehouse/queries/count_sheet.h"
#include "warehouse/queries/stock_walk.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace vlm::bench {

namespace {

// The store's unique keys are partial indexes that leave out the blank key; SQLite takes one for a
// bound value only when the statement repeats the index's condition, as the engine's statements do.
constexpr const char* ArticleKeyKept = " AND NOT (ARTCOD = 0)";

// headerAt reads these by position, so a column added, dropped or moved here has to change there
// and in HeaderColumnCount too.
constexpr const char* QueryHeaderColumns = "h.NROMOV, h.FECHA, h.FCHDOC, h.NUMERO, h.TRACOD, h.DOCCOD, h.TIPMOV, "
                                           "h.FLGANU, h.ALMCOD, h.MONCOD, h.DOLVEN, h.INCLUYE, h.PIGV, h.P_DSCTO, "
                                           "h.SUBTOT";
// The number of names in QueryHeaderColumns, and so the index of the first column a query puts
// after them. With 15 header columns at 0 to 14, a position selected next is column 15 and a line
// that follows it starts at 16.
constexpr int HeaderColumnCount = 15;
// Seven columns, in the order lineAt reads them. A line's position selected right after them is
// therefore at the line's first column plus 7.
constexpr const char* QueryLineColumns = "d.NROMOV, d.LINCOD, d.ARTCOD, d.CANTID, d.TOTAL, d.EQUIVALENCIA, "
                                         "d.EXONERADO";

// Reads the fields in the order of QueryHeaderColumns, starting at column `first`. Fields not
// listed there keep the value a new CabMov gives them.
CabMov headerAt(sqlite3_stmt* s, int first)
{
    CabMov h;
    h.NROMOV = sqlite3_column_int(s, first);
    h.FECHA = sqlite3_column_int(s, first + 1);
    h.FCHDOC = sqlite3_column_int(s, first + 2);
    h.NUMERO = sqlite3_column_int(s, first + 3);
    h.TRACOD = sqlite3_column_int(s, first + 4);
    h.DOCCOD = columnText(s, first + 5);
    h.TIPMOV = columnText(s, first + 6);
    h.FLGANU = columnText(s, first + 7);
    h.ALMCOD = sqlite3_column_int(s, first + 8);
    h.MONCOD = columnText(s, first + 9);
    h.DOLVEN = sqlite3_column_double(s, first + 10);
    h.INCLUYE = columnText(s, first + 11);
    h.PIGV = sqlite3_column_double(s, first + 12);
    h.P_DSCTO = sqlite3_column_double(s, first + 13);
    h.SUBTOT = sqlite3_column_double(s, first + 14);
    return h;
}

// The counterpart of headerAt for QueryLineColumns. `first` is 0 when the line is read alone and
// comes after the header's columns in a joined read.
DetMov lineAt(sqlite3_stmt* s, int first)
{
    DetMov d;
    d.NROMOV = sqlite3_column_int(s, first);
    d.LINCOD = columnText(s, first + 1);
    d.ARTCOD = sqlite3_column_int(s, first + 2);
    d.CANTID = sqlite3_column_double(s, first + 3);
    d.TOTAL = sqlite3_column_double(s, first + 4);
    d.EQUIVALENCIA = sqlite3_column_double(s, first + 5);
    d.EXONERADO = columnText(s, first + 6);
    return d;
}

// For a text that is empty or all spaces the search gives npos, and npos + 1 wraps round to 0, so
// the result is an empty string.
std::string rtrimmed(std::string text)
{
    text.resize(text.find_last_not_of(' ') + 1);
    return text;
}

// Steps the statement to its end and calls `row` for each row. The statement must be bound
// already, and since prepare shares one statement per SQL text, `row` must not run the same text
// again while it is being walked.
template <class Row> void eachRow(sqlite3* db, sqlite3_stmt* s, Row&& row)
{
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        row(s);
    // Resetting comes before the error test, so that the cached statement can be bound and run
    // again in either case. The bound values survive the reset.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("raw SQLite: ") + sqlite3_errmsg(db));
}

// Narrower than countsForStock alone: a header that counts but has direction 0 is refused here.
// The replays use this test, while the lists of moved articles take the wider one.
bool moves(const CabMov& h, const warehouse::StockCodes& codes)
{
    return warehouse::countsForStock(h, codes) && warehouse::stockDirection(h) != 0;
}

} // namespace

// Whole cents add up exactly, so tallies summed this way can be compared with ==, whatever the
// order of the additions. For example 12.34 becomes 1234; half a cent rounds away from zero.
std::int64_t cents(double amount)
{
    return std::llround(amount * 100);
}

// The amounts are whole cents and must be equal. closingStock is a sum of doubles, whose last
// digits depend on the order of adding, so it goes through agreeingQuantity.
bool KardexTally::operator==(const KardexTally& o) const
{
    return openings == o.openings && lines == o.lines && closings == o.closings
        && agreeingQuantity(closingStock, o.closingStock) && closingValue == o.closingValue
        && lineValues == o.lineValues && lineTotals == o.lineTotals;
}

std::string KardexTally::describe() const
{
    std::ostringstream out;
    // Turns the sums of cents back into amounts for reading: 1234 is shown as 12.34.
    const auto amount = [](std::int64_t inCents) { return decimalText(static_cast<double>(inCents) / 100, 2); };
    out << openings << " openings, " << lines << " lines, " << closings << " closings, stock " << closingStock
        << " worth " << amount(closingValue) << ", lines worth " << amount(lineValues) << " and " << amount(lineTotals);
    return out.str();
}

// Here the value is summed as a double and not in cents, so it needs a tolerant comparison just as
// the stock does. The counts and code sums are integers and must match exactly.
bool FeedTally::operator==(const FeedTally& o) const
{
    return rows == o.rows && agreeingQuantity(stock, o.stock) && agreeingAmount(value, o.value)
        && nameLetters == o.nameLetters && codes == o.codes;
}

std::string FeedTally::describe() const
{
    std::ostringstream out;
    out << rows << " balances, stock " << stock << " worth " << value << ", " << nameLetters
        << " letters of names, codes summing " << codes;
    return out.str();
}

// The three stock sums are doubles and compared as quantities. linesDated and flagsWritten are
// part of the comparison, so two runs agree only if they also wrote the same number of rows.
bool CardsTally::operator==(const CardsTally& o) const
{
    return articles == o.articles && lines == o.lines && agreeingQuantity(openings, o.openings)
        && agreeingQuantity(closings, o.closings) && agreeingQuantity(lineStocks, o.lineStocks)
        && linesDated == o.linesDated && flagsWritten == o.flagsWritten;
}

std::string CardsTally::describe() const
{
    std::ostringstream out;
    out << articles << " articles, " << lines << " lines, openings " << openings << ", closings " << closings
        << ", stocks after the lines " << lineStocks << ", " << linesDated << " lines dated, " << flagsWritten
        << " flags written";
    return out.str();
}

bool SheetTally::operator==(const SheetTally& o) const
{
    return rows == o.rows && agreeingQuantity(system, o.system) && nameLetters == o.nameLetters;
}

std::string SheetTally::describe() const
{
    std::ostringstream out;
    out << rows << " articles, system stock " << system << ", " << nameLetters << " letters of names";
    return out.str();
}

// What a kardex gathers while its movements are replayed. step fills it line by line and closed
// turns it into the final tally.
struct RawStockQueries::Card {
    // By article, for one warehouse. An article is here once it has an opening or any replayed
    // line, even if all its lines come before the range.
    std::map<Long, warehouse::ReplayedBalance> balances;
    // The articles with at least one line on or after the range's first day. step adds an article
    // here only after creating its balance, so each one has an entry in `balances`.
    std::set<Long> inRange;
    KardexTally tally;
};

RawStockQueries::RawStockQueries(const std::filesystem::path& databaseFile)
{
    db_ = openAsTheEngine(databaseFile);
}

RawStockQueries::~RawStockQueries()
{
    // The statements belong to this map and have to be finalized before the connection closes,
    // because sqlite3_close refuses with SQLITE_BUSY while any remain.
    for (auto& [sql, s] : statements_)
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

// Takes SQLITE_ROW and SQLITE_DONE as success too, as they are normal results of a step. The
// message is read from the connection, so this must run before another call on it replaces the
// error.
void RawStockQueries::check(int rc, const char* what) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(std::string("raw SQLite, ") + what + ": " + sqlite3_errmsg(db_));
}

// Keeps one statement per SQL text for the life of the object. The caller gets a borrowed pointer:
// it must not finalize it, and has to bind every parameter anew, since the values of the last use
// are still there.
sqlite3_stmt* RawStockQueries::prepare(const std::string& sql)
{
    auto& s = statements_[sql];
    // A failed preparation leaves the slot null, so a later call with the same text tries again.
    if (!s)
        check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), sql.c_str());
    return s;
}

// Adds the stored TOTVAL of the warehouse's balances as doubles, in the order the query fixes. A
// warehouse without balances gives 0.
double RawStockQueries::warehouseStockValue(Long almcod)
{
    sqlite3_stmt* s = prepare("SELECT TOTVAL FROM \"KrdexRes\" WHERE ALMCOD = ?1"
                              " ORDER BY ALMCOD, LINCOD COLLATE VLM_NOCASE, ARTCOD, _pos");
    sqlite3_bind_int(s, 1, almcod);
    double total = 0;
    eachRow(db_, s, [&](sqlite3_stmt* row) { total += sqlite3_column_double(row, 0); });
    return total;
}

FeedTally RawStockQueries::stockReportFeed(Long almcod, double above)
{
    // The left joins keep a balance whose line or article row is missing, and such a balance still
    // counts in the tally. Numbers from a missing row are read as 0.
    sqlite3_stmt* s = prepare("SELECT k.SALACT, k.TOTVAL, k.COSPRO, k.LINCOD, l.LINNOM, a.ARTNOM, a.UNDCOD, k.ARTCOD"
                              " FROM \"KrdexRes\" AS k"
                              " LEFT JOIN \"Linea\" AS l ON l.LINCOD = k.LINCOD COLLATE VLM_NOCASE"
                              " LEFT JOIN \"Articulo\" AS a ON a.ARTCOD = k.ARTCOD AND NOT (a.ARTCOD = 0)"
                              " WHERE k.ALMCOD = ?1 AND NOT (k.ALMCOD = 0 AND k.ARTCOD = 0)"
                              " ORDER BY k.ALMCOD, k.ARTCOD, k._pos");
    sqlite3_bind_int(s, 1, almcod);
    FeedTally tally;
    std::vector<Kardex> rows; // as the engine's feed keeps them for the work file
    const auto letters = [](std::string text) {
        text.erase(text.find_last_not_of(' ') + 1);
        return text.size();
    };
    eachRow(db_, s, [&](sqlite3_stmt* row) {
        const double stock = sqlite3_column_double(row, 0);
        // Strictly above: a stock equal to `above` is left out. Written as a negation, the test
        // would also leave out a value that is not a number.
        if (!(stock > above))
            return;
        Kardex fed {};
        fed.SALDO = stock;
        fed.TOTVAL = sqlite3_column_double(row, 1);
        fed.COSPRO = sqlite3_column_double(row, 2);
        fed.LINCOD = columnText(row, 3);
        fed.LINEA = columnText(row, 4);
        fed.ARTICULO = columnText(row, 5);
        fed.UNDCOD = sqlite3_column_int(row, 6);
        fed.ARTCOD = sqlite3_column_int(row, 7);
        rows.push_back(fed);
        ++tally.rows;
        // A cheap check that both sides read the same articles and units: article 120 with unit 3
        // adds 123.
        tally.codes += fed.ARTCOD + fed.UNDCOD;
        tally.stock += fed.SALDO;
        tally.value += fed.TOTVAL;
        // Counts bytes after the trailing spaces are cut, so padding does not make two equal names
        // differ.
        tally.nameLetters += letters(columnText(row, 4)) + letters(columnText(row, 5));
    });
    return tally;
}

// Reads all the lines into a vector before returning, so the shared statement is free again for
// the next header while the caller's own header scan goes on.
std::vector<DetMov> RawStockQueries::linesOf(Long nromov)
{
    sqlite3_stmt* s = prepare(std::string("SELECT ") + QueryLineColumns
        + " FROM \"DetMov\" AS d WHERE d.NROMOV = ?1 ORDER BY d.LINCOD COLLATE VLM_NOCASE, d.ARTCOD, d._pos");
    sqlite3_bind_int(s, 1, nromov);
    std::vector<DetMov> lines;
    eachRow(db_, s, [&](sqlite3_stmt* r) { lines.push_back(lineAt(r, 0)); });
    return lines;
}

// Whether the warehouse's ALMCOSTEA is "SI", read once and then remembered. A warehouse with no
// row, and warehouse 0, stay false. A change made to the table afterwards is not seen by this
// object.
bool RawStockQueries::costing(Long almcod)
{
    const auto [known, added] = costing_.try_emplace(almcod, false);
    if (added) {
        sqlite3_stmt* s = prepare("SELECT ALMCOSTEA FROM \"Almacen\" WHERE ALMCOD = ?1 AND NOT (ALMCOD = 0)");
        sqlite3_bind_int(s, 1, almcod);
        eachRow(db_, s, [&](sqlite3_stmt* r) { known->second = columnText(r, 0) == "SI"; });
    }
    return known->second;
}

// Applies one line to its article's balance, then adds to the tally if the line is in the range.
// Lines must arrive in walk order, because each replay builds on the balance the one before it
// left.
void RawStockQueries::step(Card& card, const CabMov& header, const DetMov& line, StdDate from, bool costed)
{
    warehouse::ReplayedBalance& balance = card.balances[line.ARTCOD];
    warehouse::replayLine(balance, header, line, costed);
    // Earlier lines only build up the balance the range opens with. They must still be replayed,
    // but they are not counted.
    if (header.FECHA < from)
        return;
    card.inRange.insert(line.ARTCOD);
    const double q = warehouse::baseQuantity(line);
    // The unit cost is rounded before it is multiplied back, so the total can differ from the
    // line's value. A value of 10.00 for 3 units gives 3.33 each and adds 9.99 to lineTotals.
    const double unitCost = roundCents(safeDivide(warehouse::countedLineValue(header, line), q));
    ++card.tally.lines;
    // Adds the balance's whole value after the line, not the line's own. Lines that leave the
    // balance worth 10.00, 15.00 and 12.00 add 37.00, so a difference at any step shows up in the
    // sum.
    card.tally.lineValues += cents(balance.rec.TOTVAL);
    card.tally.lineTotals += cents(roundCents(unitCost * q));
}

namespace {

// Finishes a tally once all lines are replayed. Openings counts every article with a balance,
// closings only those that moved in the range, and the closing stock and value are summed over the
// latter.
KardexTally closed(
    const std::map<Long, warehouse::ReplayedBalance>& balances, const std::set<Long>& inRange, KardexTally tally)
{
    tally.openings = balances.size();
    tally.closings = inRange.size();
    for (Long article : inRange) {
        tally.closingStock += balances.at(article).rec.SALACT;
        tally.closingValue += cents(balances.at(article).rec.TOTVAL);
    }
    return tally;
}

} // namespace

// Replays the warehouse from the first replayed day, not from `from`, since the opening balances
// exist only as the result of the earlier movements. The header scan covers all warehouses and is
// narrowed here, and lines are read header by header.
KardexTally RawStockQueries::warehouseKardex(Long almcod, StdDate from, StdDate to, const warehouse::StockCodes& codes)
{
    sqlite3_stmt* s = prepare(std::string("SELECT ") + QueryHeaderColumns
        + " FROM \"CabMov\" AS h WHERE h.FECHA >= ?1 AND h.FECHA <= ?2 ORDER BY h.FECHA, h.NUMERO, h._pos");
    sqlite3_bind_int(s, 1, warehouse::firstReplayedDay());
    sqlite3_bind_int(s, 2, to);
    Card card;
    const bool costs = costing(almcod);
    eachRow(db_, s, [&](sqlite3_stmt* r) {
        const CabMov h = headerAt(r, 0);
        if (h.ALMCOD != almcod || !moves(h, codes))
            return;
        const bool costed = warehouse::costedInflow(h, costs, codes);
        for (const DetMov& d : linesOf(h.NROMOV))
            step(card, h, d, from, costed);
    });
    return closed(card.balances, card.inRange, card.tally);
}

// The same replay for one article, with headers and lines in a single joined read. The ordering
// puts headers by date, number and position, and then a header's lines by code and position.
KardexTally RawStockQueries::articleKardex(
    Long almcod, Long article, StdDate from, StdDate to, const warehouse::StockCodes& codes)
{
    sqlite3_stmt* s = prepare(std::string("SELECT ") + QueryHeaderColumns + ", " + QueryLineColumns
        + " FROM \"DetMov\" AS d JOIN \"CabMov\" AS h ON h.NROMOV = d.NROMOV WHERE d.ARTCOD = ?1 AND h.FECHA >= ?2"
          " AND h.FECHA <= ?3 ORDER BY h.FECHA, h.NUMERO, h._pos, d.LINCOD COLLATE VLM_NOCASE, d._pos");
    sqlite3_bind_int(s, 1, article);
    sqlite3_bind_int(s, 2, warehouse::firstReplayedDay());
    sqlite3_bind_int(s, 3, to);
    Card card;
    const bool costs = costing(almcod);
    eachRow(db_, s, [&](sqlite3_stmt* r) {
        const CabMov h = headerAt(r, 0);
        if (h.ALMCOD != almcod || !moves(h, codes))
            return;
        // The line's columns follow the header's directly in this query, with no position between
        // them, so they start at 15.
        step(card, h, lineAt(r, HeaderColumnCount), from, warehouse::costedInflow(h, costs, codes));
    });
    return closed(card.balances, card.inRange, card.tally);
}

// Two passes: the first replays the stock by document date and notes its value at each month's
// edges, the second adds up each month's sales. The result has twelve entries, January first.
std::vector<MonthTally> RawStockQueries::costOfSales(int year, const warehouse::StockCodes& codes)
{
    std::vector<StdDate> edges; // each month's day before and last day, in order
    for (unsigned month = 1; month <= 12; ++month) {
        // Month m, counted from 0, has its opening edge at 2 * m and its closing edge at 2 * m +
        // 1. One month's closing day is the next one's opening edge, so the same day stands twice
        // in a row.
        const StdDate first = toStdDate(year, month, 1);
        edges.push_back(first - 1);
        // December's last day is given directly, because month + 1 would be 13.
        edges.push_back(month == 12 ? toStdDate(year, 12, 31) : toStdDate(year, month + 1, 1) - 1);
    }
    std::map<warehouse::PairKey, warehouse::ReplayedBalance> balances;
    // Filled in step with `edges`: values[i] is the stock's value at the end of day edges[i], and
    // its size is the index of the next edge to close.
    std::vector<double> values;
    const auto stockValue = [&balances] {
        double sum = 0;
        // Starts at warehouse 1, article 1 in key order, so the pairs that sort before it, such as
        // those of warehouse 0, do not count.
        for (auto it = balances.lower_bound({ 1, 1 }); it != balances.end(); ++it)
            sum += it->second.rec.TOTVAL;
        return sum;
    };
    sqlite3_stmt* s = prepare(std::string("SELECT ") + QueryHeaderColumns
        + " FROM \"CabMov\" AS h WHERE h.FCHDOC >= ?1 AND h.FCHDOC <= ?2 AND NOT (h.FCHDOC = 0)"
          " ORDER BY h.FCHDOC, h._pos");
    sqlite3_bind_int(s, 1, warehouse::firstReplayedDay());
    sqlite3_bind_int(s, 2, edges.back());
    eachRow(db_, s, [&](sqlite3_stmt* r) {
        const CabMov h = headerAt(r, 0);
        // Closes each edge the scan has passed before this header is applied. If the year's first
        // header is dated 3 February, three values are stored here: 31 December and 31 January
        // twice. This relies on the rows coming in FCHDOC order.
        while (values.size() < edges.size() && h.FCHDOC > edges[values.size()])
            values.push_back(stockValue());
        if (!moves(h, codes))
            return;
        const bool costed = warehouse::costedInflow(h, costing(h.ALMCOD), codes);
        for (const DetMov& d : linesOf(h.NROMOV)) {
            const auto [found, added] = balances.try_emplace({ h.ALMCOD, d.ARTCOD });
            warehouse::ReplayedBalance& b = found->second;
            const double value = warehouse::costOfSalesValue(h, d);
            // moves has ruled out direction 0, so whatever is not an inflow is an outflow.
            if (warehouse::stockDirection(h) > 0)
                warehouse::replayInflow(b, warehouse::baseQuantity(d), value, costed);
            else
                warehouse::replayOutflow(b, warehouse::baseQuantity(d));
        }
    });
    // Edges after the last header still need a value; with no later movement they all take the
    // final one.
    while (values.size() < edges.size())
        values.push_back(stockValue());

    std::vector<MonthTally> months;
    sqlite3_stmt* p = prepare("SELECT TRACOD, MONCOD, SUBTOT, DOLVEN, FLGANU FROM \"CabMov\" WHERE FCHDOC >= ?1 AND "
                              "FCHDOC <= ?2 AND NOT (FCHDOC = 0) ORDER BY FCHDOC, _pos");
    for (std::size_t m = 0; m < 12; ++m) {
        double withReceipt = 0, withoutReceipt = 0;
        // The opening edge is the day before the month, so one day more is its first day. January
        // runs from edges[0] + 1 to edges[1].
        sqlite3_bind_int(p, 1, edges[2 * m] + 1);
        sqlite3_bind_int(p, 2, edges[2 * m + 1]);
        eachRow(db_, p, [&](sqlite3_stmt* r) {
            if (columnText(r, 4) == "SI")
                return;
            const double subtotal = sqlite3_column_double(r, 2);
            // Amounts in "MN" are taken as they stand. Others are multiplied by DOLVEN and rounded
            // one document at a time: 10.55 at 3.75 is 39.5625 and adds 39.56.
            const double amount
                = columnText(r, 1) == "MN" ? subtotal : roundCents(subtotal * sqlite3_column_double(r, 3));
            // Documents with any other transaction code add to neither sum.
            const Long transaction = sqlite3_column_int(r, 0);
            if (transaction == 2)
                withReceipt += amount;
            else if (transaction == 15)
                withoutReceipt += amount;
        });
        // In the order opening value, the two sales sums, closing value.
        months.push_back({ values[2 * m], withReceipt, withoutReceipt, values[2 * m + 1] });
    }
    return months;
}

// The articles on any line of a counting header dated in the range, kept only if they have a row
// in Articulo. Direction 0 is accepted here, and an almcod of 0 or less takes in every warehouse.
std::set<Long> RawStockQueries::movedArticles(Long almcod, StdDate from, StdDate to, const warehouse::StockCodes& codes)
{
    sqlite3_stmt* s = prepare(std::string("SELECT ") + QueryHeaderColumns
        + ", d.ARTCOD FROM \"CabMov\" AS h JOIN \"DetMov\" AS d ON d.NROMOV = h.NROMOV"
          " WHERE h.FECHA >= ?1 AND h.FECHA <= ?2");
    sqlite3_bind_int(s, 1, from);
    sqlite3_bind_int(s, 2, to);
    std::set<Long> met;
    eachRow(db_, s, [&](sqlite3_stmt* r) {
        const CabMov h = headerAt(r, 0);
        if (warehouse::countsForStock(h, codes) && (almcod <= 0 || h.ALMCOD == almcod))
            met.insert(sqlite3_column_int(r, HeaderColumnCount));
    });
    std::set<Long> moved;
    sqlite3_stmt* a = prepare("SELECT 1 FROM \"Articulo\" WHERE ARTCOD = ?1" + std::string(ArticleKeyKept));
    for (const Long article : met) {
        sqlite3_bind_int(a, 1, article);
        eachRow(db_, a, [&](sqlite3_stmt*) { moved.insert(article); });
    }
    return moved;
}

// Makes SEMOVIO "SI" for exactly the articles in `moved` and returns how many rows it set out to
// change. It opens no transaction, so the caller has to hold one for the flags to change together.
std::size_t RawStockQueries::writeFlags(const std::set<Long>& moved)
{
    std::size_t written = 0;
    sqlite3_stmt* flagged
        = prepare("SELECT ARTCOD FROM \"Articulo\" WHERE SEMOVIO = 'SI' COLLATE VLM_NOCASE AND NOT (SEMOVIO = '')");
    // Changes are collected first and written after both reads have ended, so that no update
    // alters SEMOVIO while a scan that searches on it is still running.
    std::vector<std::pair<Long, const char*>> changes;
    eachRow(db_, flagged, [&](sqlite3_stmt* r) {
        if (!moved.contains(sqlite3_column_int(r, 0)))
            changes.emplace_back(sqlite3_column_int(r, 0), "NO");
    });
    sqlite3_stmt* flag = prepare("SELECT SEMOVIO FROM \"Articulo\" WHERE ARTCOD = ?1" + std::string(ArticleKeyKept));
    for (const Long article : moved) {
        sqlite3_bind_int(flag, 1, article);
        eachRow(db_, flag, [&](sqlite3_stmt* r) {
            // Articles already flagged are skipped, so a second run with the same set writes
            // nothing. This comparison is exact, unlike the NOCASE search above, so a flag stored
            // as "si" is rewritten.
            if (columnText(r, 0) != "SI")
                changes.emplace_back(article, "SI");
        });
    }
    sqlite3_stmt* write = prepare(
        "UPDATE \"Articulo\" SET SEMOVIO = ?2, _ver = _ver + 1 WHERE ARTCOD = ?1" + std::string(ArticleKeyKept));
    for (const auto& [article, value] : changes) {
        sqlite3_bind_int(write, 1, article);
        // SQLITE_STATIC lets SQLite use the text without copying it, which is sound because
        // `value` points at a string literal.
        sqlite3_bind_text(write, 2, value, -1, SQLITE_STATIC);
        eachRow(db_, write, [](sqlite3_stmt*) {});
        ++written;
    }
    return written;
}

void RawStockQueries::requireLinesDated()
{
    // The store's mark that its lines carry their headers' dates, as the engine looks for it.
    bool marked = false;
    sqlite3_stmt* mark = prepare("SELECT 1 FROM \"Estado\" WHERE MARCA = 'FECHAS DE LINEAS' COLLATE VLM_NOCASE"
                                 " AND NOT (MARCA = '')");
    eachRow(db_, mark, [&](sqlite3_stmt*) { marked = true; });
    if (!marked)
        throw std::runtime_error("the store's lines are not marked dated");
}

// Returns the balance a pair opens with and the first day whose movements must be added to it. A
// pair with no rows at all gives an empty balance and day 0, which means its whole history has to
// be read.
std::pair<warehouse::ReplayedBalance, StdDate> RawStockQueries::monthEndBefore(Long almcod, Long article, Long month)
{
    // As the engine opens a pair: its last row first, which says whether every month end it moved in is
    // kept (no KrdexMesGap), and is the one to open at when it comes before the month.
    sqlite3_stmt* lastRow = prepare("SELECT MES, LINEAS, TOTING, TOTSAL, SALACT, COSPRO, TOTVAL FROM \"KrdexMes\""
                                    " WHERE ALMCOD = ?1 AND ARTCOD = ?2 ORDER BY MES DESC LIMIT 1");
    sqlite3_stmt* monthEnd = prepare("SELECT MES, LINEAS, TOTING, TOTSAL, SALACT, COSPRO, TOTVAL FROM \"KrdexMes\""
                                     " WHERE ALMCOD = ?1 AND ARTCOD = ?2 AND MES < ?3 ORDER BY MES DESC LIMIT 1");
    std::optional<KrdexMes> found;
    const auto take = [&](sqlite3_stmt* r) {
        KrdexMes& m = found.emplace();
        m.ALMCOD = almcod;
        m.ARTCOD = article;
        m.MES = sqlite3_column_int(r, 0);
        m.LINEAS = sqlite3_column_int(r, 1);
        // The order must follow columns 2 to 6 of both statements, TOTING to TOTVAL.
        Real* figures[] = { &m.TOTING, &m.TOTSAL, &m.SALACT, &m.COSPRO, &m.TOTVAL };
        for (int i = 0; i < 5; ++i)
            *figures[i] = sqlite3_column_double(r, 2 + i);
    };
    sqlite3_bind_int(lastRow, 1, almcod);
    sqlite3_bind_int(lastRow, 2, article);
    eachRow(db_, lastRow, take);
    std::pair<warehouse::ReplayedBalance, StdDate> opening;
    if (!found)
        return opening;
    const bool whole = found->MES != KrdexMesGap;
    // The last row cannot serve when it is the gap mark or does not come before the month, so the
    // latest month end before the month is searched for instead. It may not exist, and then the
    // balance stays empty.
    if (!whole || found->MES >= month) {
        found.reset();
        sqlite3_bind_int(monthEnd, 1, almcod);
        sqlite3_bind_int(monthEnd, 2, article);
        sqlite3_bind_int(monthEnd, 3, month);
        eachRow(db_, monthEnd, take);
    }
    if (found)
        opening = { warehouse::balanceAt(*found), warehouse::dayAfterMonth(found->MES) };
    // With no gap, a missing month end means no movement in that month, so reading can start at
    // the month itself. For June with March as the last month end, it starts on 1 June and not 1
    // April. With a gap, it has to start the day after the month end found.
    if (whole)
        opening.second = warehouse::dayAfterMonth(warehouse::monthBefore(month));
    return opening;
}

// Columns: the header's (QueryHeaderColumns), its position, the line's (QueryLineColumns), its position
// and its date. The key on article and date has its condition repeated, as the engine's statements do.
std::int64_t RawStockQueries::articleLinesSince(
    Long article, StdDate first, StdDate last, const std::function<void(sqlite3_stmt*)>& take)
{
    // INDEXED BY makes the preparation fail if the index cannot be used, and CROSS JOIN keeps the
    // lines as the outer loop. The header's position is column 15, the line starts at 16, its
    // position is 23 and its date 24. There is no ordering, so callers sort what they keep.
    static const std::string lineRead = std::string("SELECT ") + QueryHeaderColumns + ", h._pos, " + QueryLineColumns
        + ", d._pos, d.FECHA FROM \"DetMov\" AS d INDEXED BY \"DetMov$KeyArticulo_Fecha\" CROSS JOIN \"CabMov\" AS h"
          " ON h.NROMOV = d.NROMOV WHERE d.ARTCOD = ?1 AND NOT (d.ARTCOD = 0 AND d.FECHA = 0)";
    static const std::string blankOnes = lineRead + " AND d.FECHA = 0";
    static const std::string dated = lineRead + " AND d.FECHA >= ?2 AND d.FECHA <= ?3";
    std::int64_t read = 0;
    const auto counted = [&](sqlite3_stmt* r) {
        ++read;
        take(r);
    };
    // Lines with date 0 fall outside a range that starts later, so they are read apart. When
    // `first` is 0 the range below already includes them, and reading both would hand them over
    // twice.
    if (first > 0) {
        sqlite3_stmt* blank = prepare(blankOnes);
        sqlite3_bind_int(blank, 1, article);
        eachRow(db_, blank, counted);
    }
    if (first <= last) { // a month end after the last day leaves no day to read
        sqlite3_stmt* since = prepare(dated);
        sqlite3_bind_int(since, 1, article);
        sqlite3_bind_int(since, 2, first);
        sqlite3_bind_int(since, 3, last);
        eachRow(db_, since, counted);
    }
    // Counts every row handed to `take`, including those it then ignores.
    return read;
}

// Gives the article's card without its full history: the balance at the month end before `from`,
// plus the lines since. linesRead is set to the number of lines read for it.
KardexTally RawStockQueries::articleKardexFromMonthEnd(
    Long almcod, Long article, StdDate from, StdDate to, const warehouse::StockCodes& codes, std::int64_t& linesRead)
{
    requireLinesDated();
    const auto [opening, first] = monthEndBefore(almcod, article, warehouse::monthOf(from));
    std::vector<warehouse::ArticleMovement> since;
    // The last day is at least from - 1, so the opening is complete even when `to` comes before
    // the range: from day 100 to day 90 reads through 99.
    linesRead = articleLinesSince(article, first, std::max(to, from - 1), [&](sqlite3_stmt* r) {
        const CabMov h = headerAt(r, 0);
        // The header's date is tested again because undated lines are read whatever their date,
        // and one from before `first` is already in the opening balance.
        if (h.FECHA >= first && h.ALMCOD == almcod && moves(h, codes))
            since.push_back({ h, sqlite3_column_int64(r, HeaderColumnCount), lineAt(r, HeaderColumnCount + 1),
                sqlite3_column_int64(r, HeaderColumnCount + 8) });
    });
    // The lines came in index order, and a replay in another order would give other costs.
    warehouse::sortInWalkOrder(since, warehouse::StockWalk::Order::MovementDate);
    Card card;
    // An entry is made only for a pair that has moved, since closed counts every entry as an
    // opening.
    if (opening.moved)
        card.balances[article] = opening;
    const bool costs = costing(almcod);
    for (const auto& m : since)
        step(card, m.header, m.line, from, warehouse::costedInflow(m.header, costs, codes));
    return closed(card.balances, card.inRange, card.tally);
}

// Opens all the warehouse's pairs at their month ends, then gathers the movements since from two
// sides: by header for the recent days, and by article for pairs that open earlier. The two must
// not overlap, or a line would be replayed twice.
KardexTally RawStockQueries::warehouseKardexFromMonthEnds(
    Long almcod, StdDate from, StdDate to, const warehouse::StockCodes& codes, std::int64_t& linesRead)
{
    requireLinesDated();
    bool unnamed = false;
    sqlite3_stmt* mark = prepare("SELECT 1 FROM \"Estado\" WHERE MARCA = 'PARES SIN SALDO' COLLATE VLM_NOCASE"
                                 " AND NOT (MARCA = '')");
    eachRow(db_, mark, [&](sqlite3_stmt*) { unnamed = true; });
    // The list of articles below comes from KrdexRes, so a pair missing there would be left out of
    // the result without a sign.
    if (unnamed)
        throw std::runtime_error("the store's balances do not name every pair that moved");
    std::vector<Long> articles;
    sqlite3_stmt* pairs = prepare("SELECT ARTCOD FROM \"KrdexRes\" WHERE ALMCOD = ?1"
                                  " AND NOT (ALMCOD = 0 AND ARTCOD = 0) ORDER BY ARTCOD");
    sqlite3_bind_int(pairs, 1, almcod);
    eachRow(db_, pairs, [&](sqlite3_stmt* r) { articles.push_back(sqlite3_column_int(r, 0)); });
    Card card;
    std::vector<warehouse::ArticleMovement> since;
    linesRead = 0;
    const StdDate last = std::max(to, from - 1);
    // The first day to read for each article. It also serves as the list of known pairs: lines of
    // other articles are dropped.
    std::map<Long, StdDate> opened;
    for (const Long article : articles) {
        const auto [opening, first] = monthEndBefore(almcod, article, warehouse::monthOf(from));
        if (opening.moved)
            card.balances[article] = opening;
        opened[article] = first;
    }
    // The warehouse's own headers by date from the range's month, and back as far as the engine's rule
    // says is worth it for what they met there; the pairs opening before read their articles' lines.
    sqlite3_stmt* headers = prepare(std::string("SELECT ") + QueryHeaderColumns
        + ", h._pos FROM \"CabMov\" AS h INDEXED BY \"CabMov$CabMov02\" WHERE h.FECHA >= ?1 AND h.FECHA <= ?2");
    sqlite3_stmt* linesOf = prepare(std::string("SELECT ") + QueryLineColumns
        + ", d._pos FROM \"DetMov\" AS d INDEXED BY \"DetMov$DetMov01\" WHERE d.NROMOV = ?1");
    warehouse::WarehouseHeadersMet met;
    // Reads the warehouse's headers between two days and then their lines. It also counts in `met`
    // what it came across, which decides later how far back this way of reading goes.
    const auto walkHeaders = [&](StdDate first, StdDate through) {
        sqlite3_bind_int(headers, 1, first);
        sqlite3_bind_int(headers, 2, through);
        std::vector<std::pair<CabMov, std::int64_t>> own;
        eachRow(db_, headers, [&](sqlite3_stmt* r) {
            ++met.headers;
            const CabMov h = headerAt(r, 0);
            if (h.ALMCOD == almcod && moves(h, codes))
                own.emplace_back(h, sqlite3_column_int64(r, HeaderColumnCount));
        });
        for (const auto& [h, position] : own) {
            ++met.own;
            sqlite3_bind_int(linesOf, 1, h.NROMOV);
            eachRow(db_, linesOf, [&](sqlite3_stmt* r) {
                ++met.lines;
                ++linesRead;
                const DetMov d = lineAt(r, 0);
                const auto pair = opened.find(d.ARTCOD);
                // A line dated before its pair's first day is already inside that pair's opening
                // balance.
                if (pair != opened.end() && pair->second <= h.FECHA)
                    since.push_back({ h, position, d, sqlite3_column_int64(r, 7) });
            });
        }
    };
    // The first day of the month that holds `from`.
    const StdDate month = warehouse::dayAfterMonth(warehouse::monthBefore(warehouse::monthOf(from)));
    walkHeaders(month, last);
    std::vector<StdDate> pairsOpen;
    for (const auto& [article, first] : opened)
        pairsOpen.push_back(first);
    // Has to come after the first walk, which fills the counts in `met` that the choice rests on.
    const StdDate headersFrom = warehouse::warehouseHeadersFrom(month, pairsOpen, met);
    if (headersFrom < month)
        walkHeaders(headersFrom, month - 1);
    // The rest is read by article up to the day before headersFrom. With headersFrom at day 100, a
    // pair opening at day 40 gets days 40 to 99 here and the later ones from the headers.
    for (const auto& [article, first] : opened)
        if (first < headersFrom)
            linesRead += articleLinesSince(article, first, headersFrom - 1, [&](sqlite3_stmt* r) {
                const CabMov h = headerAt(r, 0);
                // The upper limit matters for undated lines, which are read whatever their
                // header's date: one from headersFrom on was already met in the header walk.
                if (h.FECHA >= first && h.FECHA < headersFrom && h.ALMCOD == almcod && moves(h, codes))
                    since.push_back({ h, sqlite3_column_int64(r, HeaderColumnCount), lineAt(r, HeaderColumnCount + 1),
                        sqlite3_column_int64(r, HeaderColumnCount + 8) });
            });
    warehouse::sortInWalkOrder(since, warehouse::StockWalk::Order::MovementDate);
    const bool costs = costing(almcod);
    for (const auto& m : since)
        step(card, m.header, m.line, from, warehouse::costedInflow(m.header, costs, codes));
    return closed(card.balances, card.inRange, card.tally);
}

// Works out each moved article's opening, running and closing stock, and along the way gives stale
// lines their header's date and updates the SEMOVIO flags. All of it happens in one transaction.
CardsTally RawStockQueries::dailyMovements(Long almcod, StdDate from, StdDate to, const warehouse::StockCodes& codes)
{
    // IMMEDIATE takes the write lock at the start, so nobody else can change the store between the
    // reads and the updates based on them.
    check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "begin");
    requireLinesDated();
    // The range's headers by date, each with its lines, as the engine reads them.
    sqlite3_stmt* range = prepare(std::string("SELECT ") + QueryHeaderColumns + ", " + QueryLineColumns
        + " FROM \"CabMov\" AS h INDEXED BY \"CabMov$CabMov02\" CROSS JOIN \"DetMov\" AS d INDEXED BY"
          " \"DetMov$DetMov01\" ON d.NROMOV = h.NROMOV WHERE h.FECHA >= ?1 AND h.FECHA <= ?2"
          " ORDER BY h.FECHA, h.NUMERO, h._pos, d.LINCOD COLLATE VLM_NOCASE, d._pos");
    sqlite3_bind_int(range, 1, from);
    sqlite3_bind_int(range, 2, to);
    std::set<Long> met;
    // Only lines that move stock, in walk order, while `met` also has the articles of counting
    // headers with direction 0. An article can thus be in `met` and have no entry here.
    std::map<Long, std::vector<std::pair<CabMov, DetMov>>> counted;
    eachRow(db_, range, [&](sqlite3_stmt* r) {
        const CabMov h = headerAt(r, 0);
        if (!warehouse::countsForStock(h, codes) || (almcod > 0 && h.ALMCOD != almcod))
            return;
        const DetMov d = lineAt(r, HeaderColumnCount);
        met.insert(d.ARTCOD);
        if (moves(h, codes))
            counted[d.ARTCOD].emplace_back(h, d);
    });
    std::set<Long> moved;
    sqlite3_stmt* exists = prepare("SELECT 1 FROM \"Articulo\" WHERE ARTCOD = ?1" + std::string(ArticleKeyKept));
    for (const Long article : met) {
        sqlite3_bind_int(exists, 1, article);
        eachRow(db_, exists, [&](sqlite3_stmt*) { moved.insert(article); });
    }
    // Each article's month end before the month of its first line in the range, then its lines without a
    // date and those dated since the month end.
    const bool fromMonthEnds = almcod > 0 && codes == warehouse::StockCodes::configured();
    CardsTally tally;
    // The updates wait until all reads are done, because they change the line date that
    // articleLinesSince searches on.
    std::vector<std::pair<std::int64_t, StdDate>> undated;
    for (const Long article : moved) {
        const auto inRange = counted.find(article);
        warehouse::ReplayedBalance balance;
        StdDate first = 0;
        // Month ends are kept per warehouse and used here only with the configured codes. For all
        // warehouses, or other codes, `first` stays 0 and the balance is built from the article's
        // whole history.
        if (fromMonthEnds) {
            // The pair's month end before the month of its first line in the range.
            const StdDate firstMoved = inRange == counted.end() ? from : inRange->second.front().first.FECHA;
            std::tie(balance, first) = monthEndBefore(almcod, article, warehouse::monthOf(firstMoved));
        }
        bool opened = balance.moved;
        std::vector<warehouse::ArticleMovement> before;
        const auto take = [&](sqlite3_stmt* r) {
            const CabMov h = headerAt(r, 0);
            const std::int64_t lineRecord = sqlite3_column_int64(r, HeaderColumnCount + 8);
            // Column 24 is the line's own date. The test comes before the filters, so any line
            // read here whose date differs from its header's is noted, whatever its warehouse.
            if (sqlite3_column_int(r, HeaderColumnCount + 9) != h.FECHA)
                undated.emplace_back(lineRecord, h.FECHA);
            if (h.FECHA >= first && h.FECHA < from && moves(h, codes) && (almcod <= 0 || h.ALMCOD == almcod))
                before.push_back(
                    { h, sqlite3_column_int64(r, HeaderColumnCount), lineAt(r, HeaderColumnCount + 1), lineRecord });
        };
        articleLinesSince(article, first, from - 1, take);
        warehouse::sortInWalkOrder(before, warehouse::StockWalk::Order::MovementDate);
        // Lines from before the range bring the balance up to its opening. Only stock figures are
        // taken from these replays.
        for (const auto& m : before)
            warehouse::replayLine(balance, m.header, m.line, false);
        opened = opened || !before.empty();
        // An article whose only lines in the range have direction 0, and which never moved before,
        // is not counted.
        if (!opened && inRange == counted.end())
            continue;
        ++tally.articles;
        tally.openings += balance.rec.SALACT;
        // An article with an opening but no line in the range adds to the openings and not to the
        // closings.
        if (inRange == counted.end())
            continue;
        for (const auto& [h, d] : inRange->second) {
            warehouse::replayLine(balance, h, d, false);
            ++tally.lines;
            // Sums the stock left after each line. An opening of 10 followed by an inflow of 5 and
            // an outflow of 3 adds 15 and 12, and closes at 12.
            tally.lineStocks += balance.rec.SALACT;
        }
        tally.closings += balance.rec.SALACT;
    }
    sqlite3_stmt* date = prepare("UPDATE \"DetMov\" SET FECHA = ?2, _ver = _ver + 1 WHERE _pos = ?1");
    for (const auto& [record, day] : undated) {
        sqlite3_bind_int64(date, 1, record);
        sqlite3_bind_int(date, 2, day);
        eachRow(db_, date, [](sqlite3_stmt*) {});
    }
    tally.linesDated = undated.size();
    tally.flagsWritten = writeFlags(moved);
    check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), "commit");
    return tally;
}

// Lists the articles moved in the range with their names and stored stock, then sets the flags
// from the same set. Only the flag writes are inside the transaction.
SheetTally RawStockQueries::dailySheet(Long almcod, StdDate from, StdDate to, const warehouse::StockCodes& codes)
{
    const std::set<Long> moved = movedArticles(almcod, from, to, codes);
    SheetTally tally;
    // The warehouse condition stands in the join and not in WHERE, so an article without a balance
    // there keeps its row, with a stock of 0.
    sqlite3_stmt* s = prepare("SELECT a.ARTNOM, l.LINNOM, k.SALACT FROM \"Articulo\" AS a"
                              " LEFT JOIN \"Linea\" AS l ON l.LINCOD = a.LINCOD COLLATE VLM_NOCASE"
                              " LEFT JOIN \"KrdexRes\" AS k ON k.ALMCOD = ?2 AND k.ARTCOD = a.ARTCOD"
                              " AND NOT (k.ALMCOD = 0 AND k.ARTCOD = 0)"
                              " WHERE a.ARTCOD = ?1 AND NOT (a.ARTCOD = 0)");
    for (const Long article : moved) {
        sqlite3_bind_int(s, 1, article);
        sqlite3_bind_int(s, 2, almcod);
        eachRow(db_, s, [&](sqlite3_stmt* r) {
            ++tally.rows;
            tally.nameLetters += rtrimmed(columnText(r, 0)).size() + rtrimmed(columnText(r, 1)).size();
            // With no single warehouse chosen the system stock is counted as 0.
            tally.system += almcod > 0 ? sqlite3_column_double(r, 2) : 0;
        });
    }
    check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "begin");
    writeFlags(moved);
    check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), "commit");
    return tally;
}

// Lists a warehouse's stored balances that hold stock, in article order, and writes nothing.
SheetTally RawStockQueries::generalSheet(Long almcod)
{
    SheetTally tally;
    sqlite3_stmt* s = prepare("SELECT a.ARTNOM, l.LINNOM, k.SALACT, k.LINCOD, k.ARTCOD, a.UNDCOD FROM \"KrdexRes\" AS k"
                              " LEFT JOIN \"Linea\" AS l ON l.LINCOD = k.LINCOD COLLATE VLM_NOCASE"
                              " LEFT JOIN \"Articulo\" AS a ON a.ARTCOD = k.ARTCOD AND NOT (a.ARTCOD = 0)"
                              " WHERE k.ALMCOD = ?1 AND NOT (k.ALMCOD = 0 AND k.ARTCOD = 0) ORDER BY k.ARTCOD");
    sqlite3_bind_int(s, 1, almcod);
    std::vector<warehouse::CountSheetRow> rows; // as the engine's sheet hands them to its report
    eachRow(db_, s, [&](sqlite3_stmt* r) {
        const double stock = sqlite3_column_double(r, 2);
        // The stock is rounded only for this test, so that tiny remainders are left out: 0.012 is
        // listed and 0.009 is not. The sum below adds the unrounded figure.
        if (!(roundThousandths(stock) > 0.01))
            return;
        rows.push_back({ columnText(r, 3), columnText(r, 1), sqlite3_column_int(r, 4), columnText(r, 0),
            sqlite3_column_int(r, 5), stock });
        ++tally.rows;
        tally.nameLetters += rtrimmed(columnText(r, 0)).size() + rtrimmed(columnText(r, 1)).size();
        tally.system += stock;
    });
    return tally;
}

} // namespace vlm::bench
