#include "warehouse/queries/windows/query_almacen.h"

#include "dictionary/globals.h"
#include "dictionary/records/kardex.h"
#include "warehouse/queries/movement_report_call.h"

namespace vlm::warehouse {

const MovementQueryKind WarehouseMovements { "QUERY_ALMACEN", "Query_Almacen", "REPORTES DE ALMACEN", "INGRESO",
    "PROVEEDOR", MovementPricing::DocumentPrice };
const MovementQueryKind LastPurchaseMovements { "QUERY_ULTIMACOMPRA", "Query_UltimaCompra",
    "REPORTE DE SALIDAS CON ULTIMO PRECIO DE COMPRA", "SALIDA", "CLIENTE", MovementPricing::LastPurchase };

namespace {

constexpr Long CostMode = 0;
constexpr Long PurchasePriceMode = 1;
constexpr Long LastPurchaseMode = 3;

void appendControls(std::vector<ControlDecl>& controls, std::vector<ControlDecl> more)
{
    for (ControlDecl& control : more)
        controls.push_back(std::move(control));
}

} // namespace

QUERY_ALMACEN::QUERY_ALMACEN(const MovementQueryKind& kind)
    : QueryWindow(kind.procedure, layout(kind.title))
    , kind_(kind)
{
    setRights(kind.rightName, "Access");
    showRunProgress();
    useFile(warehouses);
    useFile(transactions);
    useFile(documents);
    useFile(contacts);
    useFile(lines);
    useFile(articles);
    useFile(units);
    bindParameters();
    lookUpCodes();
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void QUERY_ALMACEN::bindParameters()
{
    bindings().addLocal("Gd_Almacen", warehouse);
    bindings().addLocal("Gd_Tipo_Transaccion", direction);
    bindings().addLocal("Gd_Transaccion", transaction);
    bindings().addLocal("Gd_Documento", document);
    bindings().addLocal("Gd_Tipo_Contacto", contactKind);
    bindings().addLocal("Gd_Contacto", contact);
    bindings().addLocal("Gd_Linea", line);
    bindings().addLocal("Gd_Articulo", article);
    bindings().addLocal("Gd_Unidad", unit);
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    bindings().addLocal("Gd_Tipo_Reporte", reportType);
    bindings().addLocal("LD_ALMNOM", LD_ALMNOM);
    bindings().addLocal("LD_TRANOM", LD_TRANOM);
    bindings().addLocal("LD_DOCNOM", LD_DOCNOM);
    bindings().addLocal("LD_CONNOM", LD_CONNOM);
    bindings().addLocal("LD_LINNOM", LD_LINNOM);
    bindings().addLocal("LD_ARTNOM", LD_ARTNOM);
    bindings().addLocal("LD_UNDNOM", LD_UNDNOM);
    handBack(warehouse, Gd_Almacen);
    handBack(direction, Gd_Tipo_Transaccion);
    handBack(transaction, Gd_Transaccion);
    handBack(document, Gd_Documento);
    handBack(contactKind, Gd_Tipo_Contacto);
    handBack(contact, Gd_Contacto);
    handBack(line, Gd_Linea);
    handBack(article, Gd_Articulo);
    handBack(unit, Gd_Unidad);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
    handBack(reportType, Gd_Tipo_Reporte);
}

// The transaction and contact lists read the kind they offer when they open: each is handed this
// window's choice just before it is called, not whatever another window left (D1).
void QUERY_ALMACEN::lookUpCodes()
{
    lookUp(PickWarehouse,
        CodeEntry<Almacen, Long> {
            warehouses, "Almace01", &Almacen::ALMCOD, "BROWSEALMACEN", WarehouseEntry, WarehouseName },
        warehouse, LD_ALMNOM, [](const Almacen& found) { return found.ALMNOM; });
    lookUp(PickTransaction,
        CodeEntry<Transac, Long> { transactions, "Transa01", &Transac::TRACOD, "SELECTTRANSAC", TransactionEntry,
            TransactionName, [this] { Gd_Tipo_Transaccion = direction; } },
        transaction, LD_TRANOM, [](const Transac& found) { return found.TRANOM; });
    lookUp(PickDocument,
        CodeEntry<Document, String<2>> {
            documents, "Docume01", &Document::DOCCOD, "BROWSEDOCUMENT", DocumentEntry, DocumentName },
        document, LD_DOCNOM, [](const Document& found) { return found.DOCNOM; });
    lookUp(PickContact,
        CodeEntry<Contacto, Long> { contacts, "Contac01", &Contacto::CONCOD, "SELECTCONTACTO", ContactEntry,
            ContactName, [this] { Gd_Tipo_Contacto = contactKind; } },
        contact, LD_CONNOM, [](const Contacto& found) { return found.CONRAZ.str(); });
    lookUp(PickLine,
        CodeEntry<Linea, String<3>> { lines, "Linea01", &Linea::LINCOD, "BROWSELINEA", LineEntry, LineName }, line,
        LD_LINNOM, [](const Linea& found) { return found.LINNOM; });
    lookUp(PickArticle,
        CodeEntry<Articulo, Long> {
            articles, "Articu06", &Articulo::ARTCOD, "BROWSEARTICULO", ArticleEntry, ArticleName },
        article, LD_ARTNOM, [](const Articulo& found) { return found.ARTNOM; });
    lookUp(PickUnit,
        CodeEntry<Unidades, Long> { units, "KeyUndCod", &Unidades::UNDCOD, "BROWSEUNIDADES", UnitEntry, UnitName },
        unit, LD_UNDNOM, [](const Unidades& found) { return found.UNDNOM; });
}

void QUERY_ALMACEN::setUp()
{
    warehouse = Gd_CFG_Almacen;
    direction = kind_.direction;
    transaction = 0;
    document = "";
    contactKind = kind_.contactKind;
    contact = 0;
    line = "";
    article = 0;
    unit = 0;
    from = today();
    to = today();
    reportType = Detailed;
}

Long QUERY_ALMACEN::reportMode() const
{
    if (kind_.pricing == MovementPricing::LastPurchase)
        return LastPurchaseMode;
    return transaction == Gd_CFG_Compra ? PurchasePriceMode : CostMode;
}

// A selection of nothing leaves the work file empty, and the report then opens no preview.
void QUERY_ALMACEN::print()
{
    if (!startRun())
        return;
    const MovementSelection selection { warehouse, direction, transaction, document, contact, line, article, unit, from,
        to, runProgress() };
    const bool detailed = reportType == Detailed;
    File<Kardex> work;
    const auto fill = [&](WorkFileRun& run) {
        std::vector<MovementLine> found;
        if (Status s = movementLines(selection, kind_.pricing, found); !s || runProgress()->stopped())
            return s;
        return writeWorkRows(run, work, detailed ? detailedMovementRows(found) : summaryMovementRows(found));
    };
    printFromWorkFiles({ &work }, fill, detailed ? "REPALMACEN_DETALLADO" : "REPALMACEN_RESUMIDO",
        { Request::None, MovementReportCall { reportMode(), direction.str(), warehouse, from, to } }, kind_.title);
}

WindowLayout QUERY_ALMACEN::layout(const char* title)
{
    std::vector<ControlDecl> controls = codeControls(
        "ALMACEN :", "Gd_Almacen", "@p##p", "LD_ALMNOM", "@s40", PickWarehouse, WarehouseEntry, WarehouseName);
    controls.push_back(prompt("MOVIMIENTO :"));
    controls.push_back(combo("Gd_Tipo_Transaccion", { "INGRESO", "SALIDA" }).named(Direction));
    appendControls(controls,
        codeControls("TRANSACCION :", "Gd_Transaccion", "@p##p", "LD_TRANOM", "@s40", PickTransaction, TransactionEntry,
            TransactionName));
    appendControls(controls,
        codeControls(
            "DOCUMENTO :", "Gd_Documento", "@s2", "LD_DOCNOM", "@s40", PickDocument, DocumentEntry, DocumentName));
    controls.push_back(prompt("CONTACTO :"));
    controls.push_back(combo("Gd_Tipo_Contacto", { "CLIENTE", "PROVEEDOR" }).named(ContactKind));
    appendControls(controls,
        codeControls(
            "CODIGO :", "Gd_Contacto", "@p####p", "LD_CONNOM", "@s60", PickContact, ContactEntry, ContactName));
    appendControls(
        controls, codeControls("LINEA :", "Gd_Linea", "@s3", "LD_LINNOM", "@s40", PickLine, LineEntry, LineName));
    appendControls(controls,
        codeControls(
            "ARTICULO :", "Gd_Articulo", "@p####p", "LD_ARTNOM", "@s40", PickArticle, ArticleEntry, ArticleName));
    appendControls(
        controls, codeControls("UNIDAD :", "Gd_Unidad", "@p###p", "LD_UNDNOM", "@s40", PickUnit, UnitEntry, UnitName));
    appendControls(controls, dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To));
    controls.push_back(prompt("TIPO REPORTE :"));
    controls.push_back(combo("Gd_Tipo_Reporte", { "DETALLADO", "RESUMIDO" }).named(ReportType));
    controls.push_back(button("IMPRIMIR").named(Print).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = title, .controls = std::move(controls) };
}

} // namespace vlm::warehouse
