#pragma once

#include "bench/store_address.h"
#include "dictionary/field_types.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vlm::bench {

// The yardstick of the stock balance lists: the balances in one of their key orders, held or not to a
// value of the key's first field, each beside its article's name and the article's unit (LEFT JOINs),
// read by queries written straight against the store (SQLite, or the server through libpq) a page at a
// time: from the start, back from the end, or from a value of the first field the range leaves free.
class RawBalancePages {
public:
    enum class Order {
        WarehouseLineArticle, // KeyAlmacen_Linea_Articulo, KrdexR02
        LineArticle, // KrdexR04
        Article, // KrdexR08
    };
    struct Tab {
        Order order = Order::WarehouseLineArticle;
        std::string range; // the first field's value as text; empty: the whole order
    };
    struct Row {
        Long almcod = 0;
        std::string lincod;
        Long artcod = 0;
        std::int64_t position = 0;
        double salact = 0;
        std::string artnom;
        std::string undabr;
    };
    using Page = std::vector<Row>;

    // On the server when the address names one, else on the local store's file.
    static std::unique_ptr<RawBalancePages> open(const StoreAddress& store, const Tab& tab);
    virtual ~RawBalancePages() = default;

    virtual void first(int rows, Page& page) = 0;
    virtual void last(int rows, Page& page) = 0;
    // From the first balance whose free field is not below `value`.
    virtual void from(const std::string& value, int rows, Page& page) = 0;
    // Starts again as a list opened anew on new handles: its statements go back to the connection, which
    // keeps them for the next use of the same SQL, as the store's connection keeps a handle's.
    virtual void forgetStatements() = 0;
};

std::unique_ptr<RawBalancePages> rawSqliteBalancePages(
    const std::filesystem::path& databaseFile, const RawBalancePages::Tab& tab);
std::unique_ptr<RawBalancePages> rawServerBalancePages(const StoreAddress& store, const RawBalancePages::Tab& tab);

// The three statements of a tab (first, last, from) in a store's own words.
struct BalanceStatements {
    std::string first;
    std::string last;
    std::string from;
};
struct SqlDialect {
    std::string krdexres, articulo, unidades; // the tables as the store names them
    std::string (*column)(const std::string& alias, const char* name);
    std::string (*folded)(const std::string& text); // a text compared as a NOCASE key compares it
    std::string (*parameter)(int number);
    // A range on the folded line is read as a keyset from the line's first key on, with a last column
    // telling whether the row is still of the line: the reader stops at the first that is not.
    bool lineRangeAsKeyset = false;
};
BalanceStatements balanceStatements(const SqlDialect& sql, const RawBalancePages::Tab& tab);

} // namespace vlm::bench
