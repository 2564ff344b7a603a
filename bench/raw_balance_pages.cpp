/*
 * Builds the queries that page through stock balances in one of three key orders, and runs them
 * against SQLite. balanceStatements writes the first, last and from texts out of a dialect's table
 * names and small text functions, so another store can share the same logic. Parameters are
 * numbered in a fixed order, the range if there is one, then the value sought, then the row limit,
 * and whoever runs the statements must bind them so. The SQLite class does this in one read
 * method, where the tab given at construction decides whether a range is bound.
 */
#include "bench/raw_balance_pages.h"

#include "bench/raw_sqlite.h"

#include <algorithm>
#include <sqlite3.h>

namespace vlm::bench {

namespace {

// The suffix follows every part, the separator all but the last: a and b with ", " and " DESC"
// give "a DESC, b DESC".
std::string joined(const std::vector<std::string>& parts, const char* between, const char* after = "")
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : between) + part + after;
    return out;
}

} // namespace

// The key's fields with the position last, as the engine orders a key's equal values; the range holds the
// first field, and the next one is the field a page is located by. The joins repeat the lookup keys'
// conditions word for word, so that the store reads the article and the unit through those keys.
BalanceStatements balanceStatements(const SqlDialect& sql, const RawBalancePages::Tab& tab)
{
    using Order = RawBalancePages::Order;
    const auto k = [&sql](const char* name) { return sql.column("k", name); };
    // Folded once here and used in the key, the range and the ORDER BY alike, so that all of them
    // compare the line as its key does.
    const std::string line = sql.folded(k("LINCOD"));
    std::vector<std::string> key;
    std::string held;
    if (tab.order == Order::WarehouseLineArticle) {
        key = { k("ALMCOD"), line, k("ARTCOD") };
        held = k("ALMCOD") + " = " + sql.parameter(1);
    } else if (tab.order == Order::LineArticle) {
        key = { line, k("ARTCOD") };
        held = line + " = " + sql.folded(sql.parameter(1));
    } else {
        key = { k("ARTCOD") };
        held = k("ARTCOD") + " = " + sql.parameter(1);
    }
    key.push_back("k._pos");
    const bool ranged = !tab.range.empty();
    // The first parameter number after the range. For a warehouse range, ALMCOD is ?1; first and
    // last then take the limit as ?2, while from takes the line as ?2 and the limit as ?3.
    const int next = ranged ? 2 : 1;
    // Index 1 exists even for the Article order, whose key is the article and then the position:
    // with a range, its free field is the position.
    const std::string& freeField = key[ranged ? 1 : 0];
    const bool freeText = freeField == line;
    const bool keyset = ranged && sql.lineRangeAsKeyset && tab.order == Order::LineArticle;
    // A reader takes these by number, so the order is fixed. In the keyset form an eighth column
    // repeats the range's condition, which tells the rows of the line from those beyond it.
    const std::string columns = "SELECT " + k("ALMCOD") + ", " + k("LINCOD") + ", " + k("ARTCOD") + ", k._pos, "
        + k("SALACT") + ", " + sql.column("a", "ARTNOM") + ", " + sql.column("u", "UNDABR")
        + (keyset ? ", " + held : std::string()) + " FROM " + sql.krdexres + " k LEFT JOIN " + sql.articulo + " a ON "
        + sql.column("a", "ARTCOD") + " = " + k("ARTCOD") + " AND NOT (" + sql.column("a", "ARTCOD")
        + " = 0) LEFT JOIN " + sql.unidades + " u ON " + sql.column("u", "UNDCOD") + " = " + sql.column("a", "UNDCOD")
        + " AND NOT (" + sql.column("u", "UNDCOD") + " = 0) ";
    const std::string where = ranged ? "WHERE " + held + " " : "";
    const std::string up = "ORDER BY " + joined(key, ", ") + " LIMIT ";
    const std::string down = "ORDER BY " + joined(key, ", ", " DESC") + " LIMIT ";
    const std::string freeValue = freeText ? sql.folded(sql.parameter(next)) : sql.parameter(next);
    // Only the near end is bounded, so rows of neighbouring lines can follow the range's own, and
    // a line without balances gives only theirs. The row value in from starts at the line and
    // article together.
    if (keyset) {
        const std::string lineValue = sql.folded(sql.parameter(1));
        return { columns + "WHERE " + line + " >= " + lineValue + " " + up + sql.parameter(next),
            columns + "WHERE " + line + " <= " + lineValue + " " + down + sql.parameter(next),
            columns + "WHERE (" + line + ", " + freeField + ") >= (" + lineValue + ", " + freeValue + ") " + up
                + sql.parameter(next + 1) };
    }
    // Without a range there is no condition to extend, so from opens its own WHERE: for Article,
    // k.ARTCOD >= ?1 with LIMIT ?2.
    return { columns + where + up + sql.parameter(next), columns + where + down + sql.parameter(next),
        columns + (ranged ? where + "AND " : "WHERE ") + freeField + " >= " + freeValue + " " + up
            + sql.parameter(next + 1) };
}

