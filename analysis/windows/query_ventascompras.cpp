/*
 * Serves two analyses of sales documents with one window. The DocumentAnalysisKind given to the
 * constructor supplies the window's name, rights and title, the report to print and the function
 * that collects its rows. The choices live in the window's own fields, filled by setUp and the
 * entries, and choice() packs them for print(). A further analysis needs another kind constant and
 * a collector, not another window.
 */
#include "analysis/windows/query_ventascompras.h"

#include "analysis/document_rows.h"
#include "analysis/windows/access_only_rights.h"
#include "dictionary/globals.h"
#include "dictionary/numbered_codes.h"
#include "dictionary/records/almacen.h"
#include "masters/contact_rules.h"

namespace vlm::analysis {

// The values go in field order: procedure, rights, title, report and collector. The first four are
// all plain text, so a swapped pair would compile unnoticed.
const DocumentAnalysisKind SalesAgainstPurchase { "QUERY_VENTASCOMPRAS", "Query_VentasCompras",
    "REPORTES DE VENTAS MENOS SU COMPRA", "REPVENTASCOMPRAS", collectPurchaseCostRows };
const DocumentAnalysisKind MarginProfit { "QUERY_UTILIDAD", "Query_Utilidad", "REPORTE DE UTILIDADES POR VENTAS",
    "REPUTILIDAD", collectMarginProfitRows };

// The kind is kept by reference and read again at each run, so it must outlive the window; the two
// constants above last for the whole program.
QUERY_VENTASCOMPRAS::QUERY_VENTASCOMPRAS(const DocumentAnalysisKind& kind)
    : QueryWindow(kind.procedure, layout(kind))
    , kind_(kind)
{
    setRights(kind.rights, accessOnlyRights());
    showRunProgress();
    useFile(ALM);
    useFile(DOC);
    useFile(CON);
    bindings().addLocal("Gd_Almacen", Gd_Almacen);
    bindings().addLocal("Gd_Documento", Gd_Documento);
    bindings().addLocal("Gd_Contacto", Gd_Contacto);
    bindings().addLocal("Gd_Fecha_Desde", Gd_Fecha_Desde);
    bindings().addLocal("Gd_Fecha_Hasta", Gd_Fecha_Hasta);
    bindings().addLocal("LD_ALMNOM", LD_ALMNOM);
    bindings().addLocal("LD_DOCNOM", LD_DOCNOM);
    bindings().addLocal("LD_CONNOM", LD_CONNOM);
    // Inside the class the plain name means the window's own copy, so the process-wide value of
    // the same name has to be written with vlm:: in front.
    handBack(Gd_Almacen, vlm::Gd_Almacen);
    handBack(Gd_Documento, vlm::Gd_Documento);
    handBack(Gd_Contacto, vlm::Gd_Contacto);
    handBack(Gd_Fecha_Desde, vlm::Gd_Fecha_Desde);
    handBack(Gd_Fecha_Hasta, vlm::Gd_Fecha_Hasta);
    handBack(Gd_Tipo_Transaccion, vlm::Gd_Tipo_Transaccion);
    handBack(Gd_Transaccion, vlm::Gd_Transaccion);
    // The three look-ups share one pattern: the button that opens the pick list, the file with its
    // key and code field, the entry and name controls, then the fields that take the code and the
    // name.
    lookUp(PickWarehouse,
        CodeEntry<Almacen, Long> { ALM, "Almace01", &Almacen::ALMCOD, "BROWSEALMACEN", WarehouseEntry, WarehouseName },
        Gd_Almacen, LD_ALMNOM, [](const Almacen& found) { return found.ALMNOM; });
    lookUp(PickDocument,
        CodeEntry<Document, String<2>> {
            DOC, "Docume01", &Document::DOCCOD, "BROWSEDOCUMENT", DocumentEntry, DocumentName },
        Gd_Documento, LD_DOCNOM, [](const Document& found) { return found.DOCNOM; });
    lookUp(PickClient,
        CodeEntry<Contacto, Long> { CON, "Contac01", &Contacto::CONCOD, "SELECTCONTACTO", ClientEntry, ClientName },
        Gd_Contacto, LD_CONNOM, [](const Contacto& found) { return String<60>(found.CONRAZ.view()); });
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// Every opening starts from the firm's own warehouse and sales transaction, all documents and clients,
// today; the contact pick list offers clients only.
void QUERY_VENTASCOMPRAS::setUp()
{
    // Set directly in the process-wide value, as the window keeps no copy of it and does not hand
    // it back.
    vlm::Gd_Tipo_Contacto = std::string(masters::KindClient);
    Gd_Almacen = Gd_CFG_Almacen;
    Gd_Documento = "";
    Gd_Contacto = 0;
    // Both ends start on the same date, so an untouched window covers a single day.
    Gd_Fecha_Desde = today();
    Gd_Fecha_Hasta = today();
    Gd_Tipo_Transaccion = "SALIDA";
    Gd_Transaccion = Gd_CFG_Venta;
}

DocumentChoice QUERY_VENTASCOMPRAS::choice() const
{
    // The order is that of DocumentChoice's fields; the progress is not among them and is added by
    // print().
    return { Gd_Almacen, Gd_Documento.str(), Gd_Contacto, Gd_Fecha_Desde, Gd_Fecha_Hasta, Gd_Tipo_Transaccion.str(),
        Gd_Transaccion };
}

void QUERY_VENTASCOMPRAS::print()
{
    if (!startRun())
        return;
    // One copy serves the whole run: the collector reads it and the report receives it with its
    // request, so both work from the same choices.
    DocumentChoice chosen = choice();
    chosen.progress = runProgress();
    File<Kardex> work;
    printFromWorkFiles(
        { &work },
        [&](WorkFileRun& run) {
            std::vector<Kardex> rows;
            // This call is where the two analyses part; the steps around it are the same for both.
            // A status that is not ok leaves before any row is written.
            if (Status collected = kind_.collect(chosen, rows); !collected)
                return collected;
            return writeWorkRows(run, work, rows);
        },
        kind_.report, { Request::None, chosen }, kind_.title);
}

WindowLayout QUERY_VENTASCOMPRAS::layout(const DocumentAnalysisKind& kind)
{
    // Built as a vector and not in one list, because dateRange supplies several controls that have
    // to go between the client's and the buttons.
    std::vector<ControlDecl> controls {
        prompt("ALMACEN :"),
        entry("Gd_Almacen", std::string(numberedPicture(Almacen_file))).named(WarehouseEntry),
        button("...").named(PickWarehouse),
        entry("LD_ALMNOM", "@S40").named(WarehouseName).asReadOnly(),
        prompt("DOCUMENTO :"),
        entry("Gd_Documento", "@S2").named(DocumentEntry),
        button("...").named(PickDocument),
        entry("LD_DOCNOM", "@S40").named(DocumentName).asReadOnly(),
        prompt("CLIENTE :"),
        button("...").named(PickClient),
        entry("Gd_Contacto", "@P####P").named(ClientEntry),
        entry("LD_CONNOM", "@S60").named(ClientName).asReadOnly(),
    };
    for (ControlDecl& date : dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To))
        controls.push_back(std::move(date));
    controls.push_back(button("IMPRIMIR").named(Print).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = kind.title, .controls = std::move(controls) };
}

} // namespace vlm::analysis
