/*
 * Gives the line reports one common window: parameter entries, an editable list of lines, and a
 * button whose work the derived class supplies in run(). The constructor wires files, pick lists
 * and buttons, and setUp fills in the defaults. The button calls startRun first and run() only if
 * that succeeds; run() then draws its values from selection(), after oneYearRange() where the
 * report has month columns.
 */
#include "sales/admin/windows/line_list_query.h"

#include "dictionary/globals.h"
#include "sales/admin/line_list.h"
#include "sales/admin/monthly_sales.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::sales {

LineListQuery::LineListQuery(std::string name, const char* rights, QString title, QString runText)
    : SalesQueryWindow(std::move(name), layout(std::move(title), std::move(runText)))
{
    setRights(rights, "Access");
    useFile(listed);
    useFile(lines);
    lookUpCodes({ PickWarehouse, WarehouseEntry, WarehouseName }, { PickDocument, DocumentEntry, DocumentName },
        { PickClient, ClientEntry, ClientName });
    // A listed row carries the line's code; the name beside it is looked up in the lines file by
    // LINCOD. The rows are added, changed and removed through the UPDATEREPALM01 form.
    addList({ .list = List,
        .file = BrowseFile::of(listed),
        .lookups = { BrowseLookup::byFields(lines, "Linea01", { "LINCOD" }) },
        .sorts = { { .key = "KeyLinCod", .locator = LocatorKind::Step } },
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .form = "UPDATEREPALM01",
        .rows = 6 });
    whenPressed(DeleteAll, [this] { emptyList(); });
    whenPressed(Run, [this] {
        if (startRun())
            run();
    });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// Each window of the line reports opens on the firm's warehouse, its sales to clients and the current
// month; the list shows the lines as the last of them left it.
void LineListQuery::setUp()
{
    primeSalesDefaults();
}

SalesSelection LineListQuery::selection()
{
    // The parameters are gathered at the moment of the call, so a run must ask for them after
    // startRun and not keep a selection from an earlier one. The progress is attached here, which
    // spares each run() from doing it.
    SalesSelection chosen
        = monthlySelection(from, to, warehouse, document.str(), contact, transaction, movementKind.str());
    chosen.progress = runProgress();
    return chosen;
}

bool LineListQuery::oneYearRange()
{
    // A range from 1 December to 31 January is refused, and so is one that ends before it starts.
    // A caller must return on false, as the user has already been told.
    if (monthlyRangeAllowed(from, to))
        return true;
    tell(MonthlyRangeCaption, MonthlyRangeRefused);
    control(To)->setFocus();
    return false;
}

void LineListQuery::emptyList()
{
    if (!questionPresenter().ask({ EmptyLineListCaption, EmptyLineListQuestion }))
        return;
    // A failure is told but does not return: the list is read again either way, so the rows on
    // screen match what the file holds after a partial or failed emptying.
    if (Status emptied = emptyLineList(); !emptied)
        tell(EmptyLineListCaption, emptied.message);
    setForceRefresh(true);
    refresh();
}

// Static because it runs while the base class is being constructed, before this object's own
// members exist.
WindowLayout LineListQuery::layout(QString title, QString runText)
{
    std::vector<ControlDecl> controls;
    append(controls, warehouseControls({ PickWarehouse, WarehouseEntry, WarehouseName }));
    append(controls, documentControls({ PickDocument, DocumentEntry, DocumentName }));
    append(controls, contactControls("CLIENTE :", { PickClient, ClientEntry, ClientName }));
    controls.push_back(prompt("LINEAS :"));
    controls.push_back(
        list("RA1:LINCOD", { { "Codigo", "RA1:LINCOD", "@s3", 6 }, { "Linea", "LIN:LINNOM", "@s40", 40 } })
            .named(List));
    controls.push_back(button("&Agregar").named(Insert));
    controls.push_back(button("&Cambiar").named(Change));
    controls.push_back(button("&Eliminar").named(Delete));
    controls.push_back(button("Eliminar &Todo").named(DeleteAll));
    append(controls, dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To));
    controls.push_back(button(std::move(runText)).named(Run).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = std::move(title), .controls = std::move(controls) };
}

} // namespace vlm::sales
