/*
 * Reads pages of "DetMov" lines from a local SQLite file, moving by the key of the row at a page's
 * edge instead of by an offset. Each call binds a prepared statement, and one shared reader
 * replaces the caller's page with the rows found. The page itself is the only record of where the
 * list stands, so the caller must pass the same one back to move on or back. The function at the
 * end picks this reader or the server's.
 */
#include "bench/raw_line_pages.h"

#include "bench/raw_sqlite.h"

#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace vlm::bench {

namespace {

// The reader takes these columns by number, so their order is fixed; the joined query repeats the
// same first seven.
const std::string Columns = "SELECT NROMOV, LINCOD, ARTCOD, _pos, CANTID, PRECIO, TOTAL FROM \"DetMov\" ";
// Ends in a bare question mark so that the constructor can append the parameter's number: adding
// "5" gives LIMIT ?5.
const std::string Up = " ORDER BY NROMOV, LINCOD COLLATE VLM_NOCASE, ARTCOD, _pos LIMIT ?";
// Every term is turned round, which makes this the exact reverse of the forward order.
const std::string Down = " ORDER BY NROMOV DESC, LINCOD COLLATE VLM_NOCASE DESC, ARTCOD DESC, _pos DESC LIMIT ?";
// Row values compare from left to right. After the key (7, 'A', 3, 40) come (7, 'A', 3, 41) and
// (7, 'B', 1, 1), but not (7, 'A', 2, 99). The collation must be the one in ORDER BY, or pages
// could skip or repeat lines.
const std::string Tuple = "(NROMOV, LINCOD COLLATE VLM_NOCASE, ARTCOD, _pos)";

// The pages read straight against SQLite.
class SqliteLinePages final : public RawLinePages {
public:
    explicit SqliteLinePages(const std::filesystem::path& databaseFile);
    SqliteLinePages(const SqliteLinePages&) = delete;
    SqliteLinePages& operator=(const SqliteLinePages&) = delete;

    void first(int rows, Page& page) override;
    void last(int rows, Page& page) override;
    void from(Long nromov, int rows, Page& page) override;
    void after(int rows, Page& page) override;
    void before(int rows, Page& page) override;
    void firstWithArticle(int rows, Page& page) override;
    // A list opened anew: the connection keeps its statements, as the engine's local connection keeps
    // those a handle let go of for the next handle running the same SQL.
    void forgetStatements() override { }

private:
    // These index the statements by place, so they must keep the order of the SQL list in the
    // constructor.
    enum Slot : std::size_t { First, Last, From, After, Before, FirstWithArticle };
    void bindKey(sqlite3_stmt* statement, const Key& key);
    void read(sqlite3_stmt* statement, Page& page, bool backward, bool withArticle = false);

