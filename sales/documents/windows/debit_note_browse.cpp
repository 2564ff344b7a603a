/*
 * Shows the debit notes of the configured sales transaction from a chosen date on, and prints or
 * annuls the highlighted one. The constructor ties the list to its files, filter, colours and
 * buttons; from then on the filter and the reading bound both follow LD_FECHA, so a new date calls
 * for a forced refresh. Printing and annulling both start from the list's own buffer, cab, brought
 * up to date by syncWindow, but annulling works on a separate copy of the record.
 */
#include "sales/documents/windows/debit_note_browse.h"

#include <QPushButton>

#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/debit_note.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/windows/stock_document_browse.h"

namespace vlm::sales {

BROWSEND::BROWSEND()
    : BrowseProcedure("BROWSEND", layout())
{
    // Each name after Access is tied to a button by a guard call below, so the spellings must
    // agree.
    setRights("BrowseND", "Access|Agregar|Cambiar|Eliminar|Imprimir|Anular");
    useFile(cab);
    useFile(con);
    useFile(mon);
    useFile(tvt);
    useFile(tra);
    bindings().addLocal("LD_FECHA", LD_FECHA);
    // Keyed by column, each with the same test. The test reads cab.rec when it is called, so it
    // judges the record then in the buffer, not the one present at construction.
    ColumnColours annulledInRed;
    for (const char* column : { "CAB:DOCCOD", "CAB:SERIE", "CAB:NUMERO" })
        annulledInRed.emplace(column, [this] { return cab.rec.FLGANU == "SI"; });
    // The bound and the filter work together on the descending date key: with LD_FECHA at 10
    // March, notes of 12 and 10 March can be listed, and reading ends on reaching 9 March. The
    // filter still has to sort out other documents and transactions within those dates. The names
    // in rulesRead are the header fields that the filter, the colours and the client lookup depend
    // on; a rule that reads another field needs it added there.
    addList({ .list = Notes,
        .file = BrowseFile::of(cab),
        .lookups = {
            // The header keeps the client's code as a real number; the client's is whole.
            BrowseLookup::of(con, "Contac01", [this] { con.rec.CONCOD = contactOf(cab.rec); }),
            BrowseLookup::byFields(mon, "Moneda01", { "MONCOD" }),
            BrowseLookup::byFields(tvt, "KeyCodVta", { "CODVTA" }),
            BrowseLookup::byFields(tra, "Transa01", { "TRACOD" }),
        },
        // Read no further back than the first date asked for, however many years lie behind it.
        .sorts = { { .key = "KeyFecha_Descendente",
            .locator = LocatorKind::Incremental,
            .filter = [this] { return listed(); },
            .bound = [this] { return FieldValue { std::int64_t { LD_FECHA } }; },
            .scrollStops = true } },
        .sheet = Sheet,
        .colours = std::move(annulledInRed),
        .rulesRead = FieldNames { "CAB:FECHA", "CAB:DOCCOD", "CAB:TRACOD", "CAB:FLGANU", "CAB:CONCOD" },
        .insert = AddNote,
        .change = ChangeNote,
        .remove = DeleteNote,
        .form = "UPDATECABND",
        .menu = { .insert = "&Agregar", .change = "&Cambiar", .remove = "&Eliminar" } });
    guard(controls().number(AddNote), "Agregar");
    guard(controls().number(ChangeNote), "Cambiar");
    guard(controls().number(DeleteNote), "Eliminar");
    guard(controls().number(Print), "Imprimir");
    guard(controls().number(Annul), "Anular");
    setCloseButton(Close);
    connect(control<QPushButton>(Print), &QPushButton::clicked, this, [this] { print(); });
    connect(control<QPushButton>(Annul), &QPushButton::clicked, this, [this] { annul(); });
    // Fires for any accepted entry, so the control is checked first. Only a new date changes which
    // notes qualify, and the list must then be read again.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == FromDate) {
            setForceRefresh(true);
            refresh();
        }
    });
}

