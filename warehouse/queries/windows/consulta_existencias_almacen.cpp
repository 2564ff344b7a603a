/*
 * Shows the stock balances of one warehouse, for all its lines or for one, in a plain and a valued
 * variant that differ by the WarehouseStockKind given to the constructor. A code typed or picked
 * goes through choose, is copied to Gd_Almacen or Gd_Linea, and, once accepted, reaches the list
 * through shown. The list and the total both take their limits from shownRange, so they cover the
 * same balances. Printing fills the Kardex work file before calling the report, and splitting
 * writes the units of the current balance before opening their window.
 */
#include "warehouse/queries/windows/consulta_existencias_almacen.h"

#include <QPushButton>

#include "dictionary/globals.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/process/wait_cursor.h"
#include "shell/support/standard_warning.h"
#include "warehouse/queries/stock_balances.h"
#include "warehouse/queries/windows/equivalencias.h"
#include "warehouse/queries/windows/stock_colours.h"

namespace vlm::warehouse {

// The flag decides both whether the layout has a total and whether refreshWindow sums one. The
// last two values are handed on unchanged, one to stockReportRows when printing and the other to
// StockSplit::write when splitting.
const WarehouseStockKind PlainWarehouseStock { "CONSULTA_EXISTENCIAS_ALMACEN", "Consulta_Existencias_Almacen", false,
    PlainPrintAbove, &StockSplit::counts };
const WarehouseStockKind ValuedWarehouseStock { "CONSULTA_EXISTENCIAS_ALMACEN_VALOR",
    "Consulta_Existencias_Almacen_Valor", true, ValuedPrintAbove, &valuedSplitCounts };

CONSULTA_EXISTENCIAS_ALMACEN::CONSULTA_EXISTENCIAS_ALMACEN(const WarehouseStockKind& kind)
    : BrowseProcedure(kind.procedure, layout(kind.showsTotal))
    , kind_(kind)
{
    setRights(kind.rightName, "Access|Equivalencias|Imprimir|Salir");
    const auto use = [this](auto&... files) { (useFile(files), ...); };
    use(balances, articles, warehouses, lines, splits_);
    // The entries named Gd_Almacen and Gd_Linea edit the members `warehouse` and `line`. The
    // variables Gd_Almacen and Gd_Linea change only when the code here copies the members into
    // them.
    bindings().addLocal("Gd_Almacen", warehouse);
    bindings().addLocal("Gd_Linea", line);
    bindings().addLocal("LD_ALMNOM", LD_ALMNOM);
    bindings().addLocal("LD_LINNOM", LD_LINNOM);
    bindings().addLocal("LD_TOTAL", LD_TOTAL);
    addList({ .list = List,
        .file = BrowseFile::of(balances),
        .lookups = { BrowseLookup::byFields(articles, "Articu06", { "ARTCOD" }) },
        .sorts = { { .key = "KeyAlmacen_Linea_Articulo", .range = [this] { return shownRange(); } } },
        .colours = stockColours(balances.rec),
        .locals = { { "LD_UNDABR", [this] { return FieldValue(units_.of(articles.rec.UNDCOD)); } } },
        .rulesRead = FieldNames { "KRE:SALACT", "ART:UNDCOD" } });
    // A code accepted in an entry counts as typed and is checked against its file; the pick
    // buttons below pass false and go straight to the pick list.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == WarehouseEntry)
            warehouseChosen(true);
        else if (controls().idOf(number) == LineEntry)
            lineChosen(true);
    });
    const auto pressed = [this](int button, auto action) {
        connect(control<QPushButton>(button), &QPushButton::clicked, this, action);
    };
    pressed(PickWarehouse, [this] { warehouseChosen(false); });
    pressed(PickLine, [this] { lineChosen(false); });
    pressed(Print, [this] { print(); });
    pressed(Split, [this] { split(); });
    setCloseButton(Leave);
}

// The firm's warehouse and every line at each opening.
void CONSULTA_EXISTENCIAS_ALMACEN::setUp()
{
    warehouse = Gd_CFG_Almacen;
    line = "";
    Gd_Almacen = warehouse;
    Gd_Linea = line;
}

// Values for the leading fields of KeyAlmacen_Linea_Articulo. Warehouse 3 with no line gives {3},
// which takes in all its lines; with line "ABA" it gives {3, "ABA"}. A blank line has to be left
// out, as holding the key to it would list just the balances whose line is blank.
std::vector<FieldValue> CONSULTA_EXISTENCIAS_ALMACEN::shownRange() const
{
    std::vector<FieldValue> range { detail::toValue(warehouse) };
    if (!line.view().empty())
        range.push_back(detail::toValue(line));
    return range;
}

