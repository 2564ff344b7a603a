/*
 * Finds one issued sales document by series and number and shows its header and its lines in two
 * lists, with the lines' total. One class serves boletas and facturas, and a ConsultKind supplies
 * the title, type code, right and starting series. The parts meet in found_: search sets it to the
 * movement number or 0, both lists are ranged on it and refreshWindow adds up its lines. setUp
 * must run before a search, as it sets the sales transaction that the lookup is given.
 */
#include "sales/documents/windows/consult_sale.h"

#include <QPushButton>

#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "sales/documents/issued_lookup.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/windows/stock_document_kind.h"

#include <cmath>

namespace vlm::sales {

namespace {

// The series is given as a captureless lambda instead of a value because the constant is built at
// compile time, while the configured series is known only at run time.
constexpr ConsultKind ConsultBoletas { "CONSULTAR_BOLETAS", "CONSULTAR BOLETA DE VENTA", "BOLETA :", "BV",
    "Consultar_Boletas", [] { return Gd_CFG_SerBV; } };
constexpr ConsultKind ConsultFacturas { "CONSULTAR_FACTURAS", "CONSULTAR FACTURA", "FACTURA :", "FA",
    "Consultar_Facturas", [] { return Gd_CFG_SerFA; } };

} // namespace

// layout takes the kind as an argument because kind_ is not yet set while the arguments for the
// base class are worked out.
ConsultSaleDocument::ConsultSaleDocument(const ConsultKind& kind)
    : BrowseProcedure(kind.procedure, layout(kind))
    , kind_(kind)
{
    setRights(kind.rightName, "Access");
    useFile(art);
    useFile(cab);
    useFile(con);
    useFile(det);
    useFile(mon);
    useFile(tvt);
    useFile(uni);
    // finder_ serves the search and summed_ the total, so those reads do not move cab and det,
    // which the lists stand on.
    useFile(finder_);
    useFile(summed_);
    // The layout's entries refer to these variables by text, so each name bound here must match
    // the spelling used there.
    bindings().addLocal("LD_SERIE", LD_SERIE);
    bindings().addLocal("LD_NUMERO", LD_NUMERO);
    bindings().addLocal("LD_TOTAL", LD_TOTAL);
    // The range on found_ narrows this list to the movement searched for. FLGANU and CONCOD are
    // not columns, yet the colour rules and the contact lookup read them, which is why rulesRead
    // names them.
    addList({ .list = Headers,
        .file = BrowseFile::of(cab),
        .lookups = {
            BrowseLookup::byFields(mon, "Moneda01", { "MONCOD" }),
            BrowseLookup::byFields(tvt, "KeyCodVta", { "CODVTA" }),
            // The header keeps the contact code as a real number; the contact's is whole.
            BrowseLookup::of(con, "Contac01", [this] { con.rec.CONCOD = static_cast<Long>(std::trunc(cab.rec.CONCOD)); }),
        },
        .sorts = { { .key = "CabMov01", .locator = LocatorKind::Step, .range = rangeOn(found_) } },
        .colours = {
            { "CAB:DOCCOD", [this] { return cab.rec.FLGANU == "SI"; } },
            { "CAB:SERIE", [this] { return cab.rec.FLGANU == "SI"; } },
            { "CAB:NUMERO", [this] { return cab.rec.FLGANU == "SI"; } },
        },
        .rulesRead = FieldNames { "CAB:FLGANU", "CAB:CONCOD" },
        .rows = 3 });
    // Ranged on the same found_, so the lines follow the document found without depending on the
    // row highlighted above. EXONERADO has no column either, but the colour of the article name
    // depends on it.
    addList({ .list = Lines,
        .file = BrowseFile::of(det),
        .lookups = {
            BrowseLookup::byFields(uni, "KeyUndCod", { "UNDCOD" }),
            BrowseLookup::byFields(art, "Articu06", { "ARTCOD" }),
        },
        .sorts = { { .key = "DetMov01", .locator = LocatorKind::Step, .range = rangeOn(found_) } },
        .colours = { { "ART:ARTNOM", [this] { return det.rec.EXONERADO == "SI"; } } },
        .rulesRead = FieldNames { "DET:EXONERADO" },
        .rows = 8 });
    setCloseButton(Close);
    connect(control<QPushButton>(Search), &QPushButton::clicked, this, [this] { search(); });
}

WindowLayout ConsultSaleDocument::layout(const ConsultKind& kind)
{
    return { .kind = WindowKind::Child,
        .title = kind.title,
        .controls = {
            prompt("SERIE :"),
            entry("LD_SERIE", "@p###p").named(Serie),
            prompt(kind.prompt),
            entry("LD_NUMERO", "@p#######p").named(Number),
            button("BUSCAR").named(Search).asDefault(),
            button("SALIR").named(Close),
            list("CAB:NROMOV",
                { { "Fecha", "CAB:FECHA", "@d06b", 10 }, { "# Mov.", "CAB:NROMOV", "@p#######p", 8 },
                    { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
                    { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "C  l  i  e  n  t  e", "CON:CONRAZ", "@s80", 30 },
                    { "Condicion", "TVT:DESVTA", "@s40", 15 }, { "M", "MON:MONSIM", "@s3", 3 },
                    { "SubTotal", "CAB:SUBTOT", WholeAmountPicture, 15 }, { "IGV", "CAB:IGV", WholeAmountPicture, 15 },
                    { "Total", "CAB:TOTAL", WholeAmountPicture, 15 }, { "Imp", "CAB:IMPRESO", "@s2", 3 } })
                .named(Headers),
            list("DET:LINCOD",
                { { "Cod", "DET:ARTCOD", "@p####p", 5 }, { "A  r  t  i  c  u  l  o", "ART:ARTNOM", "@s40", 30 },
                    { "Cantidad", "DET:CANTID", WholeQuantityPicture, 16 }, { "Unidad", "UNI:UNDABR", "@s10", 6 },
                    { "Precio", "DET:PRECIO", warehouse::linePricePicture(3), 10 },
                    { "Total", "DET:TOTAL", WholeAmountPicture, 15 } })
                .named(Lines),
            prompt("TOTAL :"),
            entry("LD_TOTAL", WholeAmountPicture).named(LinesTotal).asReadOnly(),
        } };
}

void ConsultSaleDocument::setUp()
{
    venta_ = Gd_CFG_Venta;
    // Only a starting value: the user may type another series over it, while venta_ has no entry
    // in the window.
    LD_SERIE = kind_.configuredSerie();
}

void ConsultSaleDocument::refreshWindow()
{
    // Starts from zero at each refresh, or repeated refreshes would add the same lines again.
    // Lines of 10 and 15.50 give 25.50, and with nothing found the total stays 0.
    LD_TOTAL = 0;
    if (found_ != 0)
        for (const warehouse::StoredLine& line : warehouse::linesOf(summed_, found_))
            LD_TOTAL += line.line.TOTAL;
    // Comes last so that the base class refreshes the window with the total already worked out.
    BrowseProcedure::refreshWindow();
}

// The document asked for replaces the one shown; a number not found leaves nothing shown, so that an
// earlier document is never taken for the one asked.
void ConsultSaleDocument::search()
{
    // Runs ahead of the lookup, which reads the two variables that the entries edit.
    syncWindow();
    const std::optional<Long> found = findIssued(finder_, venta_, kind_.doccod, LD_SERIE, LD_NUMERO);
    // A failed search becomes 0, the value refreshWindow takes as having no lines to add.
    found_ = found.value_or(0);
    // The refresh comes before the message, so the earlier document is already gone from the lists
    // when the user reads that the number does not exist.
    setForceRefresh(true);
    refresh();
    if (!found)
        questionPresenter().tell({ NotFoundTitle,
            std::string("NO EXISTE ") + kind_.prompt + " " + std::to_string(LD_SERIE) + "-" + std::to_string(LD_NUMERO)
                + " ||" });
}

// This window and the next add no behaviour of their own; the kind they pass makes the whole
// difference between them.
CONSULTAR_BOLETAS::CONSULTAR_BOLETAS()
    : ConsultSaleDocument(ConsultBoletas)
{
}

CONSULTAR_FACTURAS::CONSULTAR_FACTURAS()
    : ConsultSaleDocument(ConsultFacturas)
{
}

} // namespace vlm::sales