WindowLayout BROWSEND::layout()
{
    return { .kind = WindowKind::Child,
        .title = "NOTAS DE DEBITO - TEXTO",
        .controls = {
            prompt("DESDE FECHA :"),
            entry("LD_FECHA", "@d06b").named(FromDate),
            sheet({ tab("Fecha Descendente", {}) }).named(Sheet),
            list("CAB:FECHA",
                { { "# Mov.", "CAB:NROMOV", "@p#######p", 8 }, { "Fecha", "CAB:FECHA", "@d06b", 10 },
                    { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
                    { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "FA", "CAB:REFCOD", "@s2", 3 },
                    { "Ser", "CAB:REFSER", "@p###p", 4 }, { "Numero", "CAB:REFNUM", "@p#######p", 8 },
                    { "Razon Social", "CON:CONRAZ", "@s60", 25 }, { "M", "MON:MONSIM", "@s3", 3 },
                    { "SubTotal", "CAB:SUBTOT", WholeAmountPicture, 15 }, { "IGV", "CAB:IGV", WholeAmountPicture, 15 },
                    { "Total", "CAB:TOTAL", WholeAmountPicture, 15 }, { "Imp", "CAB:IMPRESO", "@s2", 3 } })
                .named(Notes),
            button("Agregar").named(AddNote),
            button("Cambiar").named(ChangeNote),
            button("Eliminar").named(DeleteNote),
            button("Im&primir").named(Print),
            button("An&ular").named(Annul),
            button("Salir").named(Close),
            button("Ayuda").named(Help),
        } };
}

void BROWSEND::setUp()
{
    // Starting at today, the list first holds only notes dated today or later, until an earlier
    // date is typed.
    LD_FECHA = today();
    Gd_Tipo_Transaccion = "SALIDA";
    Gd_Tipo_Contacto = "CLIENTE";
}

// The sales transaction is the one configured now, as the list is read.
bool BROWSEND::listed() const
{
    return cab.rec.FECHA >= LD_FECHA && cab.rec.DOCCOD == DebitNoteCode && cab.rec.TRACOD == Gd_CFG_Venta;
}

// The print marks the note: the list is read again to show it.
void BROWSEND::print()
{
    // With no row there is no highlighted note to hand over, so nothing is called.
    if (browseList(0).page().empty())
        return;
    // Comes before the call so that cab.rec is the highlighted note when it is passed to the
    // print.
    syncWindow();
    call("PRINT_ND", { Request::None, cab.rec });
    setForceRefresh(true);
    refresh();
}

// The note is read again, under watch for another station's change, before the user is asked; the
// list is not read again after it: the row turns red at its next refresh.
void BROWSEND::annul()
{
    if (browseList(0).page().empty())
        return;
    syncWindow();
    // A buffer of its own, so that reading and changing the note does not disturb the record the
    // list is standing on. Only the movement number is carried over, as the key for the read.
    File<CabMov> note;
    ledger::LedgerFiles accounts;
    warehouse::ActionResult result;
    note.rec.NROMOV = cab.rec.NROMOV;
    if (result.status = note.open(); result.status)
        result.status = note.get("CabMov01");
    // Whatever FLGANU holds other than "NO" ends here without a message, so a note already
    // annulled is neither asked about nor annulled twice.
    if (result.status && note.rec.FLGANU != "NO")
        return;
    if (result.status) {
        if (!questionPresenter().ask({ warehouse::AnnulTitle, warehouse::AnnulQuestion }))
            return;
        // The ledger is opened only after a yes. If that fails, annulDebitNote is not called and
        // the failure is told below.
        if (result.status = accounts.open(); result.status)
            result = annulDebitNote(note, accounts, today());
    }
    // Failures to open or read arrive here too, without the question having been asked. A
    // refusal's own text is preferred; the status message serves when there is none.
    if (!result.done())
        questionPresenter().tell(
            { warehouse::LockTitle, result.refusal.empty() ? result.status.message : result.refusal });
}

} // namespace vlm::sales
