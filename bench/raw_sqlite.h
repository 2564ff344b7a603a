#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// The raw side's connection to the local store, opened as the engine opens its own: the same flags
// (no mutex: one thread per connection), the same collation, journal, synchronous writes, lock wait
// and page cache. Its statements are made when first used, as an engine handle makes its own, and
// forgetStatements() drops them as a handle opened anew starts without any.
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

private:
    sqlite3* db_ = nullptr;
    std::vector<std::string> sql_;
    std::vector<sqlite3_stmt*> statements_;
};

} // namespace vlm::bench
