/*
 * Three windows that write sales tables for use outside the program. Each builds a SalesSelection,
 * sets up a local Kardex work file under a WorkFileRun, and passes both with a host path to the
 * function that produces the table. QUERY_CUADRO_COMPRAS handles the writing and its messages
 * itself through writeToEnd, while the other two leave that to exportTable. Where a table has
 * month columns, the range is checked before the work file is touched.
 */
#include "sales/admin/windows/query_sales_tables.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/kardex_table.h"
#include "dictionary/numbered_codes.h"
#include "dictionary/records/transac.h"
#include "sales/admin/client_sales.h"
#include "sales/admin/last_sales.h"
#include "sales/admin/monthly_sales_cost.h"

namespace vlm::sales {

QUERY_CUADRO_COMPRAS::QUERY_CUADRO_COMPRAS()
    : SalesQueryWindow("QUERY_CUADRO_COMPRAS", layout())
{
    setRights("Query_Cuadro_Compras", "Access");
    useFile(catalogue);
    lookUpCodes({ PickWarehouse, WarehouseEntry, WarehouseName }, { PickDocument, DocumentEntry, DocumentName },
        { PickClient, ClientEntry, ClientName });
    whenPressed(Save, [this] { save(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void QUERY_CUADRO_COMPRAS::setUp()
{
    primeSalesDefaults();
}

// Months of two years would fall into one column: such a range, or one backwards, is refused before
// anything is written. The message that the table is there comes only once it is written (D15).
void QUERY_CUADRO_COMPRAS::save()
{
    // The range check has to follow startRun, so that it judges the dates as taken for this run.
    if (!startRun())
        return;
    if (!monthlyRangeAllowed(from, to)) {
        tell(SalesCostRangeCaption, SalesCostRangeRefused);
        control(To)->setFocus();
        return;
    }
    SalesSelection sales
        = monthlySelection(from, to, warehouse, document.str(), contact, transaction, movementKind.str());
    sales.progress = runProgress();
    // These live outside the lambda because two outcomes are kept apart. When writeToEnd gives
    // false, save() returns with no further message; when it gives true, a text in failure is
    // still a reason to stop, told with the window left open.
    std::string failure;
    std::string note;
    if (!writeToEnd(Caption, [&] {
            File<Kardex> work;
            // Declared after work, and so destroyed before it: the run never outlives the file it
            // points to.
            WorkFileRun run({ &work });
            failure = fillMonthlySalesCost(run, work, sales, hostPath(KardexTableShown), &note);
        }))
        return;
    if (!failure.empty()) {
        tell(Caption, failure);
        return;
    }
    // An empty note leaves the message as it is; a note "X" is added after " ||", giving the
    // written message followed by " ||X".
    tell(Caption, std::string(KardexTableWritten) + (note.empty() ? "" : " ||" + note));
    procedureReturn();
}

WindowLayout QUERY_CUADRO_COMPRAS::layout()
{
    std::vector<ControlDecl> controls;
    append(controls, warehouseControls({ PickWarehouse, WarehouseEntry, WarehouseName }));
    append(controls, documentControls({ PickDocument, DocumentEntry, DocumentName }));
    append(controls, contactControls("CLIENTE :", { PickClient, ClientEntry, ClientName }));
    append(controls, dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To));
    controls.push_back(button("GRABAR").named(Save).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = Caption, .controls = std::move(controls) };
}

QUERY_ULTIMAS_VENTAS::QUERY_ULTIMAS_VENTAS()
    : SalesQueryWindow("QUERY_ULTIMAS_VENTAS", layout())
{
    setRights("Query_Ultimas_Ventas", "Access");
    useFile(transactions);
    useFile(catalogue);
    // The transaction chosen here is kept apart from the inherited one. It has no handBack, so a
    // choice made in this window is not left for later windows.
    bindings().addLocal("LD_TRACOD", LD_TRACOD);
    bindings().addLocal("LD_TRANOM", LD_TRANOM);
    lookUpWarehouse({ PickWarehouse, WarehouseEntry, WarehouseName });
    lookUpContact({ PickClient, ClientEntry, ClientName });
    // The transaction list offers the sales transactions.
    lookUp(PickTransaction,
        CodeEntry<Transac, Long> { transactions, "Transa01", &Transac::TRACOD, "SELECTTRANSAC", TransactionEntry,
            TransactionName, [this] { Gd_Tipo_Transaccion = movementKind; } },
        LD_TRACOD, LD_TRANOM, [](const Transac& found) { return found.TRANOM; });
    whenPressed(Export, [this] {
        if (!startRun())
            return;
        // LD_TRACOD is passed and the inherited transaction is not. The document type and movement
        // kind are not passed either, and the window has no document entry.
        SalesSelection sales = lastSalesSelection(from, to, warehouse, contact, LD_TRACOD);
        sales.progress = runProgress();
        // The lambda captures the selection by reference from this handler, so the export must be
        // done before the handler returns. The text it gives back is its outcome, and note is
        // filled separately.
        exportTable(
            LastSalesShown,
            [&](std::string* note) {
                File<Kardex> work;
                WorkFileRun run({ &work });
                return exportLastSales(run, work, sales, hostPath(LastSalesShown), note);
            },
            "ARCHIVO CREADO");
    });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void QUERY_ULTIMAS_VENTAS::setUp()
{
    primeSalesDefaults();
    // primeSalesDefaults covers only the inherited parameters, so the window's own code is set
    // here. Starting from 0 means that pressing EXPORTAR at once takes every sales transaction.
    LD_TRACOD = 0;
}

WindowLayout QUERY_ULTIMAS_VENTAS::layout()
{
    std::vector<ControlDecl> controls;
    append(controls, warehouseControls({ PickWarehouse, WarehouseEntry, WarehouseName }));
    append(controls, contactControls("CLIENTE :", { PickClient, ClientEntry, ClientName }));
    append(controls,
        codeControls("TRANSACCION :", "LD_TRACOD", std::string(numberedPicture(Transac_file)), "LD_TRANOM", "@s40",
            PickTransaction, TransactionEntry, TransactionName));
    append(controls, dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To));
    controls.push_back(button("EXPORTAR").named(Export).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = Caption, .controls = std::move(controls) };
}

QUERY_VENTAS_CLIENTE::QUERY_VENTAS_CLIENTE()
    : LineListQuery("QUERY_VENTAS_CLIENTE", "Query_Ventas_Cliente", Caption, "EXPORTAR")
{
}

void QUERY_VENTAS_CLIENTE::run()
{
    // Checked before the selection is built and before exportTable is called, so a refused range
    // leaves an earlier exported table as it was.
    if (!oneYearRange())
        return;
    const SalesSelection sales = selection();
    exportTable(ClientSalesShown, [&](std::string* note) {
        File<Kardex> work;
        WorkFileRun run({ &work });
        return exportClientSales(run, work, sales, hostPath(ClientSalesShown), note);
    });
}

} // namespace vlm::sales
