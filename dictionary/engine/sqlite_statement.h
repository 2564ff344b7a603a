#pragma once

#include "dictionary/engine/statement.h"

#include <cstdint>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vlm {

// The statements of a local connection that no handle uses now, each reset and unbound, kept by their
// SQL for the next handle that runs it: a window opened anew finds its statements ready instead of
// compiling each again. A statement is stepped by one handle at a time, so a handle takes one out while
// it holds it, and two handles running the same SQL hold one each.
class SqliteStatementPool {
public:
    explicit SqliteStatementPool(sqlite3* db)
        : db_(db)
    {
    }
    ~SqliteStatementPool() { clear(); }
    SqliteStatementPool(const SqliteStatementPool&) = delete;
    SqliteStatementPool& operator=(const SqliteStatementPool&) = delete;

    struct Unused {
        sqlite3_stmt* stmt;
        std::uint64_t lastUse;
    };
    using Kept = std::multimap<std::string, Unused, std::less<>>;
    // A statement taken out keeps its entry, SQL and all, and gives it back as it took it: a handle's
    // open and close then copy no SQL and make or free no entry.
    using Entry = Kept::node_type;

    sqlite3* db() const { return db_; }
    // An unused statement for `sql` with its entry, or an empty entry when none waits.
    Entry take(const std::string& sql);
    void giveBack(Entry entry);
    void giveBack(const std::string& sql, sqlite3_stmt* stmt);
    // Every unused statement let go of: the layout of a file is about to change.
    void clear();

private:
    void kept();
    void letUnusedGo();

    sqlite3* db_;
    Kept unused_;
    std::uint64_t uses_ = 0;
};

// A statement of a folder's local store (velmor.db): on its own, or taken from its connection's pool
// and given back to it when done.
class SqliteStatement final : public Statement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    SqliteStatement(SqliteStatementPool& pool, const std::string& sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int index, std::int64_t value) override;
    void bind(int index, double value) override;
    void bind(int index, std::string_view value) override;
    void bindStatic(int index, std::string_view value) override;
    bool step() override;
    void reset() override;

    std::int64_t integer(int column) const override;
    std::int64_t addedPosition() const override;
    double real(int column) const override;
    std::string_view text(int column) const override;
    void readRecord(void* record, std::span<const FieldSlot> fields, int first) const override;
    void readRecord(void* record, const record_fields::RowReading& reading) const override;
    int changes() const override;

private:
    void check(int rc) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    SqliteStatementPool* pool_ = nullptr;
    // With a pool, what the statement is given back under: the entry it was taken with or, made anew,
    // its SQL.
    SqliteStatementPool::Entry entry_;
    std::string sql_;
};

} // namespace vlm
