/*
 * Lists stock balances under four tabs and keeps a total of the stock value of whatever the
 * current tab covers. Each pick button fills a record buffer, the ranged sorts read their limits
 * from those same buffers, and sumTab builds the matching range for the total. refreshWindow ties
 * the steps together: unit abbreviations first, then the list, then the buttons and the total. The
 * action buttons and a double click all end in readAgain, which forces that whole path to run.
 */
#include "warehouse/queries/windows/browse_krdexres.h"

#include <QEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QTableView>

#include "shell/support/process/wait_cursor.h"
#include "shell/support/standard_warning.h"
#include "warehouse/queries/stock_balances.h"
#include "warehouse/queries/windows/stock_colours.h"

namespace vlm::warehouse {

BROWSEKRDEXRES::BROWSEKRDEXRES()
    : BrowseProcedure("BROWSEKRDEXRES", layout())
{
    // The names here are the ones the layout's guardedBy calls use, so a right renamed in one
    // place must be renamed in the other.
    setRights("BrowseKrdexRes", "Access|Agregar|Cambiar|Eliminar|Almacenes|Lineas|Articulos|Cerrar|Ayuda");
    const auto use = [this](auto&... files) { (useFile(files), ...); };
    use(balances, articles, warehouses, lines);
    bindings().addLocal("LD_TOTAL", LD_TOTAL);
    // The three ranged tabs hold their leading fields to what the buffers hold, so a page reads only its
    // rows however deep in the file it lies.
    addList({ .list = List,
        .file = BrowseFile::of(balances),
        .lookups = { BrowseLookup::byFields(articles, "Articu06", { "ARTCOD" }) },
        .sorts = { { .key = "KeyAlmacen_Linea_Articulo", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KrdexR02",
                .locator = LocatorKind::Incremental,
                .range = rangeOn(warehouses.rec.ALMCOD),
                .scrollStops = true },
            { .key = "KrdexR04",
                .locator = LocatorKind::Incremental,
                .range = rangeOn(lines.rec.LINCOD),
                .scrollStops = true },
            { .key = "KrdexR08", .range = rangeOn(articles.rec.ARTCOD) } },
        .sheet = Sheet,
        .colours = stockColours(balances.rec),
        .locals = { { "LD_UNDABR", [this] { return FieldValue(units_.of(articles.rec.UNDCOD)); } } },
        .rulesRead = FieldNames { "KRE:SALACT", "ART:UNDCOD" } });
    setCloseButton(Close);
    const auto pressed = [this](int button, auto action) {
        connect(control<QPushButton>(button), &QPushButton::clicked, this, action);
    };
    for (const int button : { Insert, Change, Delete })
        pressed(button, [this] { readAgain(); });
    // A pick lands in the buffer that its tab's range and sumTab both read: warehouses for
    // Almacen, lines for Linea, articles for Articulo. No other copy of the choice is kept.
    pressed(PickWarehouse, [this] { pickRange("BROWSEALMACEN", warehouses, RangePick::EvenCancelled); });
    pressed(PickLine, [this] { pickRange("BROWSELINEA", lines, RangePick::EvenCancelled); });
    pressed(PickArticle, [this] { pickRange("BROWSEARTICULO", articles, RangePick::EvenCancelled); });
    routeKey(Insert, QKeySequence(Qt::Key_Insert), List);
    routeKey(Change, QKeySequence(Qt::CTRL | Qt::Key_Return), List);
    routeKey(Delete, QKeySequence(Qt::Key_Delete), List);
    // A double click presses Cambiar, which here only reads the list again: the list's own handling of it
    // would call an update form.
    browseList(0).table()->viewport()->installEventFilter(this);
    follower_.watch();
}

void BROWSEKRDEXRES::refreshWindow()
{
    const bool forced = forceRefresh();
    // The abbreviations must be loaded before the list is read, because its LD_UNDABR column asks
    // units_ for them. The flag is set before the load, so a failed load warns once and is tried
    // again on a forced refresh, not at each resize.
    if (forced || !unitsRead_) {
        unitsRead_ = true;
        if (const Status read = units_.load(); !read)
            warnWithoutEnding(35, "Unidades", {}, read);
    }
    BrowseProcedure::refreshWindow();
    follower_.follow();
    // Cambiar and Eliminar follow whether the page has rows; Agregar is left as it is, so an empty
    // list can still be read again.
    const bool rows = !browseList(0).page().empty();
    setControlEnabled(Change, rows);
    setControlEnabled(Delete, rows);
    sumTab(forced);
}

bool BROWSEKRDEXRES::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, so the list never handles the double click itself.
    if (event->type() == QEvent::MouseButtonDblClick && watched == browseList(0).table()->viewport()) {
        press(Change);
        return true;
    }
    return BrowseProcedure::eventFilter(watched, event);
}

