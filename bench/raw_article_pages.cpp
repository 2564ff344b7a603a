#include "bench/raw_article_pages.h"

#include "dictionary/engine/nocase_collation.h"

#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace vlm::bench {

namespace {

const std::string Columns
    = "SELECT a.ARTNOM, a._pos, IFNULL(k._pos, 0), a.ARTCOD, IFNULL(k.ALMCOD, 0), IFNULL(k.SALACT, 0) "
      "FROM \"Articulo\" a LEFT JOIN \"KrdexRes\" k ON k.ARTCOD = a.ARTCOD ";
const std::string Up = " ORDER BY a.ARTNOM COLLATE VLM_NOCASE, a._pos, IFNULL(k._pos, 0) LIMIT ?";
const std::string Down = " ORDER BY a.ARTNOM COLLATE VLM_NOCASE DESC, a._pos DESC, IFNULL(k._pos, 0) DESC LIMIT ?";
// The article's name and position bound the scan by the name key; only the edge article's own rows
// are then told apart by the balance's position (positions are unique, so a._pos = ?2 is that article).
const std::string ArticleTuple = "(a.ARTNOM COLLATE VLM_NOCASE, a._pos)";

// The pages read straight against SQLite.
class SqliteArticlePages final : public RawArticlePages {
public:
    explicit SqliteArticlePages(const std::filesystem::path& databaseFile);
    ~SqliteArticlePages() override;
    SqliteArticlePages(const SqliteArticlePages&) = delete;
    SqliteArticlePages& operator=(const SqliteArticlePages&) = delete;

    void first(int rows, Page& page) override;
    void from(const std::string& name, int rows, Page& page) override;
    void after(int rows, Page& page) override;
    void before(int rows, Page& page) override;
    std::string middleName() override;

private:
    sqlite3_stmt* prepare(const std::string& sql);
    void check(int rc, const char* what) const;
    void bindRow(sqlite3_stmt* statement, const Row& row);
    void read(sqlite3_stmt* statement, Page& page, bool backward);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* first_ = nullptr;
    sqlite3_stmt* from_ = nullptr;
    sqlite3_stmt* after_ = nullptr;
    sqlite3_stmt* before_ = nullptr;
    sqlite3_stmt* middle_ = nullptr;
};

SqliteArticlePages::SqliteArticlePages(const std::filesystem::path& databaseFile)
{
    check(sqlite3_open_v2(databaseFile.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), "opening the store");
    registerNoCaseCollation(db_);
    first_ = prepare(Columns + Up + "1");
    from_ = prepare(Columns + "WHERE a.ARTNOM COLLATE VLM_NOCASE >= ?1" + Up + "2");
    after_ = prepare(
        Columns + "WHERE " + ArticleTuple + " >= (?1, ?2) AND (a._pos <> ?2 OR IFNULL(k._pos, 0) > ?3)" + Up + "4");
    before_ = prepare(
        Columns + "WHERE " + ArticleTuple + " <= (?1, ?2) AND (a._pos <> ?2 OR IFNULL(k._pos, 0) < ?3)" + Down + "4");
    middle_ = prepare("SELECT ARTNOM FROM \"Articulo\" ORDER BY ARTNOM COLLATE VLM_NOCASE, _pos LIMIT 1 "
                      "OFFSET (SELECT COUNT(*) FROM \"Articulo\") / 2");
}

SqliteArticlePages::~SqliteArticlePages()
{
    for (sqlite3_stmt* statement : { first_, from_, after_, before_, middle_ })
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void SqliteArticlePages::check(int rc, const char* what) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(
            std::string("raw SQLite, ") + what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
}

sqlite3_stmt* SqliteArticlePages::prepare(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr), sql.c_str());
    return statement;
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
    check(rc, "reading a page of articles");
    if (backward)
        std::reverse(page.begin(), page.end());
}

void SqliteArticlePages::first(int rows, Page& page)
{
    sqlite3_bind_int(first_, 1, rows);
    read(first_, page, false);
}

void SqliteArticlePages::from(const std::string& name, int rows, Page& page)
{
    sqlite3_bind_text(from_, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(from_, 2, rows);
    read(from_, page, false);
}

void SqliteArticlePages::after(int rows, Page& page)
{
    if (page.empty())
        return;
    bindRow(after_, page.back());
    sqlite3_bind_int(after_, 4, rows);
    read(after_, page, false);
}

void SqliteArticlePages::before(int rows, Page& page)
{
    if (page.empty())
        return;
    bindRow(before_, page.front());
    sqlite3_bind_int(before_, 4, rows);
    read(before_, page, true);
}

std::string SqliteArticlePages::middleName()
{
    std::string name;
    if (sqlite3_step(middle_) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(middle_, 0));
        name.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(middle_, 0)));
    }
    sqlite3_reset(middle_);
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
