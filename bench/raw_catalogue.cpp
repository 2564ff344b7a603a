/*
 * Rebuilds the "Catalogo" table from stored purchase movements through SQLite's C interface, and
 * can render the result as text. The rebuild walks headers and lines side by side in one
 * transaction and sends each purchase line to the upsert, while corrected totals and last sales
 * gather in memory and are written after the walk. Statements are prepared on first use, shared by
 * their SQL text and kept until the destructor. They must be reset between runs, which the
 * row-walking helper does for its callers.
 */
#include "bench/raw_catalogue.h"

#include "bench/raw_sqlite.h"
#include "purchases/catalogue.h"

#include <sqlite3.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vlm::bench {

namespace {

// A NULL column comes back as an empty string. The length is asked for after the text, so it
// counts the bytes of that text and not of another form of the value.
std::string text(sqlite3_stmt* s, int column)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

void bindText(sqlite3_stmt* s, int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The upsert binds the temporary string
    // that articleName returns, which is gone by the time the statement runs.
    sqlite3_bind_text(s, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

// Runs a statement to its end, reading each row.
template <class Row> int each(sqlite3_stmt* s, Row&& row)
{
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        row(s);
    // The reset ends the read and lets the shared statement be bound again. The code returned is
    // the last step's, so the caller can tell SQLITE_DONE from an error.
    sqlite3_reset(s);
    return rc;
}

// The line fields the rebuild reads, in the order the lines' walk selects them.
DetMov lineFrom(sqlite3_stmt* s)
{
    // The seventh selected column, NROMOV, is left out here because the walk compares it itself
    // before it takes a line.
    DetMov d;
    d.LINCOD = text(s, 0);
    d.ARTCOD = sqlite3_column_int(s, 1);
    d.UNDCOD = sqlite3_column_int(s, 2);
    d.PRECIO = sqlite3_column_double(s, 3);
    d.TOTAL = sqlite3_column_double(s, 4);
    d.EXONERADO = text(s, 5);
    return d;
}

struct Header {
    std::int64_t pos = 0;
    CabMov h;
};

} // namespace

RawCatalogue::RawCatalogue(const std::filesystem::path& databaseFile)
    : db_(openAsTheEngine(databaseFile))
{
}

RawCatalogue::~RawCatalogue()
{
    // Statements go before the connection, since sqlite3_close refuses to close while any are
    // still open.
    for (auto& [sql, s] : statements_)
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

void RawCatalogue::check(int rc, const char* what) const
{
    // SQLITE_OK comes from preparing and executing, SQLITE_ROW and SQLITE_DONE from stepping, so
    // one test serves both kinds of call.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(std::string("raw SQLite, ") + what + ": " + sqlite3_errmsg(db_));
}

sqlite3_stmt* RawCatalogue::prepare(const std::string& sql)
{
    // A new SQL text gets a null slot, which the prepare call fills through the reference. Callers
    // with the same text share one statement and its cursor, so two walks of it cannot overlap.
    auto& s = statements_[sql];
    if (!s)
        check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), sql.c_str());
    return s;
}

void RawCatalogue::exec(const std::string& sql)
{
    check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str());
}

std::string RawCatalogue::articleName(Long article)
{
    // An article is looked up once and its name kept for the life of the object, across rebuilds.
    // One with no row, or with code 0, which the query shuts out, stays cached as an empty name.
    auto [at, inserted] = names_.try_emplace(article);
    if (inserted) {
        sqlite3_stmt* s = prepare("SELECT ARTNOM FROM \"Articulo\" WHERE ARTCOD = ?1 AND NOT (ARTCOD = 0)");
        sqlite3_bind_int(s, 1, article);
        check(each(s, [&](sqlite3_stmt* r) { at->second = text(r, 0); }), "reading an article");
    }
    return at->second;
}

