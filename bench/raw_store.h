#pragma once

#include "dictionary/records/detmov.h"
#include "dictionary/std_date.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vlm::bench {

// What a read met: how many rows, and a sum over their keys to tell that both sides read the same.
struct ReadTally {
    std::int64_t rows = 0;
    std::int64_t checksum = 0;
    bool operator==(const ReadTally&) const = default;
};

// The yardstick: the same work written straight against SQLite, as small as a program can do it,
// over the very store the engine made (same tables, same keys, same settings).
class RawStore {
public:
    explicit RawStore(const std::filesystem::path& databaseFile);
    ~RawStore();
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    // Adds the lines in one transaction.
    void addLines(const std::vector<DetMov>& lines);
    // The headers dated from..to, in date and number order.
    ReadTally scanHeaders(StdDate from, StdDate to);
    // `rows` lines from the first of movement `nromov` on, in the lines' main order.
    ReadTally readLinePage(Long nromov, int rows);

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

} // namespace vlm::bench
