/*
 * Runs a window of stock documents: headers from a date on, and under them the lines of the
 * highlighted one. The lines are ranged on the movement number in the header buffer, so moving in
 * the upper list decides what the lower one reads. Every refresh adds up the stored lines through
 * a separate handle, and printing and annulling both end in a forced refresh. A derived window
 * varies this through the HeaderList it passes, the listed() test and the action it gives to
 * annulHighlighted().
 */
#include "warehouse/documents/windows/stock_document_browse.h"

#include <QPushButton>

#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/stock_files.h"

#include <cmath>

namespace vlm::warehouse {

StockDocumentBrowse::StockDocumentBrowse(const StockDocumentKind& kind)
    : StockDocumentBrowse(
        kind, { layout(kind), "Access|Agregar|Cambiar|Eliminar|Imprimir|Agrega Det|Cambia Det|Elimina Det" })
{
}

// Only the layout is moved out for the base class; the other members of headers are still whole
// and are used below.
StockDocumentBrowse::StockDocumentBrowse(const StockDocumentKind& kind, HeaderList headers)
    : BrowseProcedure(kind.browseName(), std::move(headers.layout))
    , kind_(kind)
{
    setRights(kind.browseRight, headers.rightList);
    useFile(alm);
    useFile(art);
    useFile(cab);
    useFile(con);
    useFile(det);
    useFile(kre);
    useFile(mon);
    useFile(tra);
    useFile(uni);
    useFile(summed_);
    bindings().addLocal("LD_FECHA", LD_FECHA);
    bindings().addLocal("Gd_Total", Gd_Total);
    bindings().addLocal("Gd_Piezas", Gd_Piezas);
    std::vector<BrowseLookup> joins {
        BrowseLookup::byFields(tra, "Transa01", { "TRACOD" }),
        // The header keeps the contact code as a real number; the contact's is whole.
        BrowseLookup::of(con, "Contac01", [this] { con.rec.CONCOD = static_cast<Long>(std::trunc(cab.rec.CONCOD)); }),
        BrowseLookup::byFields(mon, "Moneda01", { "MONCOD" }),
    };
    // The sales and purchase condition files are opened and joined only for a window that asks for
    // them.
    if (headers.joinsConditions) {
        useFile(tvt);
        joins.push_back(BrowseLookup::byFields(tvt, "KeyCodVta", { "CODVTA" }));
    }
    if (headers.joinsPurchaseConditions) {
        useFile(tco);
        joins.push_back(BrowseLookup::byFields(tco, "KeyCodCom", { "CODCOM" }));
    }
    printProcedure_ = std::move(headers.printProcedure);
    // The lines are read straight from the file unless the window brings its own way of loading
    // them, which then replaces the standard one.
    BrowseFile lines = BrowseFile::of(det);
    if (headers.lineAnswer)
        lines.load = std::move(headers.lineAnswer);
    ColumnColours annulledInRed;
    for (const std::string& column : headers.redWhenAnnulled)
        annulledInRed.emplace(column, [this] { return cab.rec.FLGANU == "SI"; });
    // The filter calls listed() when a record is tested, after construction, so a derived class's
    // override is the one that runs. The bound also reads LD_FECHA at that time, which lets a new
    // date work without building the list again.
    addList({ .list = Headers,
        .file = BrowseFile::of(cab),
        .lookups = std::move(joins),
        // Read no further back than the first date asked for, however many years lie behind it.
        .sorts = { { .key = "KeyFecha_Descendente",
            .locator = LocatorKind::Incremental,
            .filter = [this] { return listed(); },
            .bound = [this] { return FieldValue { std::int64_t { LD_FECHA } }; },
            .scrollStops = true } },
        .sheet = Sheet,
        .colours = std::move(annulledInRed),
        .rulesRead = FieldNames { "CAB:FECHA", "CAB:TIPMOV", "CAB:DOCCOD", "CAB:TRACOD", "CAB:FLGANU", "CAB:CONCOD" },
        .insert = AddHeader,
        .change = ChangeHeader,
        .remove = DeleteHeader,
        .form = kind.headerFormName(),
        .menu = { .insert = "&Agregar", .change = "&Cambiar", .remove = "&Eliminar" },
        .primeInsert = [this] { cab.rec.TIPMOV = kind_.direction; },
        .holdsToolbar = true });
    // The range is tied to the header buffer's own field, so the lines change with the highlighted
    // header.
    addList({ .list = Lines,
        .file = std::move(lines),
        .lookups = {
            BrowseLookup::byFields(art, "Articu06", { "ARTCOD" }),
            BrowseLookup::byFields(uni, "KeyUndCod", { "UNDCOD" }),
        },
        .sorts = { { .key = "DetMov01", .range = rangeOn(cab.rec.NROMOV) } },
        .colours = { { "ART:ARTNOM", [this] { return det.rec.EXONERADO == "SI"; } } },
        .rulesRead = FieldNames { "DET:EXONERADO" },
        .insert = AddLine,
        .change = ChangeLine,
        .remove = DeleteLine,
        .form = kind.lineFormName(),
        .menu = { .insert = "&Agregar", .change = "&Cambiar", .remove = "&Eliminar" },
        .rows = 6 });
    // Each button is tied to a name that also stands in the right list given to setRights(); a
    // name changed in one place must be changed in the other.
    guard(controls().number(AddHeader), "Agregar");
    guard(controls().number(ChangeHeader), "Cambiar");
    guard(controls().number(DeleteHeader), "Eliminar");
    guard(controls().number(Print), "Imprimir");
    guard(controls().number(AddLine), "Agrega Det");
    guard(controls().number(ChangeLine), "Cambia Det");
    guard(controls().number(DeleteLine), "Elimina Det");
    setCloseButton(Close);
    connect(control<QPushButton>(Print), &QPushButton::clicked, this, [this] { print(); });
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        // Other entries are accepted without a reread; only a new first date changes which headers
        // belong in the list.
        if (controls().idOf(number) == FromDate) {
            setForceRefresh(true);
            refresh();
        }
    });
}

