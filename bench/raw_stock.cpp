#include "bench/raw_stock.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/sqlite_connection.h"
#include "dictionary/rounding.h"

#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace vlm::bench {

namespace {

constexpr const char* HeaderColumns
    = "_pos, NROMOV, FECHA, TRACOD, DOCCOD, NUMERO, MONCOD, DOLVEN, ALMCOD, INCLUYE, BI, "
      "P_DSCTO, DESCUENTO, SUBTOT, BIOG, BIOE, PIGV, IGV, TOTAL, TIPMOV, FLGANU, IMPRESO";

std::string text(sqlite3_stmt* s, int column)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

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
    sqlite3_reset(s);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

} // namespace

RawStock::RawStock(const std::filesystem::path& databaseFile)
{
    // Opened as the engine opens the store (see RawSqlite).
    check(sqlite3_open_v2(databaseFile.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr),
        "opening the store");
    registerNoCaseCollation(db_);
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA cache_size=-" + std::to_string(SqliteConnection::PageCacheKib));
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
    Real* totals[] = { &h.BI, &h.P_DSCTO, &h.DESCUENTO, &h.SUBTOT, &h.BIOG, &h.BIOE, &h.PIGV, &h.IGV, &h.TOTAL };
    for (int i = 0; i < 9; ++i)
        *totals[i] = sqlite3_column_double(s, 10 + i);
    h.TIPMOV = text(s, 19);
    h.FLGANU = text(s, 20);
    h.IMPRESO = text(s, 21);
    return h;
}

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
    sqlite3_stmt* s = prepare("SELECT ALMCOSTEA FROM \"Almacen\" WHERE ALMCOD = ?1");
    sqlite3_bind_int(s, 1, warehouse);
    bool yes = false;
    check(each(s, [&](sqlite3_stmt* r) { return !(yes = text(r, 0) == "SI"); }), "reading a warehouse");
    return yes;
}

void RawStock::rebuild(StdDate cutoff, const warehouse::StockCodes& codes)
{
    exec("BEGIN IMMEDIATE");
    std::map<warehouse::PairKey, warehouse::ReplayedBalance> balances;
    std::vector<std::pair<std::int64_t, Real>> lineValues;
    std::vector<std::pair<std::int64_t, CabMov>> headers;
    sqlite3_stmt* s = prepare(
        std::string("SELECT ") + HeaderColumns + " FROM \"CabMov\" WHERE FECHA >= ?1 ORDER BY FECHA, NUMERO, _pos");
    sqlite3_bind_int(s, 1, warehouse::firstReplayedDay());
    check(each(s,
              [&](sqlite3_stmt* r) {
                  const CabMov h = headerFrom(r);
                  if (warehouse::passedOverByScan(h, codes))
                      return true;
                  if (h.FECHA > cutoff)
                      return false;
                  const bool costed = warehouse::costedInflow(h, costing(h.ALMCOD), codes);
                  const auto lines = linesOf(h.NROMOV);
                  std::vector<DetMov> values;
                  for (const auto& l : lines)
                      values.push_back(l.second);
                  CabMov totals = h;
                  warehouse::recomputeTotals(totals, values);
                  const bool printed = h.IMPRESO == "SI";
                  if (!printed && !warehouse::sameTotals(totals, h))
                      headers.emplace_back(sqlite3_column_int64(r, 0), totals);
                  if (!warehouse::countsForStock(h, codes))
                      return true;
                  for (const auto& [pos, line] : lines) {
                      const Real value = warehouse::countedLineValue(h, line);
                      if (!printed && !sameAmount(value, line.TOTSOL))
                          lineValues.emplace_back(pos, value);
                      warehouse::replayLine(balances[{ h.ALMCOD, line.ARTCOD }], h, line, costed);
                  }
                  return true;
              }),
        "reading headers");

    sqlite3_stmt* setValue = prepare("UPDATE \"DetMov\" SET TOTSOL = ?1, _ver = _ver + 1 WHERE _pos = ?2");
    for (const auto& [pos, value] : lineValues) {
        sqlite3_bind_double(setValue, 1, value);
        sqlite3_bind_int64(setValue, 2, pos);
        check(each(setValue, [](sqlite3_stmt*) { return true; }), "writing a line value");
    }
    sqlite3_stmt* setTotals
        = prepare("UPDATE \"CabMov\" SET BI = ?1, BIOG = ?2, BIOE = ?3, DESCUENTO = ?4, SUBTOT = ?5, "
                  "IGV = ?6, TOTAL = ?7, _ver = _ver + 1 WHERE _pos = ?8");
    for (const auto& [pos, h] : headers) {
        const Real values[] = { h.BI, h.BIOG, h.BIOE, h.DESCUENTO, h.SUBTOT, h.IGV, h.TOTAL };
        for (int i = 0; i < 7; ++i)
            sqlite3_bind_double(setTotals, i + 1, values[i]);
        sqlite3_bind_int64(setTotals, 8, pos);
        check(each(setTotals, [](sqlite3_stmt*) { return true; }), "writing header totals");
    }
    sqlite3_stmt* add
        = prepare("INSERT INTO \"KrdexRes\" (ALMCOD, LINCOD, ARTCOD, TOTING, TOTSAL, SALACT, COSPRO, TOTVAL) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (const auto& [pair, b] : balances) {
        if (!b.moved)
            continue;
        sqlite3_bind_int(add, 1, pair.warehouse);
        bindText(add, 2, b.rec.LINCOD.str());
        sqlite3_bind_int(add, 3, pair.article);
        const Real values[] = { b.rec.TOTING, b.rec.TOTSAL, b.rec.SALACT, b.rec.COSPRO, b.rec.TOTVAL };
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_double(add, i + 4, values[i]);
        check(each(add, [](sqlite3_stmt*) { return true; }), "adding a balance");
    }
    exec("COMMIT");
}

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

