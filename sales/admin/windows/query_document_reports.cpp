#include "sales/admin/windows/query_document_reports.h"

#include "dictionary/globals.h"
#include "masters/contact_rules.h"
#include "sales/admin/credit_note_rows.h"
#include "sales/admin/reports/sales_kardex_report.h"
#include "sales/admin/sales_report_rows.h"
#include "sales/admin/sales_selection.h"
#include "warehouse/queries/movement_report_call.h"

namespace vlm::sales {

namespace {

// Both windows open on the firm's warehouse and sales transaction, clients, every line, article and
// unit, today, by line.
void primeDocumentReport(warehouse::MovementQueryWindow& window)
{
    window.warehouse = Gd_CFG_Almacen;
    window.transaction = Gd_CFG_Venta;
    window.contactKind = std::string(masters::KindClient);
    window.contact = 0;
    window.line = "";
    window.article = 0;
    window.unit = 0;
    window.from = today();
    window.to = today();
    window.reportType = warehouse::MovementQueryWindow::Detailed;
}

// The lines a run keeps, by the window's line, article and unit.
void narrowLines(const warehouse::MovementQueryWindow& window, SalesSelection& selection)
{
    selection.line = window.line.str();
    selection.article = window.article;
    selection.unit = window.unit;
}

} // namespace

QUERY_VENTAS::QUERY_VENTAS()
    : MovementQueryWindow("QUERY_VENTAS", "Query_Ventas", Caption)
{
}

void QUERY_VENTAS::setUp()
{
    primeDocumentReport(*this);
    movementKind = "SALIDA";
    document = "";
}

// Only boletas and facturas are reported, whatever document type is chosen: another type gives an
// empty report.
void QUERY_VENTAS::print()
{
    SalesSelection sales;
    sales.from = from;
    sales.to = to;
    sales.movementKind = movementKind.str();
    sales.transaction = transaction;
    sales.warehouse = warehouse;
    sales.document = document.str();
    sales.contact = contact;
    narrowLines(*this, sales);
    sales.progress = runProgress();
    File<Kardex> work;
    printFromWorkFiles(
        { &work }, [&](WorkFileRun& run) { return fillSalesReportWorkFile(run, work, sales, detailed()); },
        detailed() ? "REPALMACEN_DETALLADO" : "REPALMACEN_RESUMIDO",
        { Request::None, warehouse::MovementReportCall { SalePriceMode, movementKind.str(), warehouse, from, to } },
        Caption);
}

QUERY_NC::QUERY_NC()
    : MovementQueryWindow("QUERY_NC", "Query_NC", Caption)
{
}

// The movement kind stays as the last window left it: here it only chooses what the transaction list
// offers. The document type shows "NC" but the notes are taken whatever it holds.
void QUERY_NC::setUp()
{
    primeDocumentReport(*this);
    movementKind = Gd_Tipo_Transaccion;
    document = "NC";
}

void QUERY_NC::print()
{
    SalesSelection notes = creditNoteSelection(from, to, warehouse, transaction, contact);
    narrowLines(*this, notes);
    notes.progress = runProgress();
    File<Kardex> work;
    printFromWorkFiles(
        { &work }, [&](WorkFileRun& run) { return fillCreditNoteWorkFile(run, work, notes, detailed()); },
        detailed() ? "REPNC_DET" : "REPNC_RES", { Request::None, SalesReportRange { from, to } }, Caption);
}

} // namespace vlm::sales