// Keeps one row for each supplier, article and unit. A later call for the same three overwrites
// the earlier one, so the order of calls decides which purchase the catalogue shows.
void RawCatalogue::upsert(const CabMov& header, const DetMov& line)
{
    const auto prices = purchases::cataloguePrices(header, purchases::catalogueCost(header, line));
    const Long supplier = purchases::supplierCode(header);

    sqlite3_stmt* find = prepare("SELECT _pos FROM \"Catalogo\" WHERE PROCOD = ?1 AND ARTCOD = ?2 AND UNDCOD = ?3");
    sqlite3_bind_int(find, 1, supplier);
    sqlite3_bind_int(find, 2, line.ARTCOD);
    sqlite3_bind_int(find, 3, line.UNDCOD);
    // Zero stands for "no row found" and selects the INSERT below; another value is the position
    // of the row to update.
    std::int64_t pos = 0;
    check(each(find, [&](sqlite3_stmt* r) { pos = sqlite3_column_int64(r, 0); }), "finding a row");
    sqlite3_stmt* s = pos ? prepare("UPDATE \"Catalogo\" SET LINCOD = ?1, ARTNOM = ?2, FECHA = ?3, DOLAR = ?4, "
                                    "PRESOL = ?5, PREDOL = ?6, _ver = _ver + 1 WHERE _pos = ?7")
                          : prepare("INSERT INTO \"Catalogo\" (LINCOD, ARTNOM, FECHA, DOLAR, PRESOL, PREDOL, "
                                    "PROCOD, ARTCOD, UNDCOD) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    // Parameters 1 to 6 mean the same in both statements. From 7 on they differ: the UPDATE takes
    // the row's position, the INSERT the three key codes.
    bindText(s, 1, line.LINCOD.view());
    bindText(s, 2, articleName(line.ARTCOD));
    sqlite3_bind_int(s, 3, header.FECHA);
    sqlite3_bind_double(s, 4, header.DOLVEN);
    sqlite3_bind_double(s, 5, prices.soles);
    sqlite3_bind_double(s, 6, prices.dollars);
    if (pos)
        sqlite3_bind_int64(s, 7, pos);
    else {
        sqlite3_bind_int(s, 7, supplier);
        sqlite3_bind_int(s, 8, line.ARTCOD);
        sqlite3_bind_int(s, 9, line.UNDCOD);
    }
    check(each(s, [](sqlite3_stmt*) {}), "writing a row");
}

void RawCatalogue::rebuild(const warehouse::StockCodes& codes)
{
    // IMMEDIATE takes the write lock before anything is read, so the lock is not first asked for
    // halfway through the walk.
    exec("BEGIN IMMEDIATE");
    exec("DELETE FROM \"Catalogo\"");
    // Keyed by article and unit, holding date and price. Each sale replaces the one before, so the
    // highest movement number wins and not the latest date: sales at 10.0 in movement 5 and 12.0
    // in movement 9 leave 12.0.
    std::map<std::pair<Long, Long>, std::pair<Long, Real>> lastSales;
    // New totals wait here with their row positions, so that "CabMov" is not updated while the
    // walk is still reading it.
    std::vector<std::pair<std::int64_t, CabMov>> rewritten;
    sqlite3_stmt* headers = prepare(
        "SELECT _pos, NROMOV, FECHA, TRACOD, CONCOD, DOCCOD, MONCOD, DOLVEN, INCLUYE, BI, P_DSCTO, DESCUENTO, SUBTOT, "
        "BIOG, BIOE, PIGV, IGV, TOTAL, TIPMOV, FLGANU, IMPRESO FROM \"CabMov\" INDEXED BY \"CabMov$CabMov01\" "
        "ORDER BY NROMOV");
    // Both files are walked once in movement-number order, as the engine walks them: each header's
    // lines come next in the lines' walk, where a read of the lines by movement would seek every header.
    sqlite3_stmt* lines = prepare("SELECT LINCOD, ARTCOD, UNDCOD, PRECIO, TOTAL, EXONERADO, NROMOV FROM \"DetMov\" "
                                  "ORDER BY NROMOV, LINCOD COLLATE VLM_NOCASE, ARTCOD, _pos");
    // The first line is fetched ahead, so that lineStep tells from the start whether the lines'
    // cursor stands on a row not yet taken.
    int lineStep = sqlite3_step(lines);
    check(each(headers,
              [&](sqlite3_stmt* r) {
                  CabMov h;
                  h.NROMOV = sqlite3_column_int(r, 1);
                  h.FECHA = sqlite3_column_int(r, 2);
                  h.TRACOD = sqlite3_column_int(r, 3);
                  h.CONCOD = sqlite3_column_double(r, 4);
                  h.DOCCOD = text(r, 5);
                  h.MONCOD = text(r, 6);
                  h.DOLVEN = sqlite3_column_double(r, 7);
                  h.INCLUYE = text(r, 8);
                  // The order must match columns 9 to 17 of the headers' SELECT, from BI to TOTAL.
                  Real* totals[]
                      = { &h.BI, &h.P_DSCTO, &h.DESCUENTO, &h.SUBTOT, &h.BIOG, &h.BIOE, &h.PIGV, &h.IGV, &h.TOTAL };
                  for (int i = 0; i < 9; ++i)
                      *totals[i] = sqlite3_column_double(r, 9 + i);
                  h.TIPMOV = text(r, 18);
                  h.FLGANU = text(r, 19);
                  h.IMPRESO = text(r, 20);
                  // Returning here leaves this header's lines unread; the loop for a later header
                  // steps over them.
                  if (warehouse::passedOverByScan(h, codes))
                      return;
                  std::vector<DetMov> read;
                  // Merges the two walks. With headers 3 and 5 and lines of 3, 3, 4 and 5, header
                  // 3 takes two lines and stops on 4; header 5 skips 4 as too low, then takes its
                  // own. The cursor is left on the first line of a higher movement.
                  for (; lineStep == SQLITE_ROW && sqlite3_column_int(lines, 6) <= h.NROMOV;
                       lineStep = sqlite3_step(lines)) {
                      if (sqlite3_column_int(lines, 6) < h.NROMOV)
                          continue;
                      read.push_back(lineFrom(lines));
                  }
                  // The loop also ends on a failed step, which would otherwise pass for the end of
                  // the lines.
                  check(lineStep, "reading lines");
                  // A header with "SI" here feeds neither the catalogue nor the last sales, yet
                  // its totals are still examined below.
                  if (h.FLGANU.view() != "SI")
                      for (const DetMov& d : read) {
                          if (h.TRACOD == codes.compra)
                              upsert(h, d);
                          else if (h.TRACOD == codes.venta && (h.DOCCOD.view() == "BV" || h.DOCCOD.view() == "FA"))
                              lastSales[{ d.ARTCOD, d.UNDCOD }] = { h.FECHA, d.PRECIO };
                      }
                  // With "SI" here the stored totals stand, whatever the lines add up to.
                  if (h.IMPRESO.view() == "SI")
                      return;
                  // Works on a copy so that the stored totals remain for the comparison. Headers
                  // that agree are not written, and their _ver does not rise.
                  CabMov recomputed = h;
                  warehouse::recomputeTotals(recomputed, read);
                  if (!warehouse::sameTotals(recomputed, h))
                      rewritten.emplace_back(sqlite3_column_int64(r, 0), recomputed);
              }),
        "walking the headers");
    // This cursor was stepped by hand and may have stopped short of its end, so it is reset here
    // for the next rebuild, which gets the same statement.
    sqlite3_reset(lines);
    sqlite3_stmt* totals = prepare("UPDATE \"CabMov\" SET BI = ?1, BIOG = ?2, BIOE = ?3, DESCUENTO = ?4, SUBTOT = ?5, "
                                   "IGV = ?6, TOTAL = ?7, _ver = _ver + 1 WHERE _pos = ?8");
    for (const auto& [pos, h] : rewritten) {
        const Real values[] = { h.BI, h.BIOG, h.BIOE, h.DESCUENTO, h.SUBTOT, h.IGV, h.TOTAL };
        // Parameters count from 1 and the array from 0; the array's order must follow the SET
        // list.
        for (int i = 0; i < 7; ++i)
            sqlite3_bind_double(totals, i + 1, values[i]);
        sqlite3_bind_int64(totals, 8, pos);
        check(each(totals, [](sqlite3_stmt*) {}), "writing totals");
    }
    // A pair with no "Equivale" row updates nothing, and none is inserted.
    sqlite3_stmt* sale = prepare("UPDATE \"Equivale\" SET FECHA = ?1, PRECIO = ?2, _ver = _ver + 1 "
                                 "WHERE ARTCOD = ?3 AND UNDCOD = ?4 AND NOT (ARTCOD = 0 AND UNDCOD = 0)");
    for (const auto& [key, last] : lastSales) {
        sqlite3_bind_int(sale, 1, last.first);
        sqlite3_bind_double(sale, 2, last.second);
        sqlite3_bind_int(sale, 3, key.first);
        sqlite3_bind_int(sale, 4, key.second);
        check(each(sale, [](sqlite3_stmt*) {}), "writing a last sale");
    }
    exec("COMMIT");
}

// Each field is followed by a bar, the last included, and each row by a line break. NULL shows as
// an empty field. Row positions and versions are left out, so differences there do not show.
std::string RawCatalogue::catalogueImage()
{
    std::string image;
    sqlite3_stmt* s = prepare("SELECT PROCOD, ARTCOD, UNDCOD, LINCOD, ARTNOM, FECHA, PRESOL, DOLAR, PREDOL "
                              "FROM \"Catalogo\" ORDER BY PROCOD, ARTCOD, UNDCOD");
    check(each(s,
              [&](sqlite3_stmt* r) {
                  for (int c = 0; c < 9; ++c)
                      image += text(r, c) + "|";
                  image += "\n";
              }),
        "reading the catalogue");
    return image;
}

} // namespace vlm::bench
