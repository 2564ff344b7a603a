#pragma once

#include "bench/store_address.h"
#include "dictionary/field_types.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vlm::bench {

// The yardstick of the article query: the articles in name order, each beside every stock balance it
// has (once, blank, without one), read by keyset queries straight against the store (SQLite or libpq) with a LEFT JOIN,
// a page at a time from the row at the page's edge.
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

    // On the server when the address names one, else on the local store's file.
    static std::unique_ptr<RawArticlePages> open(const StoreAddress& store);
    virtual ~RawArticlePages() = default;

    virtual void first(int rows, Page& page) = 0;
    // From the first article whose name is not before `name`.
    virtual void from(const std::string& name, int rows, Page& page) = 0;
    virtual void after(int rows, Page& page) = 0;
    virtual void before(int rows, Page& page) = 0;
    // The name of the article in the middle of the name order.
    virtual std::string middleName() = 0;
    // Starts again as a list opened anew on new handles: its statements go back to the connection, which
    // keeps them for the next use of the same SQL, as the store's connection keeps a handle's.
    virtual void forgetStatements() = 0;
};

std::unique_ptr<RawArticlePages> rawSqliteArticlePages(const std::filesystem::path& databaseFile);
std::unique_ptr<RawArticlePages> rawServerArticlePages(const StoreAddress& store);

} // namespace vlm::bench