void RawStock::postLine(const Stored& header, const DetMov& line, const warehouse::StockCodes& codes)
{
    sqlite3_stmt* find = prepare("SELECT _pos, TOTING, TOTSAL, SALACT, COSPRO, TOTVAL FROM \"KrdexRes\" "
                                 "WHERE ALMCOD = ?1 AND ARTCOD = ?2");
    sqlite3_bind_int(find, 1, header.header.ALMCOD);
    sqlite3_bind_int(find, 2, line.ARTCOD);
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
    if (laterMovement(header, line, codes))
        throw std::runtime_error("raw SQLite: the bench's document is not the last one");
    warehouse::replayLine(
        b, header.header, line, warehouse::costedInflow(header.header, costing(header.header.ALMCOD), codes));
    sqlite3_stmt* put
        = prepare("UPDATE \"KrdexRes\" SET TOTING = ?1, TOTSAL = ?2, SALACT = ?3, COSPRO = ?4, TOTVAL = ?5, "
                  "_ver = _ver + 1 WHERE _pos = ?6");
    const Real values[] = { b.rec.TOTING, b.rec.TOTSAL, b.rec.SALACT, b.rec.COSPRO, b.rec.TOTVAL };
    for (int i = 0; i < 5; ++i)
        sqlite3_bind_double(put, i + 1, values[i]);
    sqlite3_bind_int64(put, 6, pos);
    check(each(put, [](sqlite3_stmt*) { return true; }), "writing a balance");
}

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
    sqlite3_stmt* read = prepare(std::string("SELECT ") + HeaderColumns + " FROM \"CabMov\" WHERE NROMOV = ?1");
    sqlite3_stmt* add
        = prepare("INSERT INTO \"DetMov\" (NROMOV, LINCOD, ARTCOD, CANTID, UNDCOD, PRECIO, TOTAL, TOTSOL, "
                  "EQUIVALENCIA, EXONERADO, FECHA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    sqlite3_stmt* setTotals
        = prepare("UPDATE \"CabMov\" SET BI = ?1, BIOG = ?2, BIOE = ?3, DESCUENTO = ?4, SUBTOT = ?5, "
                  "IGV = ?6, TOTAL = ?7, _ver = _ver + 1 WHERE _pos = ?8");
    Stored h;
    sqlite3_bind_int(read, 1, header.NROMOV);
    check(each(read,
              [&](sqlite3_stmt* r) {
                  h = { sqlite3_column_int64(r, 0), headerFrom(r) };
                  return false;
              }),
        "reading the header");
    sqlite3_bind_int(add, 1, d.NROMOV);
    bindText(add, 2, d.LINCOD.str());
    sqlite3_bind_int(add, 3, d.ARTCOD);
    const Real values[] = { d.CANTID, 0, d.PRECIO, d.TOTAL, d.TOTSOL, d.EQUIVALENCIA };
    for (int i = 0; i < 6; ++i)
        sqlite3_bind_double(add, i + 4, values[i]);
    sqlite3_bind_int(add, 5, d.UNDCOD);
    bindText(add, 10, d.EXONERADO.str());
    sqlite3_bind_int(add, 11, d.FECHA);
    check(each(add, [](sqlite3_stmt*) { return true; }), "adding a line");
    warehouse::applyLineToTotals(h.header, d, +1);
    const Real totals[] = { h.header.BI, h.header.BIOG, h.header.BIOE, h.header.DESCUENTO, h.header.SUBTOT,
        h.header.IGV, h.header.TOTAL };
    for (int i = 0; i < 7; ++i)
        sqlite3_bind_double(setTotals, i + 1, totals[i]);
    sqlite3_bind_int64(setTotals, 8, h.pos);
    check(each(setTotals, [](sqlite3_stmt*) { return true; }), "writing header totals");
    postLine(h, d, codes);
}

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
