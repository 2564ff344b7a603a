/*
 * Builds the parameter window shared by the document reports and leaves the printing to the
 * derived window. To what SalesQueryWindow offers for warehouse, document and contact it adds the
 * transaction, line, article, unit and report type, each bound by name to a control of the layout.
 * The print button starts the run and then calls print(), whose override can use narrowLines() and
 * detailed() to apply the parameters.
 */
#include "sales/admin/windows/document_report_query.h"

#include "dictionary/globals.h"

namespace vlm::sales {

DocumentReportQuery::DocumentReportQuery(std::string name, const char* rights, QString title)
    : SalesQueryWindow(std::move(name), layout(std::move(title)))
{
    setRights(rights, "Access");
    useFile(transactions);
    useFile(lines);
    useFile(articles);
    useFile(units);
    // These names are the link to the layout: an entry or combo declared there under "Gd_Linea"
    // works on the variable bound here under the same text, so both spellings must agree.
    bindings().addLocal("Gd_Tipo_Transaccion", movementKind);
    bindings().addLocal("Gd_Transaccion", transaction);
    bindings().addLocal("Gd_Tipo_Contacto", contactKind);
    bindings().addLocal("Gd_Linea", line);
    bindings().addLocal("Gd_Articulo", article);
    bindings().addLocal("Gd_Unidad", unit);
    bindings().addLocal("Gd_Tipo_Reporte", reportType);
    bindings().addLocal("LD_TRANOM", LD_TRANOM);
    bindings().addLocal("LD_LINNOM", LD_LINNOM);
    bindings().addLocal("LD_ARTNOM", LD_ARTNOM);
    bindings().addLocal("LD_UNDNOM", LD_UNDNOM);
    handBack(line, Gd_Linea);
    handBack(article, Gd_Articulo);
    handBack(unit, Gd_Unidad);
    handBack(reportType, Gd_Tipo_Reporte);
    lookUpCodes({ PickWarehouse, WarehouseEntry, WarehouseName }, { PickDocument, DocumentEntry, DocumentName },
        { PickContact, ContactEntry, ContactName });
    // The transaction list offers the transactions of the movement kind chosen here.
    lookUp(PickTransaction,
        CodeEntry<Transac, Long> { transactions, "Transa01", &Transac::TRACOD, "SELECTTRANSAC", TransactionEntry,
            TransactionName, [this] { Gd_Tipo_Transaccion = movementKind; } },
        transaction, LD_TRANOM, [](const Transac& found) { return found.TRANOM; });
    // A line's code is text, so this entry is typed String<3> like the member it fills; the
    // transaction, article and unit codes are numbers.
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
    // print() is virtual and is reached only when the button is pressed, by which time the derived
    // window is fully built; called straight from this constructor it would not reach the
    // override. When startRun() answers false, nothing is printed.
    whenPressed(Print, [this] {
        if (startRun())
            print();
    });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// Sets these three fields and leaves the rest of the selection to the caller. Zero and blank pass
// through unchanged and mean all: a blank line, article 57 and unit 0 keep the lines of article 57
// in any unit.
void DocumentReportQuery::narrowLines(SalesSelection& selection) const
{
    selection.line = line.str();
    selection.article = article;
    selection.unit = unit;
}

// Static because the constructor calls it while initialising the base class, before this class's
// own members exist.
WindowLayout DocumentReportQuery::layout(QString title)
{
    std::vector<ControlDecl> controls;
    append(controls, warehouseControls({ PickWarehouse, WarehouseEntry, WarehouseName }));
    controls.push_back(prompt("MOVIMIENTO :"));
    controls.push_back(combo("Gd_Tipo_Transaccion", { "INGRESO", "SALIDA" }).named(MovementKind));
    append(controls,
        codeControls("TRANSACCION :", "Gd_Transaccion", "@p##p", "LD_TRANOM", "@s40", PickTransaction, TransactionEntry,
            TransactionName));
    append(controls, documentControls({ PickDocument, DocumentEntry, DocumentName }));
    controls.push_back(prompt("CONTACTO :"));
    controls.push_back(combo("Gd_Tipo_Contacto", { "CLIENTE", "PROVEEDOR" }).named(ContactKind));
    append(controls, contactControls("CODIGO :", { PickContact, ContactEntry, ContactName }));
    append(controls, codeControls("LINEA :", "Gd_Linea", "@s3", "LD_LINNOM", "@s40", PickLine, LineEntry, LineName));
    append(controls,
        codeControls(
            "ARTICULO :", "Gd_Articulo", "@p####p", "LD_ARTNOM", "@s40", PickArticle, ArticleEntry, ArticleName));
    append(
        controls, codeControls("UNIDAD :", "Gd_Unidad", "@p###p", "LD_UNDNOM", "@s40", PickUnit, UnitEntry, UnitName));
    append(controls, dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To));
    controls.push_back(prompt("TIPO REPORTE :"));
    // DETALLADO must stay spelled as the constant Detailed, which detailed() compares with; any
    // other value counts as not detailed.
    controls.push_back(combo("Gd_Tipo_Reporte", { "DETALLADO", "RESUMIDO" }).named(ReportType));
    controls.push_back(button("IMPRIMIR").named(Print).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = std::move(title), .controls = std::move(controls) };
}

} // namespace vlm::sales
