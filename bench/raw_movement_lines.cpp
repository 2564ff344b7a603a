/*
 * Reads the lines of one movement from the local SQLite store, each with its article name and
 * unit, then reads the first of them again with all columns of the three tables. The position
 * found by the first statement is the key of the second, so the order of the two matters. The
 * caller's page is refilled on each call, and the result counts the fields of the whole read
 * alone.
 */
#include "bench/raw_movement_lines.h"

#include "bench/raw_sqlite.h"

#include <sqlite3.h>

namespace vlm::bench {

namespace {

// The order must match the list of SQL texts given to the constructor below.
enum Slot : std::size_t { Lines, LineWhole };

// Kept as a named constant because both the prepared statement and the plan report use it, so the
// plan describes the query that is run.
const char* const LinesSql
    = "SELECT d.NROMOV, d.LINCOD, d.ARTCOD, d._pos, d.CANTID, d.PRECIO, d.TOTAL, a.ARTNOM, u.UNDABR, d.EXONERADO "
      "FROM \"DetMov\" d LEFT JOIN \"Articulo\" a ON a.ARTCOD = d.ARTCOD AND NOT (a.ARTCOD = 0) "
      "LEFT JOIN \"Unidades\" u ON u.UNDCOD = d.UNDCOD AND NOT (u.UNDCOD = 0) WHERE d.NROMOV = ?1 "
      "ORDER BY d.NROMOV, d.LINCOD COLLATE VLM_NOCASE, d.ARTCOD, d._pos LIMIT ?2";

} // namespace

RawMovementLines::RawMovementLines(const std::filesystem::path& databaseFile)
    : sql_(databaseFile,
        { LinesSql,
            // The highlighted line whole with its article and unit in one statement, as the list reads it.
            "SELECT d.*, a.*, u.* FROM \"DetMov\" d "
            "LEFT JOIN \"Articulo\" a ON a.ARTCOD = d.ARTCOD AND NOT (a.ARTCOD = 0) "
            "LEFT JOIN \"Unidades\" u ON u.UNDCOD = d.UNDCOD AND NOT (u.UNDCOD = 0) WHERE d._pos = ?1" })
{
}

int RawMovementLines::read(Long nromov, int rows, RawLinePages::Page& page)
{
    RawSqlite& sql = sql_;
    // Lives until the method returns, so it spans both statements.
    const RawSqlite::OneRead read(sql);
    sqlite3_stmt* lines = sql[Lines];
    sqlite3_bind_int64(lines, 1, nromov);
    sqlite3_bind_int(lines, 2, rows);
    page.clear();
    int rc;
    while ((rc = sqlite3_step(lines)) == SQLITE_ROW) {
        // The row is filled in place. The reference holds only until the next row is added, which
        // may move the page's storage.
        RawLinePages::Line& line = page.emplace_back();
        line.key.nromov = static_cast<Long>(sqlite3_column_int64(lines, 0));
        line.key.lincod = columnText(lines, 1);
        line.key.artcod = static_cast<Long>(sqlite3_column_int64(lines, 2));
        line.key.position = sqlite3_column_int64(lines, 3);
        line.cantid = sqlite3_column_double(lines, 4);
        line.precio = sqlite3_column_double(lines, 5);
        line.total = sqlite3_column_double(lines, 6);
        line.artnom = columnText(lines, 7);
        line.undabr = columnText(lines, 8);
        line.exempt = columnText(lines, 9) == "SI";
    }
    // The reset comes before the check, so a failed step does not leave the statement in the
    // middle of its read.
    sqlite3_reset(lines);
    sql.check(rc, "reading the lines of a movement");
    // A movement without lines has no first line to read whole, so the count is 0.
    if (page.empty())
        return 0;
    // Rows arrive in list order, so the front one is the line with the lowest code, and its _pos
    // picks out that row alone.
    sqlite3_bind_int64(sql[LineWhole], 1, page.front().key.position);
    return sql.readWhole(sql[LineWhole]);
}

std::string RawMovementLines::linesPlan()
{
    return sql_.plan(LinesSql);
}

} // namespace vlm::bench
