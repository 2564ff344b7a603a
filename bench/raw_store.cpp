#include "bench/raw_store.h"

#include "dictionary/engine/nocase_collation.h"

#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace vlm::bench {

namespace {

// The same work straight against SQLite.
class SqliteRawStore final : public RawStore {
public:
    explicit SqliteRawStore(const std::filesystem::path& databaseFile);
    ~SqliteRawStore() override;
    SqliteRawStore(const SqliteRawStore&) = delete;
    SqliteRawStore& operator=(const SqliteRawStore&) = delete;

    std::int64_t addLines(const std::vector<DetMov>& lines) override;
    ReadTally scanHeaders(StdDate from, StdDate to) override;
    ReadTally readLinePage(Long nromov, int rows) override;
    void removeLinesAfter(Long nromov) override;

    void exec(const std::string& sql);

private:
    enum class Kind { Integer, Real, Text };
    // One row read into plain variables, the way a hand-written program would keep it.
    struct Row {
        std::vector<Kind> kinds;
        std::vector<std::int64_t> integers;
        std::vector<double> reals;
        std::vector<std::string> texts;
    };

    sqlite3_stmt* prepare(const std::string& sql);
    void check(int rc, const char* what) const;
    static Row rowOf(sqlite3_stmt* statement);
    static std::size_t columnNamed(sqlite3_stmt* statement, const char* name);
    static void load(sqlite3_stmt* statement, Row& row);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertLine_ = nullptr;
    sqlite3_stmt* headersByDate_ = nullptr;
    sqlite3_stmt* linePage_ = nullptr;
    Row header_;
    Row line_;
    std::size_t headerNromov_ = 0;
    std::size_t headerNumero_ = 0;
    std::size_t lineNromov_ = 0;
    std::size_t lineArtcod_ = 0;
};

SqliteRawStore::SqliteRawStore(const std::filesystem::path& databaseFile)
{
    check(sqlite3_open_v2(databaseFile.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), "opening the store");
    // The keys on text compare through this collation: without it SQLite cannot use them.
    registerNoCaseCollation(db_);
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");

    insertLine_ = prepare("INSERT INTO \"DetMov\" (NROMOV, LINCOD, ARTCOD, CANTID, UNDCOD, PRECIO, TOTAL, TOTSOL, "
                          "EQUIVALENCIA, EXONERADO, FECHA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    headersByDate_ = prepare("SELECT * FROM \"CabMov\" WHERE FECHA BETWEEN ?1 AND ?2 ORDER BY FECHA, NUMERO, _pos");
    linePage_ = prepare("SELECT * FROM \"DetMov\" WHERE NROMOV >= ?1 "
                        "ORDER BY NROMOV, LINCOD COLLATE VLM_NOCASE, ARTCOD, _pos LIMIT ?2");
    header_ = rowOf(headersByDate_);
    line_ = rowOf(linePage_);
    headerNromov_ = columnNamed(headersByDate_, "NROMOV");
    headerNumero_ = columnNamed(headersByDate_, "NUMERO");
    lineNromov_ = columnNamed(linePage_, "NROMOV");
    lineArtcod_ = columnNamed(linePage_, "ARTCOD");
}

SqliteRawStore::~SqliteRawStore()
{
    sqlite3_finalize(insertLine_);
    sqlite3_finalize(headersByDate_);
    sqlite3_finalize(linePage_);
    sqlite3_close(db_);
}

void SqliteRawStore::check(int rc, const char* what) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(
            std::string("raw SQLite, ") + what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
}

sqlite3_stmt* SqliteRawStore::prepare(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr), sql.c_str());
    return statement;
}

void SqliteRawStore::exec(const std::string& sql)
{
    check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str());
}

SqliteRawStore::Row SqliteRawStore::rowOf(sqlite3_stmt* statement)
{
    Row row;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
        const char* type = sqlite3_column_decltype(statement, c);
        row.kinds.push_back(type && std::strcmp(type, "TEXT") == 0 ? Kind::Text
                : type && std::strcmp(type, "REAL") == 0           ? Kind::Real
                                                                   : Kind::Integer);
    }
    const auto n = static_cast<std::size_t>(columns);
    row.integers.resize(n);
    row.reals.resize(n);
    row.texts.resize(n);
    return row;
}

