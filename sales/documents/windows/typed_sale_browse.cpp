/*
 * Lists typed sales headers from LD_FECHA on and runs the actions on the highlighted one. A
 * derived class supplies the kind, the listed() test and, where it needs them, its own
 * annulGuard() and annul(). LD_FECHA is shared by the date entry and the list's bound, so
 * accepting a new date reads the list again. Printing and annulling both sync the window first,
 * act on cab.rec, then force a refresh so that the rows show what was stored.
 */
#include "sales/documents/windows/typed_sale_browse.h"

#include <QPushButton>

#include "dictionary/globals.h"
#include "sales/documents/boleta_header.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/stock_files.h"

namespace vlm::sales {

// The kind is kept by reference and read again when printing, so it must outlive the window; a
// static list does.
TypedSaleBrowse::TypedSaleBrowse(const TypedSaleList& kind)
    : BrowseProcedure(kind.procedure, layout(kind))
    , kind_(kind)
{
    setRights(kind.rightName, kind.rightList);
    useFile(cab);
    useFile(con);
    useFile(mon);
    useFile(tvt);
    useFile(tra);
    bindings().addLocal("LD_FECHA", LD_FECHA);
    ColumnColours annulledInRed;
    for (const char* column : { "CAB:DOCCOD", "CAB:SERIE", "CAB:NUMERO" })
        annulledInRed.emplace(column, [this] { return cab.rec.FLGANU == "SI"; });
    // The filter picks the headers, while the bound ends the reading: dates run downwards in this
    // key, so past the first header older than LD_FECHA there is nothing left to find. rulesRead
    // has to name the header fields used outside the columns, such as FLGANU for the red and
    // CONCOD for the contact lookup; a new rule that reads another field must add it there.
    addList({ .list = Headers,
        .file = BrowseFile::of(cab),
        .lookups = {
            BrowseLookup::byFields(tvt, "KeyCodVta", { "CODVTA" }),
            BrowseLookup::byFields(mon, "Moneda01", { "MONCOD" }),
            // The header keeps the contact code as a real number; the contact's is whole.
            BrowseLookup::of(con, "Contac01", [this] { con.rec.CONCOD = contactOf(cab.rec); }),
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
        .rulesRead = FieldNames { "CAB:FECHA", "CAB:TIPMOV", "CAB:DOCCOD", "CAB:TRACOD", "CAB:FLGANU", "CAB:CONCOD" },
        .insert = AddHeader,
        .change = ChangeHeader,
        .remove = DeleteHeader,
        .form = kind.form,
        .menu = { .insert = "&Agregar", .change = "&Cambiar", .remove = "&Eliminar" } });
    guard(controls().number(AddHeader), "Agregar");
    guard(controls().number(ChangeHeader), "Cambiar");
    guard(controls().number(DeleteHeader), "Eliminar");
    guard(controls().number(Annul), "Anular");
    setCloseButton(Close);
    // layout() drops the Print button under the same condition, so both tests must stay alike:
    // without it there is no button to guard or connect.
    if (kind.printProcedure) {
        guard(controls().number(Print), "Imprimir");
        connect(control<QPushButton>(Print), &QPushButton::clicked, this, [this] { print(); });
    }
    connect(control<QPushButton>(Annul), &QPushButton::clicked, this, [this] { annulHighlighted(); });
    // The signal carries a control's number, which is turned back into its name before comparing;
    // other entries leave the list as it is.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == FromDate) {
            setForceRefresh(true);
            refresh();
        }
    });
}

WindowLayout TypedSaleBrowse::layout(const TypedSaleList& kind)
{
    std::vector<ControlDecl> controls;
    for (ControlDecl& control : Stock::headerControls(kind.columns))
        if (control.name != Print || kind.printProcedure)
            controls.push_back(std::move(control));
    controls.push_back(button("An&ular").named(Annul));
    controls.push_back(button("Salir").named(Close));
    controls.push_back(button("Ayuda").named(Help));
    return { .kind = WindowKind::Child, .title = kind.title, .controls = std::move(controls) };
}

// The contact pick list of the form offers clients at first.
void TypedSaleBrowse::setUp()
{
    // The list opens on today's headers; older ones come in once the user sets an earlier date.
    LD_FECHA = today();
    Gd_Tipo_Contacto = "CLIENTE";
}

// The print marks the document: the list is read again after it.
void TypedSaleBrowse::print()
{
    if (browseList(0).page().empty())
        return;
    syncWindow();
    call(kind_.printProcedure, { Request::None, cab.rec });
    setForceRefresh(true);
    refresh();
}

// A header not marked "NO" (annulled, or none highlighted) is passed over without a word.
void TypedSaleBrowse::annulHighlighted()
{
    syncWindow();
    if (browseList(0).page().empty() || cab.rec.FLGANU != "NO")
        return;
    // Asked before the question, so the user does not confirm something that is then refused. If
    // the lines cannot be opened this early test is passed over, and the default annul() still
    // hands the guard to the action.
    if (const TypedRefusal guard = annulGuard()) {
        File<DetMov> lines;
        if (lines.open())
            if (auto refused = guard(cab.rec, lines)) {
                questionPresenter().tell({ warehouse::LockTitle, *refused });
                return;
            }
    }
    if (!questionPresenter().ask({ warehouse::AnnulTitle, warehouse::AnnulQuestion }))
        return;
    const warehouse::ActionResult result = annul(cab.rec.NROMOV, today());
    // An action can fail by a rule or by a file error: the refusal is told when there is one,
    // otherwise the status message.
    if (!result.done())
        questionPresenter().tell(
            { warehouse::LockTitle, result.refusal.empty() ? result.status.message : result.refusal });
    setForceRefresh(true);
    refresh();
}

} // namespace vlm::sales

namespace vlm::sales {

warehouse::ActionResult TypedSaleBrowse::annul(Long nromov, StdDate day)
{
    // Works through its own file handles, not the list's. A failed open skips the annulment and
    // leaves its status in the result, which annulHighlighted() tells the user.
    warehouse::StockFiles files;
    warehouse::ActionResult result;
    result.status = files.open();
    if (result.status)
        result = annulTypedHeader(files, nromov, day, annulGuard());
    files.close();
    return result;
}

} // namespace vlm::sales
