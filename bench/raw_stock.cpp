/*
 * Rebuilds and updates stock balances, line values and header totals in the local SQLite store
 * with hand-written SQL, leaving the arithmetic to the warehouse functions. A rebuild scans the
 * headers by date, number and position, gathers the changes in a RebuildPlan and writes them after
 * the scan, in one transaction. Posting a document adds the header, then takes each line through
 * addLine(), which stores it, updates the totals and replays it onto the stored balance. Changing
 * a line replays its warehouse and article from an earlier month end. Prepared statements are kept
 * by their SQL, and each() resets them after use.
 */
#include "bench/raw_stock.h"

#include "bench/raw_sqlite.h"
#include "dictionary/rounding.h"
#include "warehouse/documents/balance_months.h"

#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vlm::bench {

namespace {

// The places matter: headerFrom() reads columns 0 to 21 by number, and the joined scan in
// rebuildOverBalances() counts on its line columns starting at 22. The separator must stay a comma
// and one space, since joinedHeaderColumns() cuts the list there.
constexpr const char* HeaderColumns
    = "_pos, NROMOV, FECHA, TRACOD, DOCCOD, NUMERO, MONCOD, DOLVEN, ALMCOD, INCLUYE, BI, "
      "P_DSCTO, DESCUENTO, SUBTOT, BIOG, BIOE, PIGV, IGV, TOTAL, TIPMOV, FLGANU, IMPRESO";

std::string text(sqlite3_stmt* s, int column)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, since the string may be a temporary that is
// gone before the statement is stepped.
void bindText(sqlite3_stmt* s, int index, const std::string& value)
{
    sqlite3_bind_text(s, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

// Runs a statement to its end, reading each row.
template <class Row> int each(sqlite3_stmt* s, Row&& row)
{
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        if (!row(s))
            break;
    // Without the reset, a kept statement could not be bound again, and one stopped early would
    // hold its read open. Bindings outlast the reset, so each use binds its parameters anew.
    sqlite3_reset(s);
    // Stopping early, when the row function returns false, is a success, so a last code of
    // SQLITE_ROW becomes SQLITE_DONE; an error code goes back as it is, for check().
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

// The header columns as a query joining the headers as `c` names them.
std::string joinedHeaderColumns()
{
    // Puts the prefix before each name: "_pos, NROMOV" becomes "c._pos, c.NROMOV", with the order
    // and so the column numbers unchanged.
    std::string columns;
    for (std::string_view rest = HeaderColumns; !rest.empty();) {
        const std::size_t comma = rest.find(", ");
        columns += std::string(columns.empty() ? "c." : ", c.") + std::string(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
    }
    return columns;
}

} // namespace

RawStock::RawStock(const std::filesystem::path& databaseFile)
{
    db_ = openAsTheEngine(databaseFile);
}

RawStock::~RawStock()
{
    for (auto& [sql, s] : statements_)
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

void RawStock::check(int rc, const char* what) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(std::string("raw SQLite, ") + what + ": " + sqlite3_errmsg(db_));
}

// Compiles each SQL text once and returns the same statement for it from then on. Two runs of one
// text cannot overlap, then: linesOf() may be called from inside a scan of the headers because its
// text is another and it has read its rows to the end before it returns.
sqlite3_stmt* RawStock::prepare(const std::string& sql)
{
    auto& s = statements_[sql];
    if (!s)
        check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), sql.c_str());
    return s;
}

void RawStock::exec(const std::string& sql)
{
    check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str());
}

CabMov RawStock::headerFrom(sqlite3_stmt* s)
{
    CabMov h;
    h.NROMOV = sqlite3_column_int(s, 1);
    h.FECHA = sqlite3_column_int(s, 2);
    h.TRACOD = sqlite3_column_int(s, 3);
    h.DOCCOD = text(s, 4);
    h.NUMERO = sqlite3_column_int(s, 5);
    h.MONCOD = text(s, 6);
    h.DOLVEN = sqlite3_column_double(s, 7);
    h.ALMCOD = sqlite3_column_int(s, 8);
    h.INCLUYE = text(s, 9);
    // Listed in the order of HeaderColumns, so that entry i is column 10 + i: BI is 10, TOTAL is
    // 18.
    Real* totals[] = { &h.BI, &h.P_DSCTO, &h.DESCUENTO, &h.SUBTOT, &h.BIOG, &h.BIOE, &h.PIGV, &h.IGV, &h.TOTAL };
    for (int i = 0; i < 9; ++i)
        *totals[i] = sqlite3_column_double(s, 10 + i);
    h.TIPMOV = text(s, 19);
    h.FLGANU = text(s, 20);
    h.IMPRESO = text(s, 21);
    return h;
}

// Returns copies, each with the row's position, so a caller can update that row later. PRECIO,
// UNDCOD and FECHA are not selected and keep their initial values, so these records do not serve
// for writing a whole line back.
std::vector<std::pair<std::int64_t, DetMov>> RawStock::linesOf(Long nromov)
{
    sqlite3_stmt* s = prepare("SELECT _pos, NROMOV, LINCOD, ARTCOD, CANTID, TOTAL, TOTSOL, EQUIVALENCIA, EXONERADO "
                              "FROM \"DetMov\" WHERE NROMOV = ?1 ORDER BY LINCOD COLLATE VLM_NOCASE, ARTCOD, _pos");
    sqlite3_bind_int(s, 1, nromov);
    std::vector<std::pair<std::int64_t, DetMov>> lines;
    check(each(s,
              [&](sqlite3_stmt* r) {
                  DetMov d;
                  d.NROMOV = sqlite3_column_int(r, 1);
                  d.LINCOD = text(r, 2);
                  d.ARTCOD = sqlite3_column_int(r, 3);
                  d.CANTID = sqlite3_column_double(r, 4);
                  d.TOTAL = sqlite3_column_double(r, 5);
                  d.TOTSOL = sqlite3_column_double(r, 6);
                  d.EQUIVALENCIA = sqlite3_column_double(r, 7);
                  d.EXONERADO = text(r, 8);
                  lines.emplace_back(sqlite3_column_int64(r, 0), d);
                  return true;
              }),
        "reading lines");
    return lines;
}

bool RawStock::costing(Long warehouse)
{
    sqlite3_stmt* s = prepare("SELECT ALMCOSTEA FROM \"Almacen\" WHERE ALMCOD = ?1 AND NOT (ALMCOD = 0)");
    sqlite3_bind_int(s, 1, warehouse);
    bool yes = false;
    // Stops at the first SI; a warehouse that is not found counts as not costing.
    check(each(s, [&](sqlite3_stmt* r) { return !(yes = text(r, 0) == "SI"); }), "reading a warehouse");
    return yes;
}

// What one header of the rebuild's scan adds to the plan: its totals and line values where they
// changed (a printed document keeps its figures) and its counted lines' replay. False once past the
// cut-off.
bool RawStock::planHeader(RebuildPlan& plan, std::int64_t pos, const CabMov& h,
    const std::vector<std::pair<std::int64_t, DetMov>>& lines, bool costed, StdDate cutoff,
    const warehouse::StockCodes& codes)
{
    // Tested before the date, so a header the scan passes over does not end it, even past the
    // cut-off.
    if (warehouse::passedOverByScan(h, codes))
        return true;
    // The headers come in date order, so the first one past the cut-off that is not passed over
    // ends the scan: with a cut-off of 100, a header dated 101 returns false and each() stops
    // there.
    if (h.FECHA > cutoff)
        return false;
    std::vector<DetMov> values;
    for (const auto& l : lines)
        values.push_back(l.second);
    CabMov totals = h;
    warehouse::recomputeTotals(totals, values);
    const bool printed = h.IMPRESO == "SI";
    if (!printed && !warehouse::sameTotals(totals, h))
        plan.headers.emplace_back(pos, totals);
    // Comes after the totals: a document that does not count for stock can still have its totals
    // planned, but its lines change no value and no balance.
    if (!warehouse::countsForStock(h, codes))
        return true;
    for (const auto& [linePos, line] : lines) {
        const Real value = warehouse::countedLineValue(h, line);
        if (!printed && !sameAmount(value, line.TOTSOL))
            plan.lineValues.emplace_back(linePos, value);
        // The pair's entry is made by its first line, and each later line starts from what the
        // earlier ones left there, so the order of the scan is part of the result. A printed
        // document is replayed too; it is its stored figures that are left alone.
        warehouse::replayLine(plan.balances[{ h.ALMCOD, line.ARTCOD }], h, line, costed);
    }
    return true;
}

// Inserts the balances without reading those already stored, unlike rebuildOverBalances(), which
// compares and updates them. The costing flag and the lines are read by separate queries, header
// by header.
void RawStock::rebuild(StdDate cutoff, const warehouse::StockCodes& codes)
{
    // IMMEDIATE takes the write lock before the first read, so no other connection can write
    // between the scan and the changes worked out from it.
    exec("BEGIN IMMEDIATE");
    RebuildPlan plan;
    sqlite3_stmt* s = prepare(
        std::string("SELECT ") + HeaderColumns + " FROM \"CabMov\" WHERE FECHA >= ?1 ORDER BY FECHA, NUMERO, _pos");
    sqlite3_bind_int(s, 1, warehouse::firstReplayedDay());
    check(each(s,
              [&](sqlite3_stmt* r) {
                  const CabMov h = headerFrom(r);
                  // The terms are in this order to spare queries: costing() is not reached for a
                  // header that is passed over or past the cut-off, and such a header gets an
                  // empty list instead of a call to linesOf().
                  const bool costed = !warehouse::passedOverByScan(h, codes) && h.FECHA <= cutoff
                      && warehouse::costedInflow(h, costing(h.ALMCOD), codes);
                  return planHeader(plan, sqlite3_column_int64(r, 0), h,
                      warehouse::passedOverByScan(h, codes) || h.FECHA > cutoff ? Lines {} : linesOf(h.NROMOV), costed,
                      cutoff, codes);
              }),
        "reading headers");
    // Written once the scan is over, so the tables are not changed while a statement is still
    // reading them.
    writeValuesAndTotals(plan);
    sqlite3_stmt* add = addBalance();
    for (const auto& [pair, b] : plan.balances)
        if (b.moved)
            insertBalance(add, pair, b.rec);
    exec("COMMIT");
}

// A hand-written rebuild over the stored balances: the warehouses' costing flags read once, headers and
// lines in one joined scan in the rebuild's order, and only what changed written.
void RawStock::rebuildOverBalances(StdDate cutoff, const warehouse::StockCodes& codes)
{
    exec("BEGIN IMMEDIATE");
    std::map<Long, bool> costingWarehouses;
    check(each(prepare("SELECT ALMCOD, ALMCOSTEA FROM \"Almacen\""),
              [&](sqlite3_stmt* r) {
                  costingWarehouses[sqlite3_column_int(r, 0)] = text(r, 1) == "SI";
                  return true;
              }),
        "reading the warehouses");
    const std::string headerColumns = joinedHeaderColumns();
    // The left join brings a header without lines as one row with NULLs, so its totals are planned
    // as well. The ordering keeps the rows of one header together, which the change of position
    // below relies on.
    sqlite3_stmt* s = prepare("SELECT " + headerColumns
        + ", d._pos, d.NROMOV, d.LINCOD, d.ARTCOD, d.CANTID, d.TOTAL, d.TOTSOL, d.EQUIVALENCIA, d.EXONERADO "
          "FROM \"CabMov\" c LEFT JOIN \"DetMov\" d ON d.NROMOV = c.NROMOV WHERE c.FECHA >= ?1 "
          "ORDER BY c.FECHA, c.NUMERO, c._pos, d.LINCOD COLLATE VLM_NOCASE, d.ARTCOD");
    sqlite3_bind_int(s, 1, warehouse::firstReplayedDay());
    RebuildPlan plan;
    std::int64_t headerPos = 0;
    CabMov header;
    Lines lines;
    // A header can be planned only when its last line has been read, which shows when the next
    // header begins. With rows at positions 5, 5 and 7, the first 5 finds nothing held, the second
    // adds its line, and 7 plans header 5 with both lines.
    const auto planHeld = [&] {
        if (headerPos == 0)
            return true;
        const bool costed = warehouse::costedInflow(header, costingWarehouses[header.ALMCOD], codes);
        return planHeader(plan, headerPos, header, lines, costed, cutoff, codes);
    };
    check(each(s,
              [&](sqlite3_stmt* r) {
                  if (const std::int64_t pos = sqlite3_column_int64(r, 0); pos != headerPos) {
                      if (!planHeld())
                          return false;
                      headerPos = pos;
                      header = headerFrom(r);
                      lines.clear();
                  }
                  if (sqlite3_column_type(r, 22) == SQLITE_NULL)
                      return true;
                  DetMov d;
                  d.NROMOV = sqlite3_column_int(r, 23);
                  d.LINCOD = text(r, 24);
                  d.ARTCOD = sqlite3_column_int(r, 25);
                  d.CANTID = sqlite3_column_double(r, 26);
                  d.TOTAL = sqlite3_column_double(r, 27);
                  d.TOTSOL = sqlite3_column_double(r, 28);
                  d.EQUIVALENCIA = sqlite3_column_double(r, 29);
                  d.EXONERADO = text(r, 30);
                  lines.emplace_back(sqlite3_column_int64(r, 22), d);
                  return true;
              }),
        "reading headers and lines");
    // No row follows the last header, so it is planned here. If the scan stopped at the cut-off,
    // the header still held is the one past it, and planHeader() returns false again before adding
    // anything.
    planHeld();
    writeValuesAndTotals(plan);

    sqlite3_stmt* update = prepare("UPDATE \"KrdexRes\" SET TOTING = ?1, TOTSAL = ?2, SALACT = ?3, COSPRO = ?4, "
                                   "TOTVAL = ?5, _ver = _ver + 1 WHERE _pos = ?6");
    std::vector<std::pair<std::int64_t, KrdexRes>> changed;
    check(each(prepare("SELECT _pos, ALMCOD, ARTCOD, TOTING, TOTSAL, SALACT, COSPRO, TOTVAL FROM \"KrdexRes\""),
              [&](sqlite3_stmt* r) {
                  KrdexRes stored;
                  stored.ALMCOD = sqlite3_column_int(r, 1);
                  stored.ARTCOD = sqlite3_column_int(r, 2);
                  stored.TOTING = sqlite3_column_double(r, 3);
                  stored.TOTSAL = sqlite3_column_double(r, 4);
                  stored.SALACT = sqlite3_column_double(r, 5);
                  stored.COSPRO = sqlite3_column_double(r, 6);
                  stored.TOTVAL = sqlite3_column_double(r, 7);
                  // Starts as a copy, so the fields that neither call below touches stay as
                  // stored.
                  KrdexRes target = stored;
                  const auto found = plan.balances.find({ stored.ALMCOD, stored.ARTCOD });
                  if (found != plan.balances.end() && found->second.moved) {
                      warehouse::takeReplayed(target, found->second.rec);
                      // Taken out of the plan once matched, so what is left at the end are pairs
                      // without a stored balance, and the last loop inserts those that moved.
                      plan.balances.erase(found);
                  } else {
                      // A stored pair that the replay did not move is not deleted: its row goes
                      // through clearMovements() and is updated if that changed it.
                      warehouse::clearMovements(target);
                  }
                  if (!warehouse::sameBalance(target, stored))
                      changed.emplace_back(sqlite3_column_int64(r, 0), target);
                  return true;
              }),
        "reading the balances");
    for (const auto& [pos, b] : changed) {
        const Real values[] = { b.TOTING, b.TOTSAL, b.SALACT, b.COSPRO, b.TOTVAL };
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_double(update, i + 1, values[i]);
        sqlite3_bind_int64(update, 6, pos);
        check(each(update, [](sqlite3_stmt*) { return true; }), "writing a balance");
    }
    sqlite3_stmt* add = addBalance();
    for (const auto& [pair, b] : plan.balances)
        if (b.moved)
            insertBalance(add, pair, b.rec);
    exec("COMMIT");
}

void RawStock::writeValuesAndTotals(const RebuildPlan& plan)
{
    sqlite3_stmt* setValue = prepare("UPDATE \"DetMov\" SET TOTSOL = ?1, _ver = _ver + 1 WHERE _pos = ?2");
    for (const auto& [pos, value] : plan.lineValues) {
        sqlite3_bind_double(setValue, 1, value);
        sqlite3_bind_int64(setValue, 2, pos);
        check(each(setValue, [](sqlite3_stmt*) { return true; }), "writing a line value");
    }
    sqlite3_stmt* setTotals
        = prepare("UPDATE \"CabMov\" SET BI = ?1, BIOG = ?2, BIOE = ?3, DESCUENTO = ?4, SUBTOT = ?5, "
                  "IGV = ?6, TOTAL = ?7, _ver = _ver + 1 WHERE _pos = ?8");
    for (const auto& [pos, h] : plan.headers) {
        // In the order of the SET list, which is not that of HeaderColumns: BIOG and BIOE come
        // second and third here.
        const Real values[] = { h.BI, h.BIOG, h.BIOE, h.DESCUENTO, h.SUBTOT, h.IGV, h.TOTAL };
        for (int i = 0; i < 7; ++i)
            sqlite3_bind_double(setTotals, i + 1, values[i]);
        sqlite3_bind_int64(setTotals, 8, pos);
        check(each(setTotals, [](sqlite3_stmt*) { return true; }), "writing header totals");
    }
}

sqlite3_stmt* RawStock::addBalance()
{
    return prepare("INSERT INTO \"KrdexRes\" (ALMCOD, LINCOD, ARTCOD, TOTING, TOTSAL, SALACT, COSPRO, TOTVAL) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
}

void RawStock::insertBalance(sqlite3_stmt* add, const warehouse::PairKey& pair, const KrdexRes& b)
{
    sqlite3_bind_int(add, 1, pair.warehouse);
    bindText(add, 2, b.LINCOD.str());
    sqlite3_bind_int(add, 3, pair.article);
    const Real values[] = { b.TOTING, b.TOTSAL, b.SALACT, b.COSPRO, b.TOTVAL };
    for (int i = 0; i < 5; ++i)
        sqlite3_bind_double(add, i + 4, values[i]);
    check(each(add, [](sqlite3_stmt*) { return true; }), "adding a balance");
}

// Tells whether something comes after this line in replay order: first among the same document's
// lines, then among the headers after it by date, number and position. The line itself may already
// be stored, as it is when addLine() calls postLine(): the strict comparison does not count it.
bool RawStock::laterMovement(const Stored& header, const DetMov& line, const warehouse::StockCodes& codes)
{
    for (const auto& [pos, other] : linesOf(header.header.NROMOV))
        if (other.ARTCOD == line.ARTCOD && pos > 0 && other.LINCOD.str() > line.LINCOD.str())
            return true;
    sqlite3_stmt* s = prepare(std::string("SELECT ") + HeaderColumns
        + " FROM \"CabMov\" WHERE FECHA > ?1 OR (FECHA = ?1 AND (NUMERO > ?2 OR (NUMERO = ?2 AND _pos > ?3))) "
          "ORDER BY FECHA, NUMERO, _pos LIMIT 65");
    sqlite3_bind_int(s, 1, header.header.FECHA);
    sqlite3_bind_int(s, 2, header.header.NUMERO);
    sqlite3_bind_int64(s, 3, header.pos);
    bool later = false;
    int looked = 0;
    check(each(s,
              [&](sqlite3_stmt* r) {
                  const CabMov h = headerFrom(r);
                  // The query allows 65 rows so that a 65th can show there is more than the 64
                  // looked into. The answer is then true without reading further, erring on the
                  // side of a later movement: 64 headers without the article give false, a 65th
                  // gives true.
                  if (++looked > 64)
                      return !(later = true);
                  if (h.ALMCOD != header.header.ALMCOD || !warehouse::countsForStock(h, codes))
                      return true;
                  for (const auto& l : linesOf(h.NROMOV))
                      if (l.second.ARTCOD == line.ARTCOD)
                          return !(later = true);
                  return true;
              }),
        "reading later headers");
    return later;
}

// Carries the stored balance forward by one line, which gives the right figures only if nothing
// later has already gone into it; hence the throw when laterMovement() finds something. It runs
// within the caller's transaction, after the line and the totals are written.
void RawStock::postLine(const Stored& header, const DetMov& line, const warehouse::StockCodes& codes)
{
    auto [pos, b] = storedBalance({ header.header.ALMCOD, line.ARTCOD });
    if (laterMovement(header, line, codes))
        throw std::runtime_error("raw SQLite: the bench's document is not the last one");
    warehouse::replayLine(
        b, header.header, line, warehouse::costedInflow(header.header, costing(header.header.ALMCOD), codes));
    writeBalance(pos, b.rec);
}

std::pair<std::int64_t, warehouse::ReplayedBalance> RawStock::storedBalance(const warehouse::PairKey& pair)
{
    // The key's index leaves out the empty key; without that term SQLite, which has no statistics to
    // tell, reads every balance of the warehouse by another index.
    sqlite3_stmt* find = prepare("SELECT _pos, TOTING, TOTSAL, SALACT, COSPRO, TOTVAL FROM \"KrdexRes\" "
                                 "WHERE ALMCOD = ?1 AND ARTCOD = ?2 AND NOT (ALMCOD = 0 AND ARTCOD = 0)");
    sqlite3_bind_int(find, 1, pair.warehouse);
    sqlite3_bind_int(find, 2, pair.article);
    std::int64_t pos = 0;
    warehouse::ReplayedBalance b;
    check(each(find,
              [&](sqlite3_stmt* r) {
                  pos = sqlite3_column_int64(r, 0);
                  Real* values[] = { &b.rec.TOTING, &b.rec.TOTSAL, &b.rec.SALACT, &b.rec.COSPRO, &b.rec.TOTVAL };
                  for (int i = 0; i < 5; ++i)
                      *values[i] = sqlite3_column_double(r, i + 1);
                  b.moved = true;
                  return false;
              }),
        "reading a balance");
    return { pos, b };
}

void RawStock::writeBalance(std::int64_t pos, const KrdexRes& b)
{
    sqlite3_stmt* put
        = prepare("UPDATE \"KrdexRes\" SET TOTING = ?1, TOTSAL = ?2, SALACT = ?3, COSPRO = ?4, TOTVAL = ?5, "
                  "_ver = _ver + 1 WHERE _pos = ?6");
    const Real values[] = { b.TOTING, b.TOTSAL, b.SALACT, b.COSPRO, b.TOTVAL };
    for (int i = 0; i < 5; ++i)
        sqlite3_bind_double(put, i + 1, values[i]);
    sqlite3_bind_int64(put, 6, pos);
    check(each(put, [](sqlite3_stmt*) { return true; }), "writing a balance");
}

RawStock::Stored RawStock::storedHeader(Long nromov)
{
    sqlite3_stmt* read = prepare(std::string("SELECT ") + HeaderColumns + " FROM \"CabMov\" WHERE NROMOV = ?1");
    Stored h;
    sqlite3_bind_int(read, 1, nromov);
    check(each(read,
              [&](sqlite3_stmt* r) {
                  h = { sqlite3_column_int64(r, 0), headerFrom(r) };
                  return false;
              }),
        "reading the header");
    return h;
}

void RawStock::writeTotals(const Stored& h)
{
    sqlite3_stmt* setTotals
        = prepare("UPDATE \"CabMov\" SET BI = ?1, BIOG = ?2, BIOE = ?3, DESCUENTO = ?4, SUBTOT = ?5, "
                  "IGV = ?6, TOTAL = ?7, _ver = _ver + 1 WHERE _pos = ?8");
    const Real totals[] = { h.header.BI, h.header.BIOG, h.header.BIOE, h.header.DESCUENTO, h.header.SUBTOT,
        h.header.IGV, h.header.TOTAL };
    for (int i = 0; i < 7; ++i)
        sqlite3_bind_double(setTotals, i + 1, totals[i]);
    sqlite3_bind_int64(setTotals, 8, h.pos);
    check(each(setTotals, [](sqlite3_stmt*) { return true; }), "writing header totals");
}

// The columns from BI to TOTAL, except PIGV, are left out of the INSERT and so start at the
// table's defaults; addLine() updates the totals as the lines come in.
void RawStock::addHeader(const CabMov& header)
{
    sqlite3_stmt* add = prepare("INSERT INTO \"CabMov\" (NROMOV, FECHA, TRACOD, DOCCOD, NUMERO, MONCOD, ALMCOD, "
                                "INCLUYE, PIGV, TIPMOV, FLGANU, IMPRESO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                                "?10, ?11, ?12)");
    sqlite3_bind_int(add, 1, header.NROMOV);
    sqlite3_bind_int(add, 2, header.FECHA);
    sqlite3_bind_int(add, 3, header.TRACOD);
    bindText(add, 4, header.DOCCOD.str());
    sqlite3_bind_int(add, 5, header.NUMERO);
    bindText(add, 6, header.MONCOD.str());
    sqlite3_bind_int(add, 7, header.ALMCOD);
    bindText(add, 8, header.INCLUYE.str());
    sqlite3_bind_double(add, 9, header.PIGV);
    bindText(add, 10, header.TIPMOV.str());
    bindText(add, 11, header.FLGANU.str());
    bindText(add, 12, header.IMPRESO.str());
    check(each(add, [](sqlite3_stmt*) { return true; }), "adding a header");
}

void RawStock::addLine(const CabMov& header, const DetMov& d, const warehouse::StockCodes& codes)
{
    sqlite3_stmt* add
        = prepare("INSERT INTO \"DetMov\" (NROMOV, LINCOD, ARTCOD, CANTID, UNDCOD, PRECIO, TOTAL, TOTSOL, "
                  "EQUIVALENCIA, EXONERADO, FECHA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    // Read again for each line instead of using the caller's header: the stored one holds the
    // totals left by the lines before, and its position. Without this each line would overwrite
    // the totals with its own amounts alone.
    Stored h = storedHeader(header.NROMOV);
    sqlite3_bind_int(add, 1, d.NROMOV);
    bindText(add, 2, d.LINCOD.str());
    sqlite3_bind_int(add, 3, d.ARTCOD);
    // The 0 fills the place of UNDCOD, so that entry i goes to parameter i + 4: CANTID to 4,
    // PRECIO to 6, EQUIVALENCIA to 9. Parameter 5 gets its real value after the loop and would be
    // lost if bound before it.
    const Real values[] = { d.CANTID, 0, d.PRECIO, d.TOTAL, d.TOTSOL, d.EQUIVALENCIA };
    for (int i = 0; i < 6; ++i)
        sqlite3_bind_double(add, i + 4, values[i]);
    sqlite3_bind_int(add, 5, d.UNDCOD);
    bindText(add, 10, d.EXONERADO.str());
    sqlite3_bind_int(add, 11, h.header.FECHA); // dated by its header, as the engine's document actions date it
    check(each(add, [](sqlite3_stmt*) { return true; }), "adding a line");
    warehouse::applyLineToTotals(h.header, d, +1);
    writeTotals(h);
    postLine(h, d, codes);
}

// The header is committed on its own and each line in its own transaction: a document of three
// lines commits four times, where postSale() commits once. A failure at the third line therefore
// leaves the header and the first two lines committed.
void RawStock::postDocument(const CabMov& header, const std::vector<DetMov>& lines, const warehouse::StockCodes& codes)
{
    addHeader(header);
    for (const DetMov& d : lines) {
        exec("BEGIN IMMEDIATE");
        addLine(header, d, codes);
        exec("COMMIT");
    }
}

void RawStock::postSale(const CabMov& header, const std::vector<DetMov>& lines, const warehouse::StockCodes& codes)
{
    // Changes nothing when the article has no row for that unit. With the same article and unit on
    // two lines, the price of the later line stays.
    sqlite3_stmt* lastSale = prepare("UPDATE \"Equivale\" SET FECHA = ?1, PRECIO = ?2, _ver = _ver + 1 "
                                     "WHERE ARTCOD = ?3 AND UNDCOD = ?4");
    exec("BEGIN IMMEDIATE");
    addHeader(header);
    for (const DetMov& d : lines) {
        addLine(header, d, codes);
        sqlite3_bind_int(lastSale, 1, header.FECHA);
        sqlite3_bind_double(lastSale, 2, d.PRECIO);
        sqlite3_bind_int(lastSale, 3, d.ARTCOD);
        sqlite3_bind_int(lastSale, 4, d.UNDCOD);
        check(each(lastSale, [](sqlite3_stmt*) { return true; }), "writing a last sale");
    }
    exec("COMMIT");
}

// Corrects a line in place: takes its old share out of the totals, puts the new one in, and
// replays the pair from before the document's month, since later figures were built on the old
// line. All of it is one transaction.
void RawStock::changeLine(Long nromov, Long article, Real quantity, const warehouse::StockCodes& codes)
{
    exec("BEGIN IMMEDIATE");
    Stored h = storedHeader(nromov);
    std::int64_t linePos = 0;
    DetMov old;
    for (const auto& [pos, d] : linesOf(nromov))
        if (d.ARTCOD == article) {
            linePos = pos;
            old = d;
            break;
        }
    if (linePos == 0)
        throw std::runtime_error("raw SQLite: the movement has no line of the article");
    DetMov changed = old;
    changed.CANTID = quantity;
    // linesOf() does not read the price, so it is worked back from the line: a total of 50 for 10
    // units gives 5. A quantity of 0 gives a price of 0 instead of a division by zero.
    changed.PRECIO = old.CANTID != 0 ? old.TOTAL / old.CANTID : 0;
    warehouse::valueLine(h.header, changed);
    sqlite3_stmt* put = prepare("UPDATE \"DetMov\" SET CANTID = ?1, PRECIO = ?2, TOTAL = ?3, TOTSOL = ?4, "
                                "_ver = _ver + 1 WHERE _pos = ?5");
    const Real values[] = { changed.CANTID, changed.PRECIO, changed.TOTAL, changed.TOTSOL };
    for (int i = 0; i < 4; ++i)
        sqlite3_bind_double(put, i + 1, values[i]);
    sqlite3_bind_int64(put, 5, linePos);
    check(each(put, [](sqlite3_stmt*) { return true; }), "writing the line");
    // The old line goes out with -1 and the new one in with +1, so the document's other lines need
    // not be read.
    warehouse::applyLineToTotals(h.header, old, -1);
    warehouse::applyLineToTotals(h.header, changed, +1);
    writeTotals(h);

    // The replay reads the lines from the table, so the changed line must be written by now.
    const warehouse::ReplayedBalance b = replayFromMonthEnd({ h.header.ALMCOD, article }, h.header.FECHA, codes);
    writeBalance(storedBalance({ h.header.ALMCOD, article }).first, b.rec);
    exec("COMMIT");
}

std::optional<KrdexMes> RawStock::monthEndBefore(const warehouse::PairKey& pair, Long month, bool& endsAMonthMoved)
{
    // The month end and the one before it, whose lines tell whether the pair moved in its month.
    sqlite3_stmt* s = prepare("SELECT MES, LINEAS, TOTING, TOTSAL, SALACT, COSPRO, TOTVAL FROM \"KrdexMes\" "
                              "WHERE ALMCOD = ?1 AND ARTCOD = ?2 AND MES < ?3 ORDER BY MES DESC LIMIT 2");
    sqlite3_bind_int(s, 1, pair.warehouse);
    sqlite3_bind_int(s, 2, pair.article);
    sqlite3_bind_int(s, 3, month);
    std::optional<KrdexMes> found;
    endsAMonthMoved = false;
    check(each(s,
              [&](sqlite3_stmt* r) {
                  if (found) {
                      // LINEAS is taken as a running count, so a rise over the month end before
                      // means lines in this month: 12 after 9 sets the flag, 12 after 12 does not.
                      endsAMonthMoved = found->LINEAS > sqlite3_column_int(r, 1);
                      return false;
                  }
                  KrdexMes& m = found.emplace();
                  m.ALMCOD = pair.warehouse;
                  m.ARTCOD = pair.article;
                  m.MES = sqlite3_column_int(r, 0);
                  m.LINEAS = sqlite3_column_int(r, 1);
                  Real* figures[] = { &m.TOTING, &m.TOTSAL, &m.SALACT, &m.COSPRO, &m.TOTVAL };
                  for (int i = 0; i < 5; ++i)
                      *figures[i] = sqlite3_column_double(r, 2 + i);
                  // Holds if no second row comes: a first month end with 3 lines has moved, one
                  // with 0 has not.
                  endsAMonthMoved = m.LINEAS > 0;
                  return true;
              }),
        "reading the month end");
    return found;
}

warehouse::ReplayedBalance RawStock::replayFromMonthEnd(
    const warehouse::PairKey& pair, StdDate changed, const warehouse::StockCodes& codes)
{
    bool fromEndsAMonthMoved = false;
    // Month ends from the changed month on may contain the old figures, so the replay starts from
    // one strictly before it.
    const std::optional<KrdexMes> from = monthEndBefore(pair, warehouse::monthOf(changed), fromEndsAMonthMoved);
    warehouse::ReplayedBalance b
        = from ? warehouse::balanceAt(*from) : warehouse::ReplayedBalance::untouched(KrdexRes {});
    warehouse::MonthEnds ends = from ? warehouse::MonthEnds(*from, fromEndsAMonthMoved) : warehouse::MonthEnds();
    // The headers by date and the lines by movement, through the indexes the engine reads them by: left
    // to itself, SQLite would read every line the article ever had and join their headers. As the engine
    // does, the statement selects what the replay reads of a header and a line, takes the rows in both
    // keys' own order and makes each header once. A header's lines of the article come by product line
    // and, within one, by position, as the key holds them: naming the position in the order too makes
    // SQLite sort each header's lines again ("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY").
    sqlite3_stmt* lines = prepare("SELECT c.NROMOV, c.FECHA, c.TRACOD, c.DOCCOD, c.MONCOD, c.DOLVEN, c.INCLUYE, "
                                  "c.PIGV, c.TIPMOV, c.FLGANU, d.LINCOD, d.CANTID, d.TOTAL, d.TOTSOL, "
                                  "d.EQUIVALENCIA, d.EXONERADO "
                                  "FROM \"CabMov\" c INDEXED BY \"CabMov$CabMov02\" "
                                  "CROSS JOIN \"DetMov\" d INDEXED BY \"DetMov$DetMov01\" ON d.NROMOV = c.NROMOV "
                                  "WHERE c.FECHA >= ?3 AND c.ALMCOD = ?2 AND d.ARTCOD = ?1 "
                                  "ORDER BY c.FECHA, c.NUMERO, c._pos, d.LINCOD COLLATE VLM_NOCASE, d.ARTCOD");
    sqlite3_bind_int(lines, 1, pair.article);
    sqlite3_bind_int(lines, 2, pair.warehouse);
    // The day after the month end, since its figures hold what came up to then, but no earlier
    // than the first replayed day; without a month end the 0 leaves that day to decide.
    sqlite3_bind_int(lines, 3, std::max(warehouse::firstReplayedDay(), from ? warehouse::dayAfterMonth(from->MES) : 0));
    const bool costingWarehouse = costing(pair.warehouse);
    CabMov c;
    bool counts = false;
    check(each(lines,
              [&](sqlite3_stmt* r) {
                  // Rows of one movement come together, so the header is filled and judged once
                  // for its lines.
                  if (sqlite3_column_int(r, 0) != c.NROMOV) {
                      c.NROMOV = sqlite3_column_int(r, 0);
                      c.FECHA = sqlite3_column_int(r, 1);
                      c.TRACOD = sqlite3_column_int(r, 2);
                      c.DOCCOD = text(r, 3);
                      c.MONCOD = text(r, 4);
                      c.DOLVEN = sqlite3_column_double(r, 5);
                      c.ALMCOD = pair.warehouse;
                      c.INCLUYE = text(r, 6);
                      c.PIGV = sqlite3_column_double(r, 7);
                      c.TIPMOV = text(r, 8);
                      c.FLGANU = text(r, 9);
                      counts = warehouse::countsForStock(c, codes);
                  }
                  if (!counts)
                      return true;
                  DetMov d;
                  d.ARTCOD = pair.article;
                  d.LINCOD = text(r, 10);
                  d.CANTID = sqlite3_column_double(r, 11);
                  d.TOTAL = sqlite3_column_double(r, 12);
                  d.TOTSOL = sqlite3_column_double(r, 13);
                  d.EQUIVALENCIA = sqlite3_column_double(r, 14);
                  d.EXONERADO = text(r, 15);
                  // Before replayLine(), so that ends is given the balance as it stood before this
                  // line: after it, a month just closed would include the first line of the next.
                  ends.pass(c.FECHA, b);
                  warehouse::replayLine(b, c, d, warehouse::costedInflow(c, costingWarehouse, codes));
                  return true;
              }),
        "replaying the pair");
    ends.finish(b);
    keepMonthEnds(pair, ends.keptAfter(), ends.kept());
    return b;
}

// Replaces the pair's stored month ends after afterMonth, but writes nothing when they already
// match. Both lists are compared row by row, so kept must be in ascending order of month, as the
// query is.
void RawStock::keepMonthEnds(const warehouse::PairKey& pair, Long afterMonth, const std::vector<KrdexMes>& kept)
{
    sqlite3_stmt* stored = prepare("SELECT MES, LINEAS, TOTING, TOTSAL, SALACT, COSPRO, TOTVAL FROM \"KrdexMes\" "
                                   "WHERE ALMCOD = ?1 AND ARTCOD = ?2 AND MES > ?3 ORDER BY MES");
    sqlite3_bind_int(stored, 1, pair.warehouse);
    sqlite3_bind_int(stored, 2, pair.article);
    sqlite3_bind_int(stored, 3, afterMonth);
    std::size_t same = 0;
    bool differ = false;
    check(each(stored,
              [&](sqlite3_stmt* r) {
                  // A null k means the store has a month end beyond those kept, which counts as a
                  // difference. The figures are compared exactly, with no tolerance.
                  const KrdexMes* k = same < kept.size() ? &kept[same] : nullptr;
                  differ = !k || k->MES != sqlite3_column_int(r, 0) || k->LINEAS != sqlite3_column_int(r, 1)
                      || k->TOTING != sqlite3_column_double(r, 2) || k->TOTSAL != sqlite3_column_double(r, 3)
                      || k->SALACT != sqlite3_column_double(r, 4) || k->COSPRO != sqlite3_column_double(r, 5)
                      || k->TOTVAL != sqlite3_column_double(r, 6);
                  ++same;
                  return !differ;
              }),
        "reading the month ends");
    // The count catches the other case, a longer kept: with 3 stored month ends that agree and 4
    // kept, same is 3 and the rewrite goes ahead.
    if (!differ && same == kept.size())
        return;
    sqlite3_stmt* drop = prepare("DELETE FROM \"KrdexMes\" WHERE ALMCOD = ?1 AND ARTCOD = ?2 AND MES > ?3");
    sqlite3_bind_int(drop, 1, pair.warehouse);
    sqlite3_bind_int(drop, 2, pair.article);
    sqlite3_bind_int(drop, 3, afterMonth);
    check(each(drop, [](sqlite3_stmt*) { return true; }), "removing month ends");
    sqlite3_stmt* add = prepare("INSERT INTO \"KrdexMes\" (ALMCOD, ARTCOD, MES, LINEAS, TOTING, TOTSAL, SALACT, "
                                "COSPRO, TOTVAL) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (const KrdexMes& k : kept) {
        sqlite3_bind_int(add, 1, pair.warehouse);
        sqlite3_bind_int(add, 2, pair.article);
        sqlite3_bind_int(add, 3, k.MES);
        sqlite3_bind_int(add, 4, k.LINEAS);
        const Real figures[] = { k.TOTING, k.TOTSAL, k.SALACT, k.COSPRO, k.TOTVAL };
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_double(add, 5 + i, figures[i]);
        check(each(add, [](sqlite3_stmt*) { return true; }), "adding a month end");
    }
}

// The product line is not selected, so LINCOD keeps its initial value in each record.
std::map<warehouse::PairKey, KrdexRes> RawStock::balances()
{
    std::map<warehouse::PairKey, KrdexRes> out;
    sqlite3_stmt* s = prepare("SELECT ALMCOD, ARTCOD, TOTING, TOTSAL, SALACT, COSPRO, TOTVAL FROM \"KrdexRes\"");
    check(each(s,
              [&](sqlite3_stmt* r) {
                  KrdexRes& k = out[{ sqlite3_column_int(r, 0), sqlite3_column_int(r, 1) }];
                  k.ALMCOD = sqlite3_column_int(r, 0);
                  k.ARTCOD = sqlite3_column_int(r, 1);
                  Real* values[] = { &k.TOTING, &k.TOTSAL, &k.SALACT, &k.COSPRO, &k.TOTVAL };
                  for (int i = 0; i < 5; ++i)
                      *values[i] = sqlite3_column_double(r, i + 2);
                  return true;
              }),
        "reading balances");
    return out;
}

} // namespace vlm::bench