    RawSqlite sql_;
};

SqliteLinePages::SqliteLinePages(const std::filesystem::path& databaseFile)
    : sql_(databaseFile,
        { Columns + Up + "1", Columns + Down + "1", Columns + "WHERE NROMOV >= ?1" + Up + "2",
            Columns + "WHERE " + Tuple + " > (?1, ?2, ?3, ?4)" + Up + "5",
            Columns + "WHERE " + Tuple + " < (?1, ?2, ?3, ?4)" + Down + "5",
            "SELECT d.NROMOV, d.LINCOD, d.ARTCOD, d._pos, d.CANTID, d.PRECIO, d.TOTAL, a.ARTNOM, u.UNDABR, "
            "d.EXONERADO FROM \"DetMov\" d LEFT JOIN \"Articulo\" a ON a.ARTCOD = d.ARTCOD AND NOT (a.ARTCOD = 0) "
            "LEFT JOIN \"Unidades\" u ON u.UNDCOD = d.UNDCOD AND NOT (u.UNDCOD = 0) "
            "ORDER BY d.NROMOV, d.LINCOD COLLATE VLM_NOCASE, d.ARTCOD, d._pos LIMIT ?1" })
{
}

// Fills ?1 to ?4 in the order of the key tuple; the caller binds the page size as ?5.
void SqliteLinePages::bindKey(sqlite3_stmt* statement, const Key& key)
{
    sqlite3_bind_int64(statement, 1, key.nromov);
    // The copy is needed: the key belongs to a row of the page, and the reader clears that page
    // before it steps the statement.
    sqlite3_bind_text(statement, 2, key.lincod.data(), static_cast<int>(key.lincod.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 3, key.artcod);
    sqlite3_bind_int64(statement, 4, key.position);
}

// Replaces the page with the statement's rows. Backward statements give the nearest row first, so
// their rows are turned round at the end: 20 rows before row 21 arrive as 20 down to 1 and are
// kept as 1 to 20.
void SqliteLinePages::read(sqlite3_stmt* statement, Page& page, bool backward, bool withArticle)
{
    page.clear();
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Line line;
        line.key.nromov = static_cast<Long>(sqlite3_column_int64(statement, 0));
        const auto* lincod = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        line.key.lincod.assign(lincod ? lincod : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        line.key.artcod = static_cast<Long>(sqlite3_column_int64(statement, 2));
        line.key.position = sqlite3_column_int64(statement, 3);
        line.cantid = sqlite3_column_double(statement, 4);
        line.precio = sqlite3_column_double(statement, 5);
        line.total = sqlite3_column_double(statement, 6);
        // Columns 7 to 9 exist only in the joined statement, so the other reads must leave the
        // flag off.
        if (withArticle) {
            const auto text = [statement](int column) {
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                return std::string(
                    value ? value : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            };
            line.artnom = text(7);
            line.undabr = text(8);
            line.exempt = text(9) == "SI";
        }
        page.push_back(std::move(line));
    }
    // Resetting before the code is checked ends the read even when the step failed.
    sqlite3_reset(statement);
    sql_.check(rc, "reading a page of lines");
    if (backward)
        std::reverse(page.begin(), page.end());
}

void SqliteLinePages::first(int rows, Page& page)
{
    sqlite3_bind_int(sql_[First], 1, rows);
    read(sql_[First], page, false);
}

void SqliteLinePages::last(int rows, Page& page)
{
    sqlite3_bind_int(sql_[Last], 1, rows);
    read(sql_[Last], page, true);
}

void SqliteLinePages::from(Long nromov, int rows, Page& page)
{
    sqlite3_bind_int64(sql_[From], 1, nromov);
    sqlite3_bind_int(sql_[From], 2, rows);
    read(sql_[From], page, false);
}

// An empty page has no edge to start from and is left alone. Moving past the last line empties the
// page, after which a read that needs no edge, such as first or last, has to start the list again.
void SqliteLinePages::after(int rows, Page& page)
{
    if (page.empty())
        return;
    bindKey(sql_[After], page.back().key);
    sqlite3_bind_int(sql_[After], 5, rows);
    read(sql_[After], page, false);
}

// Starts from the front row and reads downwards, so LIMIT keeps the rows nearest to the page and
// not the first of the table.
void SqliteLinePages::before(int rows, Page& page)
{
    if (page.empty())
        return;
    bindKey(sql_[Before], page.front().key);
    sqlite3_bind_int(sql_[Before], 5, rows);
    read(sql_[Before], page, true);
}

// The joins keep lines whose article or unit has no row or has code 0; their name or unit comes
// back empty.
void SqliteLinePages::firstWithArticle(int rows, Page& page)
{
    sqlite3_bind_int(sql_[FirstWithArticle], 1, rows);
    read(sql_[FirstWithArticle], page, false, true);
}

} // namespace

std::unique_ptr<RawLinePages> rawSqliteLinePages(const std::filesystem::path& databaseFile)
{
    return std::make_unique<SqliteLinePages>(databaseFile);
}

// The caller owns the reader returned. Just one of the two is built, so a local store opens no
// server connection.
std::unique_ptr<RawLinePages> RawLinePages::open(const StoreAddress& store)
{
    return store.onServer() ? rawServerLinePages(store) : rawSqliteLinePages(store.file);
}

} // namespace vlm::bench
