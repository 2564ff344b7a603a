#pragma once

#include "bench/store_address.h"
#include "dictionary/field_types.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vlm::bench {

// The yardstick of the list benchmarks: pages of movement lines in their main order read by keyset
// queries written straight against the store (SQLite, or the server through libpq), the way a
// hand-written program pages a table it cannot count: each page from the key of the row at its edge, LIMIT the rows
// shown.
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
        std::string artnom; // with the article and the unit joined
        std::string undabr;
        bool exempt = false; // the line's EXONERADO, which the window's colour rule reads
    };
    using Page = std::vector<Line>;

    // On the server when the address names one, else on the local store's file.
    static std::unique_ptr<RawLinePages> open(const StoreAddress& store);
    virtual ~RawLinePages() = default;

    virtual void first(int rows, Page& page) = 0;
    virtual void last(int rows, Page& page) = 0;
    // From the first line of movement `nromov` on.
    virtual void from(Long nromov, int rows, Page& page) = 0;
    // The rows after the page's last row, or before its first (kept in order).
    virtual void after(int rows, Page& page) = 0;
    virtual void before(int rows, Page& page) = 0;
    // The first page with each line's article name, unit and exemption, as the stock-in window's lines show them.
    virtual void firstWithArticle(int rows, Page& page) = 0;
    // Starts again as a list opened anew on new handles: its statements go back to the connection, which
    // keeps them for the next use of the same SQL, as the store's connection keeps a handle's.
    virtual void forgetStatements() = 0;
};

std::unique_ptr<RawLinePages> rawSqliteLinePages(const std::filesystem::path& databaseFile);
std::unique_ptr<RawLinePages> rawServerLinePages(const StoreAddress& store);

} // namespace vlm::bench
