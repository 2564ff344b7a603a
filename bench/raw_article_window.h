#pragma once

#include "bench/raw_article_pages.h"
#include "bench/raw_sqlite.h"
#include "dictionary/field_types.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vlm::bench {

// The yardstick of the article query window on the local store: the list by name, each article once per
// stock balance (once, blank, without one) beside its line's and unit's abbreviations, read a page at a
// time from the row at the page's edge; the highlighted article read whole with its balance, line and
// unit; and the three panes that follow it (its suppliers' catalogue with their last sales, its prices,
// its units), each read with its lookups joined and its first row read again with them, the fields
// its rows show.
class RawArticleWindow {
public:
    // A row of the article stock list, beside what the query shows more of it.
    struct Row : RawArticlePages::Row {
        std::string linabr;
        std::string undabr;
        std::string artpro;
        std::string ubicacion;
        bool exempt = false;
    };
    // A pane's row: its first column's text and the number a tally folds.
    struct PaneRow {
        std::string text;
        double number = 0;
    };
    static constexpr std::size_t Panes = 3; // catalogue, prices, units
    struct Shown {
        std::vector<Row> rows;
        std::array<std::vector<PaneRow>, Panes> panes;
        int wholeFields = 0; // what the reads of the highlighted records decoded
    };

    RawArticleWindow(const std::filesystem::path& databaseFile, int rows, int paneRows);

    // As the window opens: the first and last names (the scroll bar's stops), then the first page.
    void open(Shown& shown);
    void first(Shown& shown);
    // From the first article whose name is not before `name`.
    void from(const std::string& name, Shown& shown);
    void after(Shown& shown);
    void before(Shown& shown);
    // How SQLite reads the list, its highlighted row and the panes, for the measuring notes.
    std::vector<std::string> plans();

private:
    void readPage(sqlite3_stmt* statement, Shown& shown, bool backward);
    void bindEdge(sqlite3_stmt* statement, const Row& row);
    void follow(Shown& shown);

    RawSqlite sql_;
    int rows_;
    int paneRows_;
};

} // namespace vlm::bench