// The total is summed again whenever the list may show other balances: another range, a return to the
// window, a button; a resize reads only the page.
void CONSULTA_EXISTENCIAS_ALMACEN::refreshWindow()
{
    const bool forced = forceRefresh();
    if (forced || !unitsRead_) {
        // Set before the load, so a failure is not met again at each resize; a forced refresh
        // tries once more. The load comes ahead of the list, whose unit column needs it.
        unitsRead_ = true;
        if (const Status read = units_.load(); !read)
            warnWithoutEnding(35, "Unidades", {}, read);
    }
    BrowseProcedure::refreshWindow();
    // The plain kind has no total control to display and leaves here. For the valued kind the
    // first refresh gets past the test, since totalOf_ starts empty and a range has at least the
    // warehouse.
    if (!kind_.showsTotal || (!forced && totalOf_ == shownRange()))
        return;
    totalOf_ = shownRange();
    WaitCursor wait;
    // The record carries the values and totalOf_.size() says how many key fields count: 1 for the
    // whole warehouse, 2 when a line is chosen.
    KrdexRes at {};
    at.ALMCOD = warehouse;
    at.LINCOD = line;
    if (const Status summed = stockValueTotal({ "KeyAlmacen_Linea_Articulo", totalOf_.size(), at }, LD_TOTAL); !summed)
        warnWithoutEnding(35, "KrdexRes", {}, summed);
    bindings().display(controls().number(Total));
}

// Settles a code from an entry or a pick button. A typed code that is blank or found in the file
// stands without a pick list; otherwise the list opens, and a record chosen there replaces the
// code. Typing 9 where no such record exists opens the list: choosing 2 makes the code 2 and
// returns true, while cancelling leaves 9 and returns false.
template <class R, class Code>
bool CONSULTA_EXISTENCIAS_ALMACEN::choose(
    File<R>& file, const char* key, Code R::*field, Code& code, const char* pickList, bool typed, bool blank)
{
    file.clear();
    file.rec.*field = code;
    if (typed && (blank || file.get(key)))
        return true;
    const CallAnswer answer = call(pickList, { Request::Select, file.rec });
    const R* chosen = answer.completed() ? answer.recordAs<R>() : nullptr;
    if (chosen)
        code = chosen->*field;
    // Cancelling after a pick button is no failure: the code is as it was, and the caller goes on
    // with it.
    return chosen || !typed;
}

// A typed code the pick list did not replace stays in the entry with the focus, and the list follows
// it; the name of the warehouse shown before is blanked, as it names another warehouse than the list's.
void CONSULTA_EXISTENCIAS_ALMACEN::warehouseChosen(bool typed)
{
    if (!choose(warehouses, "Almace01", &Almacen::ALMCOD, warehouse, "BROWSEALMACEN", typed, warehouse == 0)) {
        Gd_Almacen = warehouse;
        LD_ALMNOM = "";
        bindings().display(controls().number(WarehouseName));
        control(WarehouseEntry)->setFocus();
        return;
    }
    Gd_Almacen = warehouse;
    // The name can still be missing after choose succeeds: with an unknown 9 left in the entry,
    // pressing the pick button and cancelling returns true, so the focus is sent back to the entry
    // from here.
    if (!readWarehouseName() && warehouse != 0)
        control(WarehouseEntry)->setFocus();
    shown();
}

// The name beside the warehouse's code, blank for no code or one no warehouse has; false for the latter.
bool CONSULTA_EXISTENCIAS_ALMACEN::readWarehouseName()
{
    // Blanked first, so that both early returns leave no name of an earlier warehouse.
    LD_ALMNOM = "";
    warehouses.clear();
    warehouses.rec.ALMCOD = warehouse;
    if (warehouse == 0)
        return true;
    if (!warehouses.get("Almace01"))
        return false;
    LD_ALMNOM = warehouses.rec.ALMNOM;
    return true;
}

// The warehouse the window opens on shows its name at once.
void CONSULTA_EXISTENCIAS_ALMACEN::initializeWindow()
{
    // The line's name needs no such read, because setUp opens the window with a blank line.
    readWarehouseName();
    BrowseProcedure::initializeWindow();
}

// Works as warehouseChosen does, with a blank line meaning all lines. A refused code leaves before
// shown, with its name blanked and the focus on the entry.
void CONSULTA_EXISTENCIAS_ALMACEN::lineChosen(bool typed)
{
    if (!choose(lines, "Linea01", &Linea::LINCOD, line, "BROWSELINEA", typed, line.view().empty())) {
        Gd_Linea = line;
        LD_LINNOM = "";
        bindings().display(controls().number(LineName));
        control(LineEntry)->setFocus();
        return;
    }
    Gd_Linea = line;
    LD_LINNOM = "";
    lines.clear();
    lines.rec.LINCOD = line;
    // A blank line is not looked up and keeps a blank name. A code without a record keeps the
    // blank name too, but takes the focus back to the entry.
    if (!line.view().empty() && lines.get("Linea01"))
        LD_LINNOM = lines.rec.LINNOM;
    else if (!line.view().empty())
        control(LineEntry)->setFocus();
    shown();
}

