/*
 * Shows articles with their stock per warehouse and, below, three panes on the highlighted one:
 * purchases and sales per unit, prices, and units with their stock. The constructor registers the
 * files, declares the article list and then the panes, whose ranges read the article code from the
 * buffer the list fills. The split and reread buttons first synchronise the window, so the buffers
 * hold the highlighted rows, then force a new reading. The answer to a caller is built from those
 * same buffers.
 */
#include "masters/windows/browse_articulo_general.h"

#include <QPushButton>
#include <QTableView>

#include "dictionary/whole_figures.h"
#include "masters/article_choice.h"
#include "masters/stock_split.h"
#include "masters/windows/article_sorts.h"
#include "shell/support/standard_warning.h"

namespace vlm::masters {

namespace {

// The right list registers "Access" and 31 names left empty: only the opening is restricted.
std::string accessOnly()
{
    return "Access" + std::string(31, '|');
}

} // namespace

BROWSEARTICULO_GENERAL::BROWSEARTICULO_GENERAL()
    : BrowseProcedure("BROWSEARTICULO_GENERAL", layout())
{
    setRights("BrowseArticulo_General", accessOnly());
    const auto use = [this](auto&... files) { (useFile(files), ...); };
    // units and paneUnits are two handles on one file, as are equivalences and splits_. Each has
    // its own buffer, so reading a pane cannot change the unit the list ranges on.
    use(articles, balances, lines, units, catalogue, suppliers, prices, currencies, equivalences, paneUnits, splits_);
    // The article list must be declared first: browseList(0) in the methods below means this list,
    // by its order of adding.
    declareArticleList();
    declarePanes();
    setCloseButton(Close);
    // The line or unit pick list leaves its choice in this window's buffer, whatever it answers.
    connect(control<QPushButton>(PickLine), &QPushButton::clicked, this,
        [this] { pickRange("BROWSELINEA", lines, RangePick::EvenCancelled); });
    connect(control<QPushButton>(PickUnit), &QPushButton::clicked, this,
        [this] { pickRange("BROWSEUNIDADES", units, RangePick::EvenCancelled); });
    connect(control<QPushButton>(Split), &QPushButton::clicked, this, [this] { splitStock(); });
    // The button is wired here and not passed to addList as its remove control, so pressing it
    // starts no deletion.
    connect(control<QPushButton>(Delete), &QPushButton::clicked, this, [this] { readAgain(); });
    routeKey(Delete, QKeySequence(Qt::Key_Delete), List);
}

void BROWSEARTICULO_GENERAL::declareArticleList()
{
    BrowseFile file = BrowseFile::of(articles);
    // The record handed to a caller is set here because the choice carries the balance and the
    // line of the row, not the article alone.
    file.record = [this] {
        // An empty list answers a blank choice: the buffers may still hold what the last row showed.
        if (browseList(0).page().empty())
            return std::any(ArticleChoice {});
        return std::any(ArticleChoice { articles.rec, balances.rec, lines.rec });
    };
    // allOf gives a row for each balance: an article with records in warehouses 1 and 3 is listed
    // twice. EXONERADO has no column here and is named in rulesRead for the colour rule. A SALACT
    // of -0.001 is coloured, 0 is not.
    addList({ .list = List,
        .file = std::move(file),
        .lookups = { BrowseLookup::allOf(balances, "KrdexR08", { "ARTCOD" }),
            BrowseLookup::byFields(lines, "Linea01", { "LINCOD" }),
            BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }) },
        .sorts = articleSorts(lines.rec, units.rec),
        .sheet = Sheet,
        .colours = { { "ART:ARTNOM", [this] { return articles.rec.EXONERADO == "SI"; } },
            { "KRE:SALACT", [this] { return balances.rec.SALACT < 0; } } },
        .rulesRead = FieldNames { "ART:EXONERADO", "KRE:SALACT" },
        .select = Select,
        .rows = 10,
        .refreshLeavesRecords = true });
}

