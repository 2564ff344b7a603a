#pragma once

#include "dictionary/field_types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vlm::bench {

// The yardstick of the article query: the articles in name order, each beside every stock balance it
// has (once, blank, without one), read by keyset queries straight against SQLite with a LEFT JOIN, a
// page at a time from the row at the page's edge.
class RawArticlePages {
public:
    struct Row {
        std::string artnom;
        std::int64_t articlePosition = 0;
        std::int64_t balancePosition = 0; // 0: the article has no balance
        Long artcod = 0;
        Long almcod = 0;
        double salact = 0;
    };
    using Page = std::vector<Row>;

    explicit RawArticlePages(const std::filesystem::path& databaseFile);
    ~RawArticlePages();
    RawArticlePages(const RawArticlePages&) = delete;
    RawArticlePages& operator=(const RawArticlePages&) = delete;

    void first(int rows, Page& page);
    // From the first article whose name is not before `name`.
    void from(const std::string& name, int rows, Page& page);
    void after(int rows, Page& page);
    void before(int rows, Page& page);
    // The name of the article in the middle of the name order.
    std::string middleName();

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

} // namespace vlm::bench