// The total is summed over the tab's whole range whenever the list may show other balances (another tab
// or range, a return to the window, a button), never for a resize, which reads only the page.
void BROWSEKRDEXRES::sumTab(bool forced)
{
    // The sort number is compared with Tab, which counts from 1, so the sorts in addList, the tabs
    // of the sheet and the enum must keep one order.
    const int tab = browseList(0).sortOrder();
    BalanceRange range;
    range.at = {};
    switch (tab) {
    case ByWarehouse:
        // The 1 is how many leading key fields are held to the values in `at`. With warehouse 3
        // picked, the sum runs over the KrdexR02 entries whose ALMCOD is 3.
        range = { "KrdexR02", 1, {} };
        range.at.ALMCOD = warehouses.rec.ALMCOD;
        break;
    case ByLine:
        range = { "KrdexR04", 1, {} };
        range.at.LINCOD = lines.rec.LINCOD;
        break;
    case ByArticle:
        range = { "KrdexR08", 1, {} };
        range.at.ARTCOD = articles.rec.ARTCOD;
        break;
    default:
        break;
    }
    // Only the current tab's field is filled in, the others stay at their cleared values. On the
    // Almacen tab with warehouse 3 this is 2, 3, blank, 0, so a change in the article buffer does
    // not cause a new sum there.
    const std::vector<FieldValue> over { std::int64_t { tab }, detail::toValue(range.at.ALMCOD),
        detail::toValue(range.at.LINCOD), detail::toValue(range.at.ARTCOD) };
    if (!forced && over == summedOver_)
        return;
    // Kept before the sum is tried, so a failed sum warns once for this tab and range instead of
    // at every unforced refresh.
    summedOver_ = over;
    WaitCursor wait;
    if (const Status summed = stockValueTotal(range, LD_TOTAL); !summed)
        warnWithoutEnding(35, "KrdexRes", {}, summed);
    bindings().display(controls().number(Total));
}

// Nothing is added, changed or deleted here: the list and its total are read again around the row.
void BROWSEKRDEXRES::readAgain()
{
    syncWindow();
    // Without the force, an unchanged tab and range would make sumTab return early and leave the
    // old total standing.
    setForceRefresh(true);
    refresh();
}

// Static because its result is passed to the base constructor, before any member of this window
// exists.
WindowLayout BROWSEKRDEXRES::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONSULTA EXISTENCIAS GENERAL",
        .controls = {
            list("KRE:ALMCOD",
                { { "Alm", "KRE:ALMCOD", "@p<<##p", 5 }, { "Lin", "KRE:LINCOD", "@s3", 4 },
                    { "A r t i c u l o", "ART:ARTNOM", "@s50", 40 }, { "Saldo", "KRE:SALACT", "@n-14.3", 14 },
                    { "Unidad", "LD_UNDABR", "@s10", 10 }, { "Costo", "KRE:COSPRO", "@n-13.2", 13 },
                    { "Total", "KRE:TOTVAL", "@n-13.2", 13 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            prompt("TOTAL VALORIZADO :"),
            entry("LD_TOTAL", "@n14.2").named(Total).asReadOnly(),
            sheet({ tab("General", {}),
                      tab("Almacen", { button("Almacenes").named(PickWarehouse).guardedBy("Almacenes") }),
                      tab("Linea", { button("Lineas").named(PickLine).guardedBy("Lineas") }),
                      tab("Articulo", { button("Articulos").named(PickArticle).guardedBy("Articulos") }) })
                .named(Sheet),
            button("Cerrar").named(Close).guardedBy("Cerrar").asCancel(),
            button("Ayuda").named(Help).guardedBy("Ayuda"),
        } };
}

} // namespace vlm::warehouse
