/*
 * Looks up one guide by series and number and shows its header, its lines and their total.
 * search() turns the number typed in LD_NUMERO into a movement number and keeps it in shown_. Both
 * lists are ranged on shown_, so they follow it at the next refresh without being told anything
 * else. The total is added up apart from the lists, through a file handle used for nothing else
 * here.
 */
#include "warehouse/documents/windows/consultar_guias.h"

#include <QGuiApplication>
#include <QPushButton>

#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "shell/support/standard_warning.h"
#include "warehouse/documents/document_lookup.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/windows/stock_document_kind.h"

#include <cmath>

namespace vlm::warehouse {

CONSULTAR_GUIAS::CONSULTAR_GUIAS()
    : BrowseProcedure("CONSULTAR_GUIAS", layout())
{
    setRights("Consultar_Guias", "Access");
    useFile(art);
    useFile(cab);
    useFile(con);
    useFile(det);
    useFile(tra);
    useFile(uni);
    useFile(found_);
    useFile(summed_);
    bindings().addLocal("LD_NUMERO", LD_NUMERO);
    bindings().addLocal("LD_TOTAL", LD_TOTAL);
    // The test reads the header buffer when it is called, not when the window is built, so the
    // answer is that of the record held there at that moment.
    const std::function<bool()> annulled = [this] { return cab.rec.FLGANU == "SI"; };
    // CAB:FLGANU and CAB:CONCOD are not columns of this list, yet the colours read the first and
    // the contact lookup the second, so both are named in rulesRead.
    addList({ .list = Headers,
        .file = BrowseFile::of(cab),
        .lookups = {
            // The header keeps the contact code as a real number; the contact's is whole.
            BrowseLookup::of(con, "Contac01", [this] { con.rec.CONCOD = static_cast<Long>(std::trunc(cab.rec.CONCOD)); }),
            BrowseLookup::byFields(tra, "Transa01", { "TRACOD" }),
        },
        .sorts = { { .key = "CabMov01", .locator = LocatorKind::Step, .range = rangeOn(shown_) } },
        .colours = { { "CAB:DOCCOD", annulled }, { "CAB:SERIE", annulled }, { "CAB:NUMERO", annulled } },
        .rulesRead = FieldNames { "CAB:FLGANU", "CAB:CONCOD" },
        .rows = 3 });
    addList({ .list = Lines,
        .file = BrowseFile::of(det),
        .lookups = {
            BrowseLookup::byFields(art, "Articu06", { "ARTCOD" }),
            BrowseLookup::byFields(uni, "KeyUndCod", { "UNDCOD" }),
        },
        .sorts = { { .key = "DetMov01", .locator = LocatorKind::Step, .range = rangeOn(shown_) } },
        .colours = { { "ART:ARTNOM", [this] { return det.rec.EXONERADO == "SI"; } } },
        .rulesRead = FieldNames { "DET:EXONERADO" } });
    setCloseButton(Close);
    connect(control<QPushButton>(Search), &QPushButton::clicked, this, [this] { search(); });
}

WindowLayout CONSULTAR_GUIAS::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONSULTAR GUIA DE REMISION",
        .controls = {
            prompt("GUIA :"),
            entry("LD_NUMERO", "@p#######p").named(Number),
            button("BUSCAR").named(Search),
            button("SALIR").named(Close),
            list("CAB:NROMOV",
                { { "Fecha", "CAB:FECHA", "@d06b", 10 }, { "# Mov.", "CAB:NROMOV", "@p#######p", 8 },
                    { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
                    { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "Dc", "CAB:REFCOD", "@s2", 3 },
                    { "Ser", "CAB:REFSER", "@p###p", 4 }, { "Numero", "CAB:REFNUM", "@p#######p", 8 },
                    { "C  l  i  e  n  t  e", "CON:CONRAZ", "@s80", 30 }, { "Transaccion", "TRA:TRANOM", "@s40", 20 },
                    { "Imp", "CAB:IMPRESO", "@s2", 3 } })
                .named(Headers),
            list("DET:LINCOD",
                { { "Cod", "DET:ARTCOD", "@p####p", 5 }, { "A  r  t  i  c  u  l  o", "ART:ARTNOM", "@s40", 30 },
                    { "Cantidad", "DET:CANTID", WholeQuantityPicture, 16 }, { "Unidad", "UNI:UNDABR", "@s10", 6 },
                    { "Precio", "DET:PRECIO", linePricePicture(3), 10 },
                    { "Total", "DET:TOTAL", WholeAmountPicture, 15 } })
                .named(Lines),
            prompt("TOTAL :"),
            entry("LD_TOTAL", WholeAmountPicture).named(LinesTotal).asReadOnly(),
        } };
}

// The guides are looked for in the series they are written in now.
void CONSULTAR_GUIAS::setUp()
{
    // LD_SERIE is a copy: a change of the configured series while the window is open is not seen
    // until setUp() runs again.
    LD_SERIE = Gd_CFG_SerGR;
    LD_NUMERO = 0;
    LD_TOTAL = 0;
    shown_ = 0;
}

void CONSULTAR_GUIAS::search()
{
    // The sync comes before the lookup because LD_NUMERO is bound to an entry and is read just
    // below.
    syncWindow();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const FoundDocument found = firstDocument(found_, GuideCode, LD_SERIE, LD_NUMERO);
    if (found.nromov) {
        shown_ = found.nromov;
        // The sum starts again from zero for each guide found: lines of 10.50 and 4.50 give 15.00,
        // whatever the last guide came to.
        LD_TOTAL = 0;
        for (const StoredLine& line : linesOf(summed_, shown_))
            LD_TOTAL += line.line.TOTAL;
        // shown_ has to be set before this refresh, because both lists take their range from it.
        setForceRefresh(true);
        refresh();
        bindings().display(controls().number(LinesTotal));
    }
    // Qt stacks override cursors, so this one restore matches the one set above; it comes before
    // the warning so that the message is not shown under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    // A failed read ends the window, whereas a number that is merely not found has a good status
    // and leaves it open with no message.
    if (!found.status) {
        STANDARDWARNING(35, "CabMov", {}, found.status);
        procedureReturn();
    }
}

} // namespace vlm::warehouse
