#include "bench/raw_article_pages.h"

#include "bench/raw_sqlite.h"

#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace vlm::bench {

namespace {

// An article without a balance comes once with the balance's columns NULL, which read as 0. The balances
// are ordered by their own position, not by `IFNULL(k._pos, 0)`: SQLite takes them in that order from
// the index `KrdexRes$KrdexR08 (ARTCOD)` itself, where an expression made it sort each page ("USE TEMP
// B-TREE FOR RIGHT PART OF ORDER BY"); NULL sorts before every position, as 0 did.
const std::string Columns = "SELECT a.ARTNOM, a._pos, k._pos, a.ARTCOD, k.ALMCOD, k.SALACT "
                            "FROM \"Articulo\" a LEFT JOIN \"KrdexRes\" k ON k.ARTCOD = a.ARTCOD ";
const std::string Up = " ORDER BY a.ARTNOM COLLATE VLM_NOCASE, a._pos, k._pos LIMIT ?";
const std::string Down = " ORDER BY a.ARTNOM COLLATE VLM_NOCASE DESC, a._pos DESC, k._pos DESC LIMIT ?";
// The article's name and position bound the scan by the name key; only the edge article's own rows
// are then told apart by the balance's position (positions are unique, so a._pos = ?2 is that article).
// Written out rather than as a row value `(a.ARTNOM COLLATE VLM_NOCASE, a._pos) >= (?1, ?2)`, which
// SQLite does not seek by: it scanned every article before the page.
std::string fromArticle(const char* way)
{
    const std::string strictly = std::string(way).substr(0, 1);
    return "a.ARTNOM COLLATE VLM_NOCASE " + std::string(way) + " ?1 AND (a.ARTNOM COLLATE VLM_NOCASE " + strictly
        + " ?1 OR a._pos " + way + " ?2)";
}

// The pages read straight against SQLite.
class SqliteArticlePages final : public RawArticlePages {
public:
    explicit SqliteArticlePages(const std::filesystem::path& databaseFile);
    SqliteArticlePages(const SqliteArticlePages&) = delete;
    SqliteArticlePages& operator=(const SqliteArticlePages&) = delete;

    void first(int rows, Page& page) override;
    void from(const std::string& name, int rows, Page& page) override;
    void after(int rows, Page& page) override;
    void before(int rows, Page& page) override;
    std::string middleName() override;
    void forgetStatements() override { sql_.forgetStatements(); }

private:
    enum Slot : std::size_t { First, From, After, Before, Middle };
    void bindRow(sqlite3_stmt* statement, const Row& row);
    void read(sqlite3_stmt* statement, Page& page, bool backward);

    RawSqlite sql_;
};

SqliteArticlePages::SqliteArticlePages(const std::filesystem::path& databaseFile)
    : sql_(databaseFile,
        { Columns + Up + "1", Columns + "WHERE a.ARTNOM COLLATE VLM_NOCASE >= ?1" + Up + "2",
            Columns + "WHERE " + fromArticle(">=") + " AND (a._pos <> ?2 OR k._pos > ?3)" + Up + "4",
            Columns + "WHERE " + fromArticle("<=") + " AND (a._pos <> ?2 OR k._pos < ?3)" + Down + "4",
            "SELECT ARTNOM FROM \"Articulo\" ORDER BY ARTNOM COLLATE VLM_NOCASE, _pos LIMIT 1 "
            "OFFSET (SELECT COUNT(*) FROM \"Articulo\") / 2" })
{
}

void SqliteArticlePages::bindRow(sqlite3_stmt* statement, const Row& row)
{
    sqlite3_bind_text(statement, 1, row.artnom.data(), static_cast<int>(row.artnom.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, row.articlePosition);
    sqlite3_bind_int64(statement, 3, row.balancePosition);
}

void SqliteArticlePages::read(sqlite3_stmt* statement, Page& page, bool backward)
{
    page.clear();
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Row row;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        row.artnom.assign(name ? name : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        row.articlePosition = sqlite3_column_int64(statement, 1);
        row.balancePosition = sqlite3_column_int64(statement, 2);
        row.artcod = static_cast<Long>(sqlite3_column_int64(statement, 3));
        row.almcod = static_cast<Long>(sqlite3_column_int64(statement, 4));
        row.salact = sqlite3_column_double(statement, 5);
        page.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    sql_.check(rc, "reading a page of articles");
    if (backward)
        std::reverse(page.begin(), page.end());
}

void SqliteArticlePages::first(int rows, Page& page)
{
    sqlite3_bind_int(sql_[First], 1, rows);
    read(sql_[First], page, false);
}

void SqliteArticlePages::from(const std::string& name, int rows, Page& page)
{
    sqlite3_bind_text(sql_[From], 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(sql_[From], 2, rows);
    read(sql_[From], page, false);
}

void SqliteArticlePages::after(int rows, Page& page)
{
    if (page.empty())
        return;
    bindRow(sql_[After], page.back());
    sqlite3_bind_int(sql_[After], 4, rows);
    read(sql_[After], page, false);
}

void SqliteArticlePages::before(int rows, Page& page)
{
    if (page.empty())
        return;
    bindRow(sql_[Before], page.front());
    sqlite3_bind_int(sql_[Before], 4, rows);
    read(sql_[Before], page, true);
}

std::string SqliteArticlePages::middleName()
{
    std::string name;
    if (sqlite3_step(sql_[Middle]) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(sql_[Middle], 0));
        name.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(sql_[Middle], 0)));
    }
    sqlite3_reset(sql_[Middle]);
    return name;
}

} // namespace

std::unique_ptr<RawArticlePages> rawSqliteArticlePages(const std::filesystem::path& databaseFile)
{
    return std::make_unique<SqliteArticlePages>(databaseFile);
}

std::unique_ptr<RawArticlePages> RawArticlePages::open(const StoreAddress& store)
{
    return store.onServer() ? rawServerArticlePages(store) : rawSqliteArticlePages(store.file);
}

} // namespace vlm::bench