namespace {

// lineRangeAsKeyset keeps its default of false, so a line range is an equality here and every row
// read belongs to it. Numbered parameters let one value appear more than once in a statement.
SqlDialect sqliteWords()
{
    return { "\"KrdexRes\"", "\"Articulo\"", "\"Unidades\"",
        [](const std::string& alias, const char* name) { return alias + "." + name; },
        [](const std::string& text) { return text + " COLLATE VLM_NOCASE"; },
        [](int number) { return "?" + std::to_string(number); } };
}

// The pages read straight against SQLite.
class SqliteBalancePages final : public RawBalancePages {
public:
    SqliteBalancePages(const std::filesystem::path& databaseFile, const Tab& tab)
        : tab_(tab)
        , sql_(databaseFile, statements(tab))
    {
    }

    void first(int rows, Page& page) override { read(First, {}, rows, page, false); }
    void last(int rows, Page& page) override { read(Last, {}, rows, page, true); }
    void from(const std::string& value, int rows, Page& page) override { read(From, value, rows, page, false); }
    void forgetStatements() override { sql_.forgetStatements(); }

private:
    // Must match the order in which statements() returns the texts.
    enum Slot : std::size_t { First, Last, From };

    static std::vector<std::string> statements(const Tab& tab)
    {
        const BalanceStatements s = balanceStatements(sqliteWords(), tab);
        return { s.first, s.last, s.from };
    }

    // Binds in the order balanceStatements numbered: range, value, limit. An empty range takes no
    // number, so the others move down by one. Codes are bound as text; against a column of numeric
    // type SQLite converts "12" to 12 before comparing.
    void read(Slot slot, const std::string& value, int rows, Page& page, bool backward)
    {
        sqlite3_stmt* statement = sql_[slot];
        int next = 1;
        if (!tab_.range.empty())
            sqlite3_bind_text(
                statement, next++, tab_.range.data(), static_cast<int>(tab_.range.size()), SQLITE_TRANSIENT);
        if (slot == From)
            sqlite3_bind_text(statement, next++, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, next, rows);
        page.clear();
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            page.push_back({ sqlite3_column_int(statement, 0), columnText(statement, 1),
                sqlite3_column_int(statement, 2), sqlite3_column_int64(statement, 3),
                sqlite3_column_double(statement, 4), columnText(statement, 5), columnText(statement, 6) });
        // Reset before the check, so that a failed read leaves the statement ready to be bound
        // again.
        sqlite3_reset(statement);
        sql_.check(rc, "reading a page of balances");
        // The last page was read in descending order from the end; turned round, it stands in key
        // order like the others.
        if (backward)
            std::reverse(page.begin(), page.end());
    }

    // Kept after the statements are built because read needs to know whether they hold a range,
    // and its value.
    Tab tab_;
    RawSqlite sql_;
};

} // namespace

std::unique_ptr<RawBalancePages> rawSqliteBalancePages(
    const std::filesystem::path& databaseFile, const RawBalancePages::Tab& tab)
{
    return std::make_unique<SqliteBalancePages>(databaseFile, tab);
}

// The tab goes unchanged to either store; the file is used only when the address names no server.
std::unique_ptr<RawBalancePages> RawBalancePages::open(const StoreAddress& store, const Tab& tab)
{
    return store.onServer() ? rawServerBalancePages(store, tab) : rawSqliteBalancePages(store.file, tab);
}

} // namespace vlm::bench