std::size_t SqliteRawStore::columnNamed(sqlite3_stmt* statement, const char* name)
{
    for (int c = 0; c < sqlite3_column_count(statement); ++c)
        if (std::strcmp(sqlite3_column_name(statement, c), name) == 0)
            return static_cast<std::size_t>(c);
    throw std::runtime_error(std::string("raw SQLite: no column ") + name);
}

void SqliteRawStore::load(sqlite3_stmt* statement, Row& row)
{
    for (std::size_t c = 0; c < row.kinds.size(); ++c) {
        const int column = static_cast<int>(c);
        switch (row.kinds[c]) {
        case Kind::Integer:
            row.integers[c] = sqlite3_column_int64(statement, column);
            break;
        case Kind::Real:
            row.reals[c] = sqlite3_column_double(statement, column);
            break;
        case Kind::Text: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row.texts[c].assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            break;
        }
        }
    }
}

std::int64_t SqliteRawStore::addLines(const std::vector<DetMov>& lines)
{
    exec("BEGIN");
    for (const DetMov& d : lines) {
        sqlite3_bind_int64(insertLine_, 1, d.NROMOV);
        sqlite3_bind_text(
            insertLine_, 2, d.LINCOD.str().data(), static_cast<int>(d.LINCOD.str().size()), SQLITE_STATIC);
        sqlite3_bind_int64(insertLine_, 3, d.ARTCOD);
        sqlite3_bind_double(insertLine_, 4, d.CANTID);
        sqlite3_bind_int64(insertLine_, 5, d.UNDCOD);
        sqlite3_bind_double(insertLine_, 6, d.PRECIO);
        sqlite3_bind_double(insertLine_, 7, d.TOTAL);
        sqlite3_bind_double(insertLine_, 8, d.TOTSOL);
        sqlite3_bind_double(insertLine_, 9, d.EQUIVALENCIA);
        sqlite3_bind_text(
            insertLine_, 10, d.EXONERADO.str().data(), static_cast<int>(d.EXONERADO.str().size()), SQLITE_STATIC);
        sqlite3_bind_int64(insertLine_, 11, d.FECHA);
        const int rc = sqlite3_step(insertLine_);
        sqlite3_reset(insertLine_);
        if (rc != SQLITE_DONE) {
            exec("ROLLBACK");
            check(rc, "adding a line");
        }
    }
    exec("COMMIT");
    return static_cast<std::int64_t>(lines.size());
}

void SqliteRawStore::removeLinesAfter(Long nromov)
{
    exec("DELETE FROM \"DetMov\" WHERE NROMOV > " + std::to_string(nromov));
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

ReadTally SqliteRawStore::scanHeaders(StdDate from, StdDate to)
{
    ReadTally tally;
    sqlite3_bind_int64(headersByDate_, 1, from);
    sqlite3_bind_int64(headersByDate_, 2, to);
    int rc;
    while ((rc = sqlite3_step(headersByDate_)) == SQLITE_ROW) {
        load(headersByDate_, header_);
        ++tally.rows;
        tally.checksum += header_.integers[headerNromov_] * 7 + header_.integers[headerNumero_];
    }
    sqlite3_reset(headersByDate_);
    check(rc, "reading headers");
    return tally;
}

ReadTally SqliteRawStore::readLinePage(Long nromov, int rows)
{
    ReadTally tally;
    sqlite3_bind_int64(linePage_, 1, nromov);
    sqlite3_bind_int64(linePage_, 2, rows);
    int rc;
    while ((rc = sqlite3_step(linePage_)) == SQLITE_ROW) {
        load(linePage_, line_);
        ++tally.rows;
        tally.checksum += line_.integers[lineNromov_] * 7 + line_.integers[lineArtcod_];
    }
    sqlite3_reset(linePage_);
    check(rc, "reading a page of lines");
    return tally;
}

} // namespace

std::unique_ptr<RawStore> rawSqliteStore(const std::filesystem::path& databaseFile)
{
    return std::make_unique<SqliteRawStore>(databaseFile);
}

std::unique_ptr<RawStore> RawStore::open(const StoreAddress& store)
{
    return store.onServer() ? rawServerStore(store) : rawSqliteStore(store.file);
}

} // namespace vlm::bench
