#pragma once

#include "dictionary/field_types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vlm::bench {

// The yardstick of the list benchmarks: pages of movement lines in their main order read by keyset
// queries written straight against SQLite, the way a hand-written program pages a table it cannot
// count: each page from the key of the row at its edge, LIMIT the rows shown.
class RawLinePages {
public:
    struct Key {
        Long nromov = 0;
        std::string lincod;
        Long artcod = 0;
        std::int64_t position = 0;
    };
    struct Line {
        Key key;
        double cantid = 0;
        double precio = 0;
        double total = 0;
        std::string artnom; // with the article joined
    };
    using Page = std::vector<Line>;

    explicit RawLinePages(const std::filesystem::path& databaseFile);
    ~RawLinePages();
    RawLinePages(const RawLinePages&) = delete;
    RawLinePages& operator=(const RawLinePages&) = delete;

    void first(int rows, Page& page);
    void last(int rows, Page& page);
    // From the first line of movement `nromov` on.
    void from(Long nromov, int rows, Page& page);
    // The rows after the page's last row, or before its first (kept in order).
    void after(int rows, Page& page);
    void before(int rows, Page& page);
    // The first page with each line's article name.
    void firstWithArticle(int rows, Page& page);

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

} // namespace vlm::bench
