#include "bench/raw_line_pages.h"

#include "dictionary/engine/nocase_collation.h"

#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace vlm::bench {

namespace {

const std::string Columns = "SELECT NROMOV, LINCOD, ARTCOD, _pos, CANTID, PRECIO, TOTAL FROM \"DetMov\" ";
const std::string Up = " ORDER BY NROMOV, LINCOD COLLATE VLM_NOCASE, ARTCOD, _pos LIMIT ?";
const std::string Down = " ORDER BY NROMOV DESC, LINCOD COLLATE VLM_NOCASE DESC, ARTCOD DESC, _pos DESC LIMIT ?";
const std::string Tuple = "(NROMOV, LINCOD COLLATE VLM_NOCASE, ARTCOD, _pos)";

// The pages read straight against SQLite.
class SqliteLinePages final : public RawLinePages {
public:
    explicit SqliteLinePages(const std::filesystem::path& databaseFile);
    ~SqliteLinePages() override;
    SqliteLinePages(const SqliteLinePages&) = delete;
    SqliteLinePages& operator=(const SqliteLinePages&) = delete;

    void first(int rows, Page& page) override;
    void last(int rows, Page& page) override;
    void from(Long nromov, int rows, Page& page) override;
    void after(int rows, Page& page) override;
    void before(int rows, Page& page) override;
    void firstWithArticle(int rows, Page& page) override;

private:
    sqlite3_stmt* prepare(const std::string& sql);
    void check(int rc, const char* what) const;
    void bindKey(sqlite3_stmt* statement, const Key& key);
    void read(sqlite3_stmt* statement, Page& page, bool backward, bool withArticle = false);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* first_ = nullptr;
    sqlite3_stmt* last_ = nullptr;
    sqlite3_stmt* from_ = nullptr;
    sqlite3_stmt* after_ = nullptr;
    sqlite3_stmt* before_ = nullptr;
    sqlite3_stmt* firstWithArticle_ = nullptr;
};

SqliteLinePages::SqliteLinePages(const std::filesystem::path& databaseFile)
{
    check(sqlite3_open_v2(databaseFile.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), "opening the store");
    registerNoCaseCollation(db_);
    first_ = prepare(Columns + Up + "1");
    last_ = prepare(Columns + Down + "1");
    from_ = prepare(Columns + "WHERE NROMOV >= ?1" + Up + "2");
    after_ = prepare(Columns + "WHERE " + Tuple + " > (?1, ?2, ?3, ?4)" + Up + "5");
    before_ = prepare(Columns + "WHERE " + Tuple + " < (?1, ?2, ?3, ?4)" + Down + "5");
    firstWithArticle_
        = prepare("SELECT d.NROMOV, d.LINCOD, d.ARTCOD, d._pos, d.CANTID, d.PRECIO, d.TOTAL, a.ARTNOM "
                  "FROM \"DetMov\" d LEFT JOIN \"Articulo\" a ON a.ARTCOD = d.ARTCOD AND NOT (a.ARTCOD = 0) "
                  "ORDER BY d.NROMOV, d.LINCOD COLLATE VLM_NOCASE, d.ARTCOD, d._pos LIMIT ?1");
}

SqliteLinePages::~SqliteLinePages()
{
    for (sqlite3_stmt* statement : { first_, last_, from_, after_, before_, firstWithArticle_ })
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void SqliteLinePages::check(int rc, const char* what) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(
            std::string("raw SQLite, ") + what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
}

sqlite3_stmt* SqliteLinePages::prepare(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr), sql.c_str());
    return statement;
}

void SqliteLinePages::bindKey(sqlite3_stmt* statement, const Key& key)
{
    sqlite3_bind_int64(statement, 1, key.nromov);
    sqlite3_bind_text(statement, 2, key.lincod.data(), static_cast<int>(key.lincod.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 3, key.artcod);
    sqlite3_bind_int64(statement, 4, key.position);
}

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
        if (withArticle) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 7));
            line.artnom.assign(name ? name : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 7)));
        }
        page.push_back(std::move(line));
    }
    sqlite3_reset(statement);
    check(rc, "reading a page of lines");
    if (backward)
        std::reverse(page.begin(), page.end());
}

void SqliteLinePages::first(int rows, Page& page)
{
    sqlite3_bind_int(first_, 1, rows);
    read(first_, page, false);
}

void SqliteLinePages::last(int rows, Page& page)
{
    sqlite3_bind_int(last_, 1, rows);
    read(last_, page, true);
}

void SqliteLinePages::from(Long nromov, int rows, Page& page)
{
    sqlite3_bind_int64(from_, 1, nromov);
    sqlite3_bind_int(from_, 2, rows);
    read(from_, page, false);
}

void SqliteLinePages::after(int rows, Page& page)
{
    if (page.empty())
        return;
    bindKey(after_, page.back().key);
    sqlite3_bind_int(after_, 5, rows);
    read(after_, page, false);
}

void SqliteLinePages::before(int rows, Page& page)
{
    if (page.empty())
        return;
    bindKey(before_, page.front().key);
    sqlite3_bind_int(before_, 5, rows);
    read(before_, page, true);
}

void SqliteLinePages::firstWithArticle(int rows, Page& page)
{
    sqlite3_bind_int(firstWithArticle_, 1, rows);
    read(firstWithArticle_, page, false, true);
}

} // namespace

std::unique_ptr<RawLinePages> rawSqliteLinePages(const std::filesystem::path& databaseFile)
{
    return std::make_unique<SqliteLinePages>(databaseFile);
}

std::unique_ptr<RawLinePages> RawLinePages::open(const StoreAddress& store)
{
    return store.onServer() ? rawServerLinePages(store) : rawSqliteLinePages(store.file);
}

} // namespace vlm::bench
