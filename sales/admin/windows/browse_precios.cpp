/*
 * Runs the price list window: a browse over the price file in four sort orders, one to a tab,
 * whose lookups bring the names of the line, article, unit and currency to each row. The
 * constructor declares files, list and buttons. A tab's pick button chooses the code that its sort
 * is ranged on, through the record buffer of the matching file. The export writes a dBase table
 * under a progress window that can be stopped; the printout fills a work file and calls a report
 * over it. Both end in a notice to the user when they fail.
 */
#include "sales/admin/windows/browse_precios.h"

#include <QPushButton>

#include "dictionary/engine/host_path.h"
#include "dictionary/records/kardex.h"
#include "dictionary/whole_figures.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/price_list_columns.h"
#include "sales/admin/price_list_export.h"
#include "shell/support/process/progress_window.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/process/wait_cursor.h"

namespace vlm::sales {

namespace {

constexpr const char* PriceNoticeCaption = " A V I S O ";

} // namespace

BROWSEPRECIOS::BROWSEPRECIOS()
    : BrowseProcedure("BROWSEPRECIOS", layout())
{
    // The names after Access are the ones the layout passes to guardedBy; a right renamed in one
    // place has to be renamed in the other.
    setRights("BrowsePrecios", "Access|Agregar|Cambiar|Eliminar|Imprimir|Exportar");
    // Units, currencies and lines serve twice below: as lookups for the list's columns and,
    // through their record buffers, as the source of the code a sort is ranged on. Articles is a
    // lookup only.
    useFile(prices);
    useFile(units);
    useFile(currencies);
    useFile(articles);
    useFile(lines);
    // The line tab lists one line's rows in name order; its thumb only runs from end to end.
    addList({ .list = List,
        .file = BrowseFile::of(prices),
        .lookups = { BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }),
            BrowseLookup::byFields(currencies, "Moneda01", { "MONCOD" }),
            BrowseLookup::byFields(articles, "Articu06", { "ARTCOD" }),
            BrowseLookup::byFields(lines, "Linea01", { "LINCOD" }) },
        .sorts = { { .key = "KeyArtNom", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyLinCod", .locator = LocatorKind::Incremental, .range = rangeOn(lines.rec.LINCOD) },
            { .key = "KeyUndCod",
                .locator = LocatorKind::Incremental,
                .range = rangeOn(units.rec.UNDCOD),
                .scrollStops = true },
            { .key = "KeyMonCod",
                .locator = LocatorKind::Incremental,
                .range = rangeOn(currencies.rec.MONCOD),
                .scrollStops = true } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .form = "UPDATEPRECIOS" });
    setCloseButton(Close);
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed and no lambda runs on a dead `this`.
    const auto onClick
        = [this](int button, auto act) { connect(control<QPushButton>(button), &QPushButton::clicked, this, act); };
    // The file handed over must be the one whose buffer the tab's range reads: lines here, because
    // KeyLinCod is ranged on lines.rec.LINCOD. The unit and currency buttons follow the same rule.
    onClick(PickLine, [this] { pickRange("BROWSELINEA", lines); });
    onClick(PickUnit, [this] { pickRange("BROWSEUNIDADES", units); });
    onClick(PickCurrency, [this] { pickRange("BROWSEMONEDA", currencies); });
    onClick(Export, [this] { exportList(); });
    onClick(Print, [this] { printList(); });
    follower_.watch();
}

// Static, so the place of the table can be asked for without opening the window.
std::filesystem::path BROWSEPRECIOS::tablePath()
{
    return hostPath(PriceListExportName);
}

// The base class goes first, so that the follower acts on the window as the refresh has left it.
void BROWSEPRECIOS::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    follower_.follow();
}

// The whole list goes into the table, whichever row is highlighted: a table that silently started at
// the highlighted row would leave out every price before it.
void BROWSEPRECIOS::exportList()
{
    // An empty text means the table was written. The results live outside the block below so that
    // the wait cursor and the progress window are gone before a notice appears.
    std::string failure;
    std::string note;
    bool stopped = false;
    {
        WaitCursor wait;
        ProgressWindow shown(hostWindow(), windowTitle(), true);
        failure = exportPriceList(tablePath(), &note, &shown.progress());
        // Read inside the block, because the progress object belongs to the window that is
        // destroyed at its end.
        stopped = shown.progress().stopped();
    }
    if (stopped) { // the user's stop: told as such, not as a table that could not be made
        questionPresenter().tell({ PriceNoticeCaption, PriceListStopped });
        return;
    }
    if (!failure.empty()) {
        // The path in this text is a literal and not built from tablePath(), so a change of the
        // export name has to be made here as well.
        questionPresenter().tell(
            { PriceNoticeCaption, "   NO SE PUDO CREAR EL ARCHIVO ||    EN .\\EXCEL\\LISTPREC.DBF || " + failure });
        return;
    }
    questionPresenter().tell({ PriceNoticeCaption, PriceListExported + note });
}

// The work file is taken for this run only and let go when the report ends (D10, D24).
void BROWSEPRECIOS::printList()
{
    // The run holds a pointer to the work file, so the file is declared first: locals are
    // destroyed in reverse order, and the run goes before the file it points to.
    File<Kardex> work;
    WorkFileRun run({ &work });
    Status filled;
    {
        WaitCursor wait;
        filled = fillPriceListWorkFile(run, work);
    }
    if (!filled) {
        questionPresenter().tell({ PriceNoticeCaption, filled.message });
        return;
    }
    // Called while the run is still in scope, so the report finds the rows just written.
    call("REPLISTA_PRECIOS", { Request::None, Long { 0 } });
}

// The tabs stand in the order of the constructor's sorts and of the Sort enum: Linea is the second
// tab, KeyLinCod the second sort and ByLine is 2. Keep the three in step when a tab is added or
// moved.
WindowLayout BROWSEPRECIOS::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONSULTA LISTA DE PRECIOS",
        .controls = {
            vlm::list("PRE:ARTNOM",
                { { "Linea", "LIN:LINABR", "@s10", 10 }, { "Marca", "PRE:MARCA", "@s2", 3 },
                    { "Articulo", "ART:ARTNOM", "@s40", 40 }, { "Unidad", "UNI:UNDABR", "@s10", 10 },
                    { "Mnd", "MON:MONSIM", "@s3", 4 }, { "Precio", "PRE:PRECIO", WholeAmountPicture, 15 },
                    { "Imprime", "PRE:IMPRIME", "@s2", 4 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            button("Im&primir").named(Print).guardedBy("Imprimir"),
            button("Exportar").named(Export).guardedBy("Exportar"),
            sheet({ tab("Articulo", {}), tab("Linea", { button("Lineas").named(PickLine) }),
                      tab("Unidad", { button("Unidades").named(PickUnit) }),
                      tab("Moneda", { button("Monedas").named(PickCurrency) }) })
                .named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::sales
