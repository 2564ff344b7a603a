#include "warehouse/documents/windows/stock_document_browse.h"

#include "dictionary/globals.h"
#include "warehouse/documents/stock_files.h"

#include <QPushButton>
#include <cmath>

namespace vlm::warehouse {

namespace {

DocumentListShape stockShape(const StockDocumentKind& kind)
{
    return { .title = kind.outflow ? "SALIDAS DEL ALMACEN" : "INGRESOS AL ALMACEN",
        .headerColumns = { { "# Mov.", "CAB:NROMOV", "@p#######p", 8 }, { "Fecha", "CAB:FECHA", "@d06b", 10 },
            { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
            { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "Transaccion", "TRA:TRANOM", "@s40", 20 },
            { "Razon Social", "CON:CONRAZ", "@s60", 25 }, { "M", "MON:MONSIM", "@s3", 3 },
            { "Total", "CAB:TOTAL", "@n10.2", 10 }, { "Imp", "CAB:IMPRESO", "@s2", 3 } } };
}

} // namespace

StockDocumentBrowse::StockDocumentBrowse(const StockDocumentKind& kind)
    : StockDocumentBrowse(kind, stockShape(kind))
{
    addDocumentLists({});
}

StockDocumentBrowse::StockDocumentBrowse(const StockDocumentKind& kind, DocumentListShape shape)
    : BrowseProcedure(kind.browseName(), layout(kind, shape))
    , kind_(kind)
    , printProcedure_(std::move(shape.printProcedure))
{
    setRights(std::string("Browse") + kind.rightsPlural,
        "Access|Agregar|Cambiar|Eliminar|Imprimir|Agrega Det|Cambia Det|Elimina Det");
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
}

void StockDocumentBrowse::addDocumentLists(std::vector<BrowseLookup> moreHeaderLookups, LineAnswer lineAnswer)
{
    std::vector<BrowseLookup> headerLookups {
        BrowseLookup::byFields(tra, "Transa01", { "TRACOD" }),
        // The header keeps the contact code as a real number; the contact's is whole.
        BrowseLookup::of(con, "Contac01", [this] { con.rec.CONCOD = static_cast<Long>(std::trunc(cab.rec.CONCOD)); }),
        BrowseLookup::byFields(mon, "Moneda01", { "MONCOD" }),
    };
    for (BrowseLookup& more : moreHeaderLookups)
        headerLookups.push_back(std::move(more));
    addList({ .list = Headers,
        .file = BrowseFile::of(cab),
        .lookups = std::move(headerLookups),
        // Read no further back than the first date asked for, however many years lie behind it.
        .sorts = { { .key = "KeyFecha_Descendente",
            .locator = LocatorKind::Incremental,
            .filter = [this] { return listed(); },
            .bound = [this] { return FieldValue { std::int64_t { LD_FECHA } }; },
            .scrollStops = true } },
        .sheet = Sheet,
        .insert = AddHeader,
        .change = ChangeHeader,
        .remove = DeleteHeader,
        .form = kind_.headerFormName(),
        .menu = { .insert = "&Agregar", .change = "&Cambiar", .remove = "&Eliminar" },
        .primeInsert = [this] { cab.rec.TIPMOV = kind_.direction; } });
    BrowseFile lines = BrowseFile::of(det);
    if (lineAnswer)
        lines.load = std::move(lineAnswer);
    addList({ .list = Lines,
        .file = std::move(lines),
        .lookups = {
            BrowseLookup::byFields(art, "Articu06", { "ARTCOD" }),
            BrowseLookup::byFields(uni, "KeyUndCod", { "UNDCOD" }),
        },
        .sorts = { { .key = "DetMov01", .range = rangeOn(cab.rec.NROMOV) } },
        .colours = { { "ART:ARTNOM", [this] { return det.rec.EXONERADO == "SI"; } } },
        .insert = AddLine,
        .change = ChangeLine,
        .remove = DeleteLine,
        .form = kind_.lineFormName(),
        .menu = { .insert = "&Agregar", .change = "&Cambiar", .remove = "&Eliminar" },
        .rows = 6 });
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
        if (controls().idOf(number) == FromDate) {
            setForceRefresh(true);
            refresh();
        }
    });
}

WindowLayout StockDocumentBrowse::layout(const StockDocumentKind& kind)
{
    return layout(kind, stockShape(kind));
}

WindowLayout StockDocumentBrowse::layout(const StockDocumentKind& kind, const DocumentListShape& shape)
{
    return { .kind = WindowKind::Child,
        .title = shape.title,
        .controls = {
            prompt("DESDE FECHA :"),
            entry("LD_FECHA", "@d06b").named(FromDate),
            sheet({ tab("Fecha Descendente", {}) }).named(Sheet),
            list("CAB:FECHA", shape.headerColumns).named(Headers),
            button("Agregar").named(AddHeader),
            button("Cambiar").named(ChangeHeader),
            button("Eliminar").named(DeleteHeader),
            button("Imprimir").named(Print),
            button("Salir").named(Close),
            button("Ayuda").named(Help),
            list("DET:ARTCOD",
                { { "Cod", "DET:ARTCOD", "@p####p", 5 },
                    { "D e s c r i p c i o n", "ART:ARTNOM", kind.outflow ? "@s50" : "@s40", 30 },
                    { "Cantidad", "DET:CANTID", "@n10.3", 10 }, { "Unidad", "UNI:UNDABR", "@s10", 6 },
                    { "Costo", "DET:PRECIO", kind.outflow ? "@n10.2" : "@n10.3", 10 },
                    { "Total", "DET:TOTAL", "@n10.2", 10 } })
                .named(Lines),
            entry("Gd_Total", "@n10.2").named(LinesTotal).asReadOnly(),
            button("Agregar").named(AddLine),
            button("Cambiar").named(ChangeLine),
            button("Eliminar").named(DeleteLine),
        } };
}

void StockDocumentBrowse::setUp()
{
    LD_FECHA = today();
    Gd_Tipo_Transaccion = kind_.direction;
    Gd_Tipo_Contacto = kind_.contactKind;
}

bool StockDocumentBrowse::listed() const
{
    return cab.rec.FECHA >= LD_FECHA && cab.rec.TIPMOV == kind_.direction && ownsDocument(cab.rec);
}

// Purchases have their own documents, and so do the stock-outs with windows of their own.
bool StockDocumentBrowse::ownsDocument(const CabMov& header) const
{
    return kind_.outflow ? !ownWindowsDocument(header.DOCCOD) : header.TRACOD != Gd_CFG_Compra;
}

// The total under the lines is read from the stored lines at every refresh, so that what a form or
// another station wrote shows in it.
void StockDocumentBrowse::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    Gd_Total = 0;
    if (!browseList(0).page().empty())
        for (const StoredLine& line : linesOf(summed_, cab.rec.NROMOV))
            Gd_Total += line.line.TOTAL;
    bindings().display(controls().number(LinesTotal));
}

void StockDocumentBrowse::print()
{
    syncWindow();
    call(printProcedure_, { Request::None, cab.rec });
    setForceRefresh(true);
    refresh();
}

} // namespace vlm::warehouse