void CONSULTA_EXISTENCIAS_ALMACEN::shown()
{
    // The list is read for the new range first, then the bound fields are displayed, among them a
    // code replaced from the pick list and its name.
    refresh();
    bindings().display();
}

// The report holds every line of the warehouse, whatever line the list shows; the work file stays the
// run's until the report has ended (D10, D24).
void CONSULTA_EXISTENCIAS_ALMACEN::print()
{
    syncWindow();
    std::vector<Kardex> rows;
    File<Kardex> work;
    // Declared after `work`, so it is destroyed before the file it points to, and in this scope so
    // that it outlives the call to the report.
    WorkFileRun run({ &work });
    Status filled;
    {
        // The inner block ends the wait cursor before a message or the report comes up. Rows are
        // written only if they could be gathered, so `filled` holds the first failure, and any
        // failure returns without calling the report.
        WaitCursor wait;
        filled = stockReportRows(warehouse, kind_.printAbove, rows);
        if (filled)
            filled = writeWorkRows(run, work, rows);
    }
    if (!filled) {
        questionPresenter().tell({ Caption, filled.message });
        return;
    }
    call("REPSALDOS");
}

// With no row the split is of article 0 and balance 0: no unit to count, and the units window lists
// nothing.
void CONSULTA_EXISTENCIAS_ALMACEN::split()
{
    syncWindow();
    const bool none = browseList(0).page().empty();
    ArticleSplit shown;
    // The buffers are read only when the page has rows, so a record left in them from an earlier
    // list cannot be split by mistake.
    shown.article = none ? 0 : balances.rec.ARTCOD;
    shown.name = none ? String<40> {} : articles.rec.ARTNOM;
    shown.balance = none ? 0 : balances.rec.SALACT;
    // Besides writing to splits_, this fills shown.units, so it has to come before the call that
    // hands `shown` to the units window. If the write fails, the warning names the file and that
    // window does not open.
    if (const Status written = StockSplit::write(splits_, shown.article, shown.balance, kind_.split, &shown.units);
        !written) {
        STANDARDWARNING(15, splits_.name(), {}, written);
        return;
    }
    call("EQUIVALENCIAS", { Request::None, shown });
}

// Static, as the base constructor takes the result before kind_ is set; that is why the flag
// arrives as a parameter.
WindowLayout CONSULTA_EXISTENCIAS_ALMACEN::layout(bool showsTotal)
{
    std::vector<ControlDecl> controls {
        prompt("ALM. :"),
        button("...").named(PickWarehouse),
        entry("Gd_Almacen", "@p<<##p").named(WarehouseEntry),
        entry("LD_ALMNOM", "@s40").named(WarehouseName).asReadOnly(),
        prompt("LINEA :"),
        button("...").named(PickLine),
        entry("Gd_Linea", "@s3").named(LineEntry),
        entry("LD_LINNOM", "@s40").named(LineName).asReadOnly(),
        list("KRE:LINCOD",
            { { "Lin", "KRE:LINCOD", "@s3", 4 }, { "A r t i c u l o", "ART:ARTNOM", "@s50", 37 },
                { "Saldo", "KRE:SALACT", "@n-14.3", 14 }, { "Unidad", "LD_UNDABR", "@s10", 10 },
                { "Costo", "KRE:COSPRO", "@n-13.2", 13 }, { "Total", "KRE:TOTVAL", "@n-13.2", 13 },
                { "Articulo", "KRE:ARTCOD", "@p####p", 5 } })
            .named(List),
    };
    // The total goes between the list and the buttons. Without it the window has no control named
    // Total, so code that displays one must test showsTotal first, as refreshWindow does.
    if (showsTotal)
        controls.insert(
            controls.end(), { prompt("TOTAL VALORIZADO :"), entry("LD_TOTAL", "@n14.2").named(Total).asReadOnly() });
    controls.push_back(button("Im&primir").named(Print).guardedBy("Imprimir"));
    controls.push_back(button("Equivale").named(Split).guardedBy("Equivalencias"));
    controls.push_back(button("&Salir").named(Leave).guardedBy("Salir").asCancel());
    return { .kind = WindowKind::Child, .title = Caption, .controls = std::move(controls) };
}

} // namespace vlm::warehouse