// Each pane lists what belongs to the article highlighted in the list above it, and follows it.
void BROWSEARTICULO_GENERAL::declarePanes()
{
    // The purchase figures come from the catalogue row itself, the sale date and price from the
    // Equivale row of the same article and unit, hence the lookup on both codes.
    addList({ .list = CataloguePane,
        .file = BrowseFile::of(catalogue),
        .lookups = { BrowseLookup::byFields(equivalences, "KeyControl", { "ARTCOD", "UNDCOD" }),
            BrowseLookup::byFields(paneUnits, "KeyUndCod", { "UNDCOD" }),
            BrowseLookup::byFields(suppliers, "Contac01", { "PROCOD" }) },
        .sorts = { { .key = "Catalo08", .locator = LocatorKind::Step, .range = rangeOn(articles.rec.ARTCOD) } },
        .rows = 4,
        .holdsToolbar = true,
        .highlightedAsShown = true });
    addList({ .list = PricesPane,
        .file = BrowseFile::of(prices),
        .lookups = { BrowseLookup::byFields(currencies, "Moneda01", { "MONCOD" }),
            BrowseLookup::byFields(paneUnits, "KeyUndCod", { "UNDCOD" }) },
        .sorts = { { .key = "KeyArtCod", .locator = LocatorKind::Step, .range = rangeOn(articles.rec.ARTCOD) } },
        .rows = 4,
        .highlightedAsShown = true });
    addList({ .list = UnitsPane,
        .file = BrowseFile::of(equivalences),
        .lookups = { BrowseLookup::byFields(paneUnits, "KeyUndCod", { "UNDCOD" }) },
        .sorts
        = { { .key = "KeyArtCod_Equivalencia", .locator = LocatorKind::Step, .range = rangeOn(articles.rec.ARTCOD) } },
        .rows = 4,
        .highlightedAsShown = true });
}

void BROWSEARTICULO_GENERAL::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    // Set after the base refresh, when the page shows whether there are rows; with none there is
    // no row to read around.
    setControlEnabled(Delete, !browseList(0).page().empty());
}

WindowLayout BROWSEARTICULO_GENERAL::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONSULTAR ARTICULOS",
        .controls = {
            vlm::list("ART:ARTNOM",
                { { "Alm", "KRE:ALMCOD", "@p<<##p", 5 }, { "Cod", "ART:ARTCOD", "@p####p", 5 },
                    { "Articulo", "ART:ARTNOM", "@s40", 40 }, { "Linea", "LIN:LINABR", "@s10", 10 },
                    { "Cod.Proveedor", "ART:ARTPRO", "@s20", 20 }, { "Stock Actual", "KRE:SALACT", "@n-14.3", 14 },
                    { "Unidad", "UNI:UNDABR", "@s10", 10 }, { "Ubicacion", "ART:UBICACION", "@s10", 8 } })
                .named(List),
            sheet({ tab("Nombre", {}), tab("Codigo", {}), tab("Proveedor", {}),
                      tab("Linea", { button("Lineas").named(PickLine) }),
                      tab("Unidad", { button("Unidades").named(PickUnit) }), tab("Ubicacion", {}) })
                .named(Sheet),
            vlm::list("CAT:UNDCOD",
                { { "Proveedor", "CON:CONRAZ", "@s80", 20 }, { "Unidad", "UNI:UNDABR", "@s10", 10 },
                    { "Ult.Com", "CAT:FECHA", "@d06b", 9 }, { "Compra", "CAT:PRESOL", WholeAmountPicture, 15 },
                    { "Ult.Vta", "EQU:FECHA", "@d06b", 9 }, { "Venta", "EQU:PRECIO", WholeAmountPicture, 15 } })
                .named(CataloguePane),
            vlm::list("PRE:UNDCOD",
                { { "Unidad", "UNI:UNDABR", "@s10", 10 }, { "M", "MON:MONSIM", "@s3", 4 },
                    { "Precio", "PRE:PRECIO", WholeAmountPicture, 15 }, { "Imprime", "PRE:IMPRIME", "@s2", 8 } })
                .named(PricesPane),
            vlm::list("EQU:EQUIVALENCIA",
                { { "Unidad", "UNI:UNDABR", "@s10", 10 }, { "Equivale", "EQU:EQUIVALENCIA", "@n10.3", 9 },
                    { "Stock", "EQU:STOCK", "@n-14.3", 14 } })
                .named(UnitsPane),
            button("&Seleccionar").named(Select),
            button("Cerrar").asCancel().named(Close),
            button("&Eliminar").named(Delete),
            button("Ayuda").named(Help),
            button("Equivalencias").named(Split),
        } };
}

void BROWSEARTICULO_GENERAL::splitStock()
{
    // Brings the highlighted rows back into the buffers; without it the write below could take the
    // article or balance of another row.
    syncWindow();
    // The balance is that of the highlighted warehouse row, not the article's total: with 10 in
    // warehouse 1 and 4 in warehouse 2, a split on the second row spreads 4.
    const Status written = StockSplit::write(splits_, articles.rec.ARTCOD, balances.rec.SALACT);
    // A failure is reported but does not stop the new reading, so the panes show what the file
    // holds either way.
    if (!written)
        STANDARDWARNING(15, splits_.name(), {}, written);
    setForceRefresh(true);
    refresh();
}

// Eliminar deletes nothing here: the list is read again around the highlighted row.
void BROWSEARTICULO_GENERAL::readAgain()
{
    syncWindow();
    setForceRefresh(true);
    refresh();
    // Pressing the button can take the keyboard focus, so it is given back to the list.
    browseList(0).table()->setFocus();
}

} // namespace vlm::masters