WindowLayout StockDocumentBrowse::layout(const StockDocumentKind& kind)
{
    std::vector<ControlDecl> controls = headerControls({ { "# Mov.", "CAB:NROMOV", "@p#######p", 8 },
        { "Fecha", "CAB:FECHA", "@d06b", 10 }, { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
        { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "Transaccion", "TRA:TRANOM", "@s40", 20 },
        { "Razon Social", "CON:CONRAZ", "@s60", 25 }, { "M", "MON:MONSIM", "@s3", 3 },
        { "Total", "CAB:TOTAL", WholeAmountPicture, 15 }, { "Imp", "CAB:IMPRESO", "@s2", 3 } });
    controls.push_back(button("Salir").named(Close));
    controls.push_back(button("Ayuda").named(Help));
    // The cost as its line form types it, in thousandths, on both kinds of document.
    for (ControlDecl& line : lineControls("Costo", kind.outflow ? "@s50" : "@s40", linePricePicture(3)))
        controls.push_back(std::move(line));
    return { .kind = WindowKind::Child,
        .title = kind.outflow ? "SALIDAS DEL ALMACEN" : "INGRESOS AL ALMACEN",
        .controls = std::move(controls) };
}

// The constructor finds these controls by name, so a window with its own layout starts from this
// set and adds to it.
std::vector<ControlDecl> StockDocumentBrowse::headerControls(std::vector<ListColumn> columns)
{
    return {
        prompt("DESDE FECHA :"),
        entry("LD_FECHA", "@d06b").named(FromDate),
        sheet({ tab("Fecha Descendente", {}) }).named(Sheet),
        list("CAB:FECHA", std::move(columns)).named(Headers),
        button("Agregar").named(AddHeader),
        button("Cambiar").named(ChangeHeader),
        button("Eliminar").named(DeleteHeader),
        button("Im&primir").named(Print),
    };
}

// The title and pictures vary by window, but the control names do not: the constructor and
// refreshWindow() depend on them.
std::vector<ControlDecl> StockDocumentBrowse::lineControls(
    const char* priceTitle, const char* namePicture, const char* pricePicture)
{
    return {
        list("DET:ARTCOD",
            { { "Cod", "DET:ARTCOD", "@p####p", 5 }, { "D e s c r i p c i o n", "ART:ARTNOM", namePicture, 40 },
                { "Cantidad", "DET:CANTID", WholeQuantityPicture, 16 }, { "Unidad", "UNI:UNDABR", "@s10", 6 },
                { priceTitle, "DET:PRECIO", pricePicture, 10 }, { "Total", "DET:TOTAL", WholeAmountPicture, 15 } })
            .named(Lines),
        prompt("TOTAL :"),
        entry("Gd_Total", WholeAmountPicture).named(LinesTotal).asReadOnly(),
        button("Agregar").named(AddLine),
        button("Cambiar").named(ChangeLine),
        button("Eliminar").named(DeleteLine),
    };
}

void StockDocumentBrowse::setUp()
{
    LD_FECHA = today();
    // The transaction pick list reads this global in its own setUp(), so it has to be set before
    // that list is called.
    Gd_Tipo_Transaccion = kind_.direction;
    Gd_Tipo_Contacto = kind_.contactKind;
}

bool StockDocumentBrowse::listed() const
{
    return listedFrom(kind_, cab.rec, LD_FECHA);
}

// The total under the lines is read from the stored lines at every refresh, so that what a form or
// another station wrote shows in it.
void StockDocumentBrowse::refreshWindow()
{
    // The base refresh goes first, because the page and the header buffer are read right after it.
    BrowseProcedure::refreshWindow();
    Gd_Total = 0;
    Gd_Piezas = 0;
    // With no header listed, the buffer stands for no row on screen, so both figures stay at zero.
    if (!browseList(0).page().empty())
        for (const StoredLine& line : linesOf(summed_, cab.rec.NROMOV)) {
            Gd_Total += line.line.TOTAL;
            // This counts lines, not quantities: two lines of 5 and 12 units give 2.
            ++Gd_Piezas;
        }
    bindings().display(controls().number(LinesTotal));
    // LinesCount is optional in a layout; a control number of zero means there is nothing to
    // display.
    if (const int count = controls().numberOfName(LinesCount))
        bindings().display(count);
}

// The print marks the document and may rewrite its totals: both lists are read again after it.
void StockDocumentBrowse::print()
{
    if (browseList(0).page().empty())
        return;
    syncWindow();
    // The highlighted header travels in the request, with no insert, change or delete asked for.
    call(printProcedure_, { Request::None, cab.rec });
    setForceRefresh(true);
    refresh();
}

void StockDocumentBrowse::annulHighlighted(const std::function<ActionResult(Long)>& action)
{
    syncWindow();
    // Only a flag of exactly NO goes on; an annulled document, or one with any other value, is
    // left alone without a message.
    if (browseList(0).page().empty() || cab.rec.FLGANU != "NO")
        return;
    if (!questionPresenter().ask({ AnnulTitle, AnnulQuestion }))
        return;
    const ActionResult result = action(cab.rec.NROMOV);
    // A refusal by the rules is shown before a file error; the status message serves only when the
    // refusal is empty.
    if (!result.done())
        questionPresenter().tell({ LockTitle, result.refusal.empty() ? result.status.message : result.refusal });
    // The lists are read again even after a failure, so the screen shows what is stored now.
    setForceRefresh(true);
    refresh();
}

} // namespace vlm::warehouse
