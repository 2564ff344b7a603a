#include "bench/raw_sqlite.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/sqlite_connection.h"

#include <sqlite3.h>
#include <stdexcept>
#include <utility>

namespace vlm::bench {

sqlite3* openAsTheEngine(const std::filesystem::path& databaseFile)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw std::runtime_error("raw SQLite, opening the store: " + why);
    }
    // The keys on text compare through this collation: without it SQLite cannot use them.
    registerNoCaseCollation(db);
    sqlite3_busy_timeout(db, 2000);
    const std::string pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-"
        + std::to_string(SqliteConnection::PageCacheKib);
    if (sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("raw SQLite, " + pragmas + ": " + why);
    }
    return db;
}

RawSqlite::RawSqlite(const std::filesystem::path& databaseFile, std::vector<std::string> statements)
    : db_(openAsTheEngine(databaseFile))
    , sql_(std::move(statements))
    , statements_(sql_.size(), nullptr)
{
}

RawSqlite::~RawSqlite()
{
    forgetStatements();
    sqlite3_close(db_);
}

sqlite3_stmt* RawSqlite::operator[](std::size_t slot)
{
    sqlite3_stmt*& statement = statements_[slot];
    if (!statement) {
        const std::string& sql = sql_[slot];
        check(sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr), sql.c_str());
    }
    return statement;
}

void RawSqlite::forgetStatements()
{
    for (sqlite3_stmt*& statement : statements_)
        sqlite3_finalize(std::exchange(statement, nullptr));
}

void RawSqlite::exec(const std::string& sql)
{
    check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str());
}

void RawSqlite::check(int rc, const char* what) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(std::string("raw SQLite, ") + what + ": " + sqlite3_errmsg(db_));
}

} // namespace vlm::bench
