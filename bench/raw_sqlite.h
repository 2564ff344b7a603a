#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vlm::bench {

// A text column of the row a statement stands on ("" for NULL).
std::string columnText(sqlite3_stmt* statement, int column);

// Opens the local store as the engine opens it (see RawSqlite); throws with SQLite's message when it
// cannot.
sqlite3* openAsTheEngine(const std::filesystem::path& databaseFile);

// The statements a raw connection keeps by their SQL, as the store's connection keeps those its handles
// let go of: one is taken out while it is used and given back reset and unbound, and the next use of
// the same SQL takes it again instead of compiling it anew.
class KeptStatements {
public:
    explicit KeptStatements(sqlite3* db)
        : db_(db)
    {
    }
    ~KeptStatements() { clear(); }
    KeptStatements(const KeptStatements&) = delete;
    KeptStatements& operator=(const KeptStatements&) = delete;

    // A kept statement of `sql`, or one compiled now when none waits; throws with SQLite's message.
    sqlite3_stmt* take(const std::string& sql);
    void giveBack(const std::string& sql, sqlite3_stmt* statement);
    // Finalizes every statement waiting, as before the connection closes.
    void clear();

private:
    sqlite3* db_;
    std::multimap<std::string, sqlite3_stmt*, std::less<>> unused_;
};

// The raw side's connection to the local store, opened as the engine opens its own: the same flags
// (no mutex: one thread per connection), the same collation, journal, synchronous writes, lock wait
// and page cache. Its statements are taken when first used, as an engine handle takes its own, and
// forgetStatements() gives them back to the connection, as a handle closing does: a list opened anew
// takes them again, as the engine's new handles take those the last ones let go of.
class RawSqlite {
public:
    RawSqlite(const std::filesystem::path& databaseFile, std::vector<std::string> statements);
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    // The statement of the given place in the list the connection was made with.
    sqlite3_stmt* operator[](std::size_t slot);
    void forgetStatements();

    void exec(const std::string& sql);
    // Throws with SQLite's message unless `rc` tells of success.
    void check(int rc, const char* what) const;
    sqlite3* db() const { return db_; }

    // Steps `statement` to the one row it finds and decodes every column as its type, as reading a
    // record whole costs; the whole number of column `kept` goes to `value`. Returns how many fields it
    // decoded (0 when nothing was found) and leaves the statement reset.
    int readWhole(sqlite3_stmt* statement, int kept = -1, std::int64_t* value = nullptr);
    // How SQLite runs `sql`, its plan's steps joined by "; ", for the measuring notes.
    std::string plan(const std::string& sql);

    // The reads of one move of a window in one read transaction, as the engine reads a list's page and
    // its highlighted records in one: the store's locks are taken once for them, not once a statement.
    // Nested, the outermost one holds the transaction.
    class OneRead {
    public:
        explicit OneRead(RawSqlite& sql);
        ~OneRead();
        OneRead(const OneRead&) = delete;
        OneRead& operator=(const OneRead&) = delete;

    private:
        RawSqlite& sql_;
    };

private:
    // Steps a statement of no rows, kept as the others are.
    void stepKept(const std::string& sql);

    sqlite3* db_ = nullptr;
    KeptStatements kept_;
    std::vector<std::string> sql_;
    std::vector<sqlite3_stmt*> statements_;
    int reads_ = 0; // the OneRead standing
};

} // namespace vlm::bench
