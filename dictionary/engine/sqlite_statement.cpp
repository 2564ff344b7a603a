/*
 * Runs SQL on a local SQLite store and keeps compiled statements for reuse. A handle built with a
 * pool first tries to take a waiting statement with the same SQL and compiles one only when none
 * waits; its destructor resets, unbinds and returns it. In between, values are bound, rows stepped
 * to and columns read. The pool owns the statements waiting in it and a handle the one it holds,
 * so the pool must outlive its handles.
 */
#include "dictionary/engine/sqlite_statement.h"

#include "dictionary/engine/unused_statements.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace vlm {

SqliteStatementPool::Entry SqliteStatementPool::take(const std::string& sql)
{
    const auto found = unused_.find(sql);
    if (found == unused_.end())
        return {};
    // The whole node leaves the map, so a second handle asking for the same SQL cannot get this
    // statement.
    return unused_.extract(found);
}

void SqliteStatementPool::giveBack(Entry entry)
{
    // Stamped before the move, which leaves the entry empty.
    entry.mapped().lastUse = ++uses_;
    unused_.insert(std::move(entry));
    kept();
}

void SqliteStatementPool::giveBack(const std::string& sql, sqlite3_stmt* stmt)
{
    unused_.emplace(sql, Unused { stmt, ++uses_ });
    kept();
}

void SqliteStatementPool::kept()
{
    // Statements held by handles are out of the map and do not count here; exactly the limit may
    // stay.
    if (unused_.size() > MostUnusedStatementsKept)
        letUnusedGo();
}

void SqliteStatementPool::letUnusedGo()
{
    std::vector<std::uint64_t> unusedSince;
    unusedSince.reserve(unused_.size());
    for (const auto& [sql, unused] : unused_)
        unusedSince.push_back(unused.lastUse);
    const auto last = lastUseLetGo(std::move(unusedSince));
    if (!last)
        return;
    // Stamps up to and including the mark go: with stamps 3, 5 and 8 and a mark of 5, only 8
    // stays. The map holds bare pointers, so each is finalized before its entry is erased.
    std::erase_if(unused_, [&](const auto& entry) {
        if (entry.second.lastUse > *last)
            return false;
        sqlite3_finalize(entry.second.stmt);
        return true;
    });
}

void SqliteStatementPool::clear()
{
    for (const auto& [sql, unused] : unused_)
        sqlite3_finalize(unused.stmt);
    unused_.clear();
}

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql)
    : db_(db)
{
    check(
        sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr));
}

SqliteStatement::SqliteStatement(SqliteStatementPool& pool, const std::string& sql)
    : db_(pool.db())
    , pool_(&pool)
    , entry_(pool.take(sql))
{
    if (entry_) {
        stmt_ = entry_.mapped().stmt;
        return;
    }
    // Needed only for a new statement, as an entry taken from the pool carries its SQL as its key.
    sql_ = sql;
    check(
        sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr));
}

// Given back reset, so it holds no read of the store open, and unbound, so it keeps no text of the
// handle that bound it.
SqliteStatement::~SqliteStatement()
{
    // SQL with nothing to run compiles to a null statement, which never enters the pool;
    // finalizing null does nothing.
    if (!pool_ || !stmt_) {
        sqlite3_finalize(stmt_);
        return;
    }
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (entry_)
        pool_->giveBack(std::move(entry_));
    else
        pool_->giveBack(sql_, stmt_);
}

void SqliteStatement::check(int rc) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw SQLite::Exception(db_, rc);
}

void SqliteStatement::bind(int index, std::int64_t value)
{
    check(sqlite3_bind_int64(stmt_, index, value));
}

void SqliteStatement::bind(int index, double value)
{
    check(sqlite3_bind_double(stmt_, index, value));
}

void SqliteStatement::bind(int index, std::string_view value)
{
    check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::bindStatic(int index, std::string_view value)
{
    check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Reset before throwing, so the failed statement can be bound and stepped again.
    sqlite3_reset(stmt_);
    throw SQLite::Exception(db_, rc);
}

std::int64_t SqliteStatement::addedPosition() const
{
    // SQLite keeps this per connection, so it must be read before another insert there.
    return sqlite3_last_insert_rowid(db_);
}

void SqliteStatement::reset()
{
    sqlite3_reset(stmt_);
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

namespace {

// The columns of the row a statement stands on, read straight from SQLite.
struct SqliteRow {
    sqlite3_stmt* stmt;
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt, column); }
    double real(int column) const { return sqlite3_column_double(stmt, column); }
    std::string_view text(int column) const
    {
        // The text is asked for before its length, since this call may convert the value and
        // change its byte count. NULL reads as empty text.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                 : std::string_view {};
    }
};

} // namespace

std::string_view SqliteStatement::text(int column) const
{
    return SqliteRow { stmt_ }.text(column);
}

void SqliteStatement::readRecord(void* record, std::span<const FieldSlot> fields, int first) const
{
    record_fields::readRow(record, fields, SqliteRow { stmt_ }, first);
}

void SqliteStatement::readRecord(void* record, const record_fields::RowReading& reading) const
{
    reading.read(record, SqliteRow { stmt_ });
}

int SqliteStatement::changes() const
{
    // Also counted per connection: another write through it replaces the number.
    return sqlite3_changes(db_);
}

} // namespace vlm
