/*
 * Reads an article list a page at a time from a SQLite file, and after each page the records that
 * depend on its first row. The statements are built once as text, handed to the connection, and
 * picked by slot. Each move binds its own parameters and goes through readPage, which refills the
 * caller's Shown and ends in follow, where the highlighted row and the three panes are read. The
 * place in the list lives in that Shown alone: after and before continue from its last or first
 * row, so the caller must pass the same one back.
 */
#include "bench/raw_article_window.h"

#include <algorithm>
#include <sqlite3.h>

namespace vlm::bench {

namespace {

// UnitsShown has to stay last, because statements() sizes its vector from it; a slot placed after
// it would be written past the end.
enum Slot : std::size_t {
    FirstName,
    LastName,
    First,
    From,
    After,
    Before,
    Highlighted,
    Catalogue,
    CatalogueShown,
    Prices,
    PricesShown,
    Units,
    UnitsShown,
};

// Names only the aliases a, l and u, so it fits both the page and the highlighted row. A unit of
// code 0 never joins, which leaves such an article's unit blank.
const std::string LineAndUnit = "LEFT JOIN \"Linea\" l ON l.LINCOD = a.LINCOD COLLATE VLM_NOCASE "
                                "LEFT JOIN \"Unidades\" u ON u.UNDCOD = a.UNDCOD AND NOT (u.UNDCOD = 0) ";
// readPage takes these by number, 0 to 10, so a change of order here must be made there too. It
// must stand below LineAndUnit, since strings at namespace scope are initialised in the order they
// are defined.
const std::string Columns = "SELECT a.ARTNOM, a._pos, IFNULL(k._pos, 0), a.ARTCOD, IFNULL(k.ALMCOD, 0), "
                            "IFNULL(k.SALACT, 0), IFNULL(l.LINABR, ''), IFNULL(u.UNDABR, ''), a.ARTPRO, a.UBICACION, "
                            "a.EXONERADO FROM \"Articulo\" a LEFT JOIN \"KrdexRes\" k ON k.ARTCOD = a.ARTCOD "
    + LineAndUnit;
// An article without a balance has one row, whose missing balance sorts before any other as position 0
// would; ordered by the balance's own position, SQLite reads an article's balances in the order its key
// on the article holds them, with no sort of its own.
const std::string Up = " ORDER BY a.ARTNOM COLLATE VLM_NOCASE, a._pos, k._pos LIMIT ?";
// Every term is reversed, so that the limit keeps the rows nearest the edge; readPage then turns
// them round. The text ends in a bare "?", to which statements() adds the parameter's number.
const std::string Down = " ORDER BY a.ARTNOM COLLATE VLM_NOCASE DESC, a._pos DESC, k._pos DESC LIMIT ?";
// The edge article's name and position bound the scan by the name key (a row value over both does not
// seek); positions are unique, so a._pos = ?2 is that article, whose own rows the balance tells apart.
std::string fromEdge(const char* way)
{
    // The first character of ">=" is ">", of "<=" is "<". From the edge ("PAN", 7, 3) going up,
    // this gives article 7's balances above 3, then the other PANs with positions above 7, then
    // the later names. The edge row itself is left out.
    const std::string strictly = std::string(way).substr(0, 1);
    return "WHERE a.ARTNOM COLLATE VLM_NOCASE " + std::string(way) + " ?1 AND (a.ARTNOM COLLATE VLM_NOCASE " + strictly
        + " ?1 OR a._pos " + way + " ?2) AND (a._pos <> ?2 OR IFNULL(k._pos, 0) " + strictly + " ?3)";
}

// Each pane: the highlighted article's rows with their lookups joined, then its first row again with
// the fields its rows show, its lookups' codes and its order's key, as the window puts its highlighted
// row back into the buffers.
const std::string UnitOf(const char* alias)
{
    return std::string("LEFT JOIN \"Unidades\" u ON u.UNDCOD = ") + alias + ".UNDCOD AND NOT (u.UNDCOD = 0) ";
}
// The last sale is matched on both article and unit, so a supplier's line for a unit with no such
// record still comes, with those columns NULL.
const std::string CatalogueFrom = "FROM \"Catalogo\" c LEFT JOIN \"Equivale\" e ON e.ARTCOD = c.ARTCOD AND "
                                  "e.UNDCOD = c.UNDCOD AND NOT (e.ARTCOD = 0 AND e.UNDCOD = 0) "
    + UnitOf("c") + "LEFT JOIN \"Contacto\" s ON s.CONCOD = c.PROCOD ";
const std::string PricesFrom
    = "FROM \"Precios\" p LEFT JOIN \"Moneda\" m ON m.MONCOD = p.MONCOD COLLATE VLM_NOCASE " + UnitOf("p");
const std::string UnitsFrom = "FROM \"Equivale\" e " + UnitOf("e");

std::vector<std::string> statements()
{
    // Filled by slot rather than by a list in order, so the texts can't drift from the enum.
    std::vector<std::string> sql(UnitsShown + 1);
    sql[FirstName] = "SELECT ARTNOM FROM \"Articulo\" ORDER BY ARTNOM COLLATE VLM_NOCASE LIMIT 1";
    sql[LastName] = "SELECT ARTNOM FROM \"Articulo\" ORDER BY ARTNOM COLLATE VLM_NOCASE DESC LIMIT 1";
    sql[First] = Columns + Up + "1";
    sql[From] = Columns + "WHERE a.ARTNOM COLLATE VLM_NOCASE >= ?1" + Up + "2";
    sql[After] = Columns + fromEdge(">=") + Up + "4";
    sql[Before] = Columns + fromEdge("<=") + Down + "4";
    // The balance is joined by its position and not by the article, so one row comes back even
    // when the article has many balances. Position 0 stands for no balance and leaves k's columns
    // NULL.
    sql[Highlighted] = "SELECT a.*, k.*, l.*, u.* FROM \"Articulo\" a LEFT JOIN \"KrdexRes\" k ON k._pos = ?2 "
        + LineAndUnit + "WHERE a._pos = ?1";
    // The position closes the select list in each pane's rows statement; follow finds it as the
    // last column and reads the first row again by it.
    sql[Catalogue] = "SELECT IFNULL(s.CONRAZ, ''), IFNULL(u.UNDABR, ''), c.FECHA, c.PRESOL, IFNULL(e.FECHA, 0), "
                     "IFNULL(e.PRECIO, 0), c._pos "
        + CatalogueFrom + "WHERE c.ARTCOD = ?1 ORDER BY c.ARTCOD, c.UNDCOD, c.FECHA, c._pos LIMIT ?2";
    sql[CatalogueShown] = "SELECT c.ARTCOD, c.UNDCOD, c.FECHA, c.PRESOL, c.PROCOD, e.ARTCOD, e.UNDCOD, e.FECHA, "
                          "e.PRECIO, u.UNDCOD, u.UNDABR, s.CONCOD, s.CONRAZ "
        + CatalogueFrom + "WHERE c._pos = ?1";
    sql[Prices] = "SELECT IFNULL(u.UNDABR, ''), IFNULL(m.MONSIM, ''), p.PRECIO, p.IMPRIME, p._pos " + PricesFrom
        + "WHERE p.ARTCOD = ?1 ORDER BY p.ARTCOD, p.UNDCOD, p._pos LIMIT ?2";
    sql[PricesShown] = "SELECT p.ARTCOD, p.UNDCOD, p.MONCOD, p.PRECIO, p.IMPRIME, m.MONCOD, m.MONSIM, u.UNDCOD, "
                       "u.UNDABR "
        + PricesFrom + "WHERE p._pos = ?1";
    sql[Units] = "SELECT IFNULL(u.UNDABR, ''), e.EQUIVALENCIA, e.STOCK, e._pos " + UnitsFrom
        + "WHERE e.ARTCOD = ?1 ORDER BY e.ARTCOD, e.EQUIVALENCIA DESC, e._pos LIMIT ?2";
    sql[UnitsShown]
        = "SELECT e.ARTCOD, e.UNDCOD, e.EQUIVALENCIA, e.STOCK, u.UNDCOD, u.UNDABR " + UnitsFrom + "WHERE e._pos = ?1";
    return sql;
}

// Where each pane's statements stand, and which of its columns the tally folds.
struct PaneStatements {
    Slot rows;
    Slot highlighted;
    // The column that goes into PaneRow::number; the column count below includes the closing
    // position.
    int number;
    int columns;
};
// In the order of Shown::panes. The counts follow the select lists: Units has four columns, with 1
// as the number and 3 as the position, so a column added to a statement changes its entry here.
constexpr PaneStatements PaneReads[RawArticleWindow::Panes] { { Catalogue, CatalogueShown, 2, 7 },
    { Prices, PricesShown, 2, 5 }, { Units, UnitsShown, 1, 4 } };

} // namespace

RawArticleWindow::RawArticleWindow(const std::filesystem::path& databaseFile, int rows, int paneRows)
    : sql_(databaseFile, statements())
    , rows_(rows)
    , paneRows_(paneRows)
{
}

void RawArticleWindow::open(Shown& shown)
{
    // Lives until the method returns, so it spans both names and the first page; readPage takes
    // another inside it.
    const RawSqlite::OneRead read(sql_);
    for (const Slot stop : { FirstName, LastName }) {
        // On an empty table the step finds no row and no text is read. The reset comes before the
        // check, so a failed step does not leave the statement half run.
        const int rc = sqlite3_step(sql_[stop]);
        if (rc == SQLITE_ROW)
            columnText(sql_[stop], 0);
        sqlite3_reset(sql_[stop]);
        sql_.check(rc, "reading the first and last names");
    }
    first(shown);
}

void RawArticleWindow::first(Shown& shown)
{
    sqlite3_bind_int(sql_[First], 1, rows_);
    readPage(sql_[First], shown, false);
}

void RawArticleWindow::from(const std::string& name, Shown& shown)
{
    sqlite3_bind_text(sql_[From], 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(sql_[From], 2, rows_);
    readPage(sql_[From], shown, false);
}

// After and Before number their parameters alike, so one binding serves both. The name must be
// copied (SQLITE_TRANSIENT): row lies inside shown.rows, which readPage clears before the first
// step.
void RawArticleWindow::bindEdge(sqlite3_stmt* statement, const Row& row)
{
    sqlite3_bind_text(statement, 1, row.artnom.data(), static_cast<int>(row.artnom.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, row.articlePosition);
    sqlite3_bind_int64(statement, 3, row.balancePosition);
    sqlite3_bind_int(statement, 4, rows_);
}

// Past the last row the page comes back empty, and an empty page has no edge: from then on after
// and before do nothing until open, first or from fills it.
void RawArticleWindow::after(Shown& shown)
{
    if (shown.rows.empty())
        return;
    bindEdge(sql_[After], shown.rows.back());
    readPage(sql_[After], shown, false);
}

// With three rows a page and E at the top, the statement yields D, C, B and the page becomes B, C,
// D. Near the start the page is simply shorter.
void RawArticleWindow::before(Shown& shown)
{
    if (shown.rows.empty())
        return;
    bindEdge(sql_[Before], shown.rows.front());
    readPage(sql_[Before], shown, true);
}

void RawArticleWindow::readPage(sqlite3_stmt* statement, Shown& shown, bool backward)
{
    // Also covers follow, called at the end, so the page and the records read for its first row
    // fall under the same guard.
    const RawSqlite::OneRead read(sql_);
    shown.rows.clear();
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = shown.rows.emplace_back();
        row.artnom = columnText(statement, 0);
        row.articlePosition = sqlite3_column_int64(statement, 1);
        row.balancePosition = sqlite3_column_int64(statement, 2);
        row.artcod = static_cast<Long>(sqlite3_column_int64(statement, 3));
        row.almcod = static_cast<Long>(sqlite3_column_int64(statement, 4));
        row.salact = sqlite3_column_double(statement, 5);
        row.linabr = columnText(statement, 6);
        row.undabr = columnText(statement, 7);
        row.artpro = columnText(statement, 8);
        row.ubicacion = columnText(statement, 9);
        // Exactly "SI" counts; any other text, lower case included, reads as not exempt.
        row.exempt = columnText(statement, 10) == "SI";
    }
    sqlite3_reset(statement);
    sql_.check(rc, "reading a page of articles");
    if (backward)
        std::reverse(shown.rows.begin(), shown.rows.end());
    follow(shown);
}

// The highlighted row is the page's first, as the window keeps it after each of these moves.
void RawArticleWindow::follow(Shown& shown)
{
    // Cleared before the test for an empty page, so that no pane of the previous article stays
    // beside an empty list.
    shown.wholeFields = 0;
    for (auto& pane : shown.panes)
        pane.clear();
    if (shown.rows.empty())
        return;
    const Row& highlighted = shown.rows.front();
    sqlite3_bind_int64(sql_[Highlighted], 1, highlighted.articlePosition);
    sqlite3_bind_int64(sql_[Highlighted], 2, highlighted.balancePosition);
    shown.wholeFields = sql_.readWhole(sql_[Highlighted]);
    for (std::size_t p = 0; p < Panes; ++p) {
        const PaneStatements& reads = PaneReads[p];
        sqlite3_stmt* rows = sql_[reads.rows];
        sqlite3_bind_int64(rows, 1, highlighted.artcod);
        sqlite3_bind_int(rows, 2, paneRows_);
        // 0 means no row seen yet, which relies on stored positions never being 0.
        std::int64_t firstPosition = 0;
        int rc;
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            PaneRow& row = shown.panes[p].emplace_back();
            row.text = columnText(rows, 0);
            // The columns between the text and the position. For Units, column 1 is kept as the
            // number and column 2 is decoded by its type and dropped, so every column shown is
            // still paid for.
            for (int column = 1; column < reads.columns - 1; ++column)
                if (column == reads.number)
                    row.number = sqlite3_column_double(rows, column);
                else if (sqlite3_column_type(rows, column) == SQLITE_TEXT)
                    columnText(rows, column);
                else
                    sqlite3_column_double(rows, column);
            if (firstPosition == 0)
                firstPosition = sqlite3_column_int64(rows, reads.columns - 1);
        }
        sqlite3_reset(rows);
        sql_.check(rc, "reading a pane of the highlighted article");
        // An empty pane has no first row to read again.
        if (firstPosition == 0)
            continue;
        sqlite3_bind_int64(sql_[reads.highlighted], 1, firstPosition);
        shown.wholeFields += sql_.readWhole(sql_[reads.highlighted]);
    }
}

// The texts are built anew, since the slots of sql_ hold statements. After stands for the paged
// reads, being one of those bounded by an edge.
std::vector<std::string> RawArticleWindow::plans()
{
    const std::vector<std::string> sql = statements();
    std::vector<std::string> out;
    for (const Slot slot : { After, Highlighted, Catalogue, Prices, Units })
        out.push_back(sql_.plan(sql[slot]));
    return out;
}

} // namespace vlm::bench
