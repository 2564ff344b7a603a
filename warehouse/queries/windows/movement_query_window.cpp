/*
 * Builds the parameter window that the movement reports share, leaving the report itself to the
 * derived class. The constructor ties controls, window members and globals together by name, and
 * attaches a pick list and a name lookup to each code. IMPRIMIR first calls startRun() and goes on
 * to the derived print() when that succeeds. The control texts in layout(), the names in
 * bindParameters() and the members must therefore change together.
 */
#include "warehouse/queries/windows/movement_query_window.h"

#include "dictionary/globals.h"

namespace vlm::warehouse {

namespace {

// Takes the group by value so that its declarations can be moved out one by one. They are added at
// the end, so the order of the calls in layout() is the order of the controls.
void appendMovementControls(std::vector<ControlDecl>& controls, std::vector<ControlDecl> more)
{
    for (ControlDecl& control : more)
        controls.push_back(std::move(control));
}

} // namespace

// layout() is static because it runs while the base class is being built, before the files and
// parameters of this class exist.
MovementQueryWindow::MovementQueryWindow(std::string name, const char* rightName, QString title)
    : QueryWindow(std::move(name), layout(std::move(title)))
{
    setRights(rightName, "Access");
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
    // print() is pure virtual here, so it is called from the button's handler, when the derived
    // object is complete, and not from this constructor. If startRun() returns false, nothing is
    // printed and the window stays as it is.
    whenPressed(Print, [this] {
        if (startRun())
            print();
    });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void MovementQueryWindow::bindParameters()
{
    // The quoted Gd_ names are the ones layout() gives its controls, but they are bound to this
    // window's members: typing in the "Gd_Almacen" entry changes warehouse and not the global of
    // that name.
    bindings().addLocal("Gd_Almacen", warehouse);
    bindings().addLocal("Gd_Tipo_Transaccion", movementKind);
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
    // Here the Gd_ names are the globals themselves, each paired with the member whose value it
    // receives. A new parameter needs a pair here as well as a binding above, or later windows
    // would not get it. The LD_ names have no pair, since they are looked up again from their
    // codes.
    handBack(warehouse, Gd_Almacen);
    handBack(movementKind, Gd_Tipo_Transaccion);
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
void MovementQueryWindow::lookUpCodes()
{
    // Each lookup joins the file, its key and code field, the pick list and the two controls of
    // one code, then the member that holds the code and the one that shows the name. The key has
    // to be the one that finds a record by that code field.
    lookUp(PickWarehouse,
        CodeEntry<Almacen, Long> {
            warehouses, "Almace01", &Almacen::ALMCOD, "BROWSEALMACEN", WarehouseEntry, WarehouseName },
        warehouse, LD_ALMNOM, [](const Almacen& found) { return found.ALMNOM; });
    // handBack() passes the direction on at a run, and the list may be opened before the first
    // one. With SALIDA just chosen, this sets the global to SALIDA in time for SELECTTRANSAC.
    lookUp(PickTransaction,
        CodeEntry<Transac, Long> { transactions, "Transa01", &Transac::TRACOD, "SELECTTRANSAC", TransactionEntry,
            TransactionName, [this] { Gd_Tipo_Transaccion = movementKind; } },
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

WindowLayout MovementQueryWindow::layout(QString title)
{
    std::vector<ControlDecl> controls = codeControls(
        "ALMACEN :", "Gd_Almacen", "@p<<##p", "LD_ALMNOM", "@s40", PickWarehouse, WarehouseEntry, WarehouseName);
    controls.push_back(prompt("MOVIMIENTO :"));
    // These texts are the values stored in movementKind, so whatever a derived window primes it
    // with must be spelled the same way. QUERY_ALMACEN, for one, opens on one of these two words.
    controls.push_back(combo("Gd_Tipo_Transaccion", { "INGRESO", "SALIDA" }).named(MovementKind));
    appendMovementControls(controls,
        codeControls("TRANSACCION :", "Gd_Transaccion", "@p<<##p", "LD_TRANOM", "@s40", PickTransaction,
            TransactionEntry, TransactionName));
    appendMovementControls(controls,
        codeControls(
            "DOCUMENTO :", "Gd_Documento", "@s2", "LD_DOCNOM", "@s40", PickDocument, DocumentEntry, DocumentName));
    controls.push_back(prompt("CONTACTO :"));
    controls.push_back(combo("Gd_Tipo_Contacto", { "CLIENTE", "PROVEEDOR" }).named(ContactKind));
    // Contact names get 60 characters, both here and in LD_CONNOM, against 40 for the other names;
    // picture and member should be widened together.
    appendMovementControls(controls,
        codeControls(
            "CODIGO :", "Gd_Contacto", "@p####p", "LD_CONNOM", "@s60", PickContact, ContactEntry, ContactName));
    appendMovementControls(
        controls, codeControls("LINEA :", "Gd_Linea", "@s3", "LD_LINNOM", "@s40", PickLine, LineEntry, LineName));
    appendMovementControls(controls,
        codeControls(
            "ARTICULO :", "Gd_Articulo", "@p####p", "LD_ARTNOM", "@s40", PickArticle, ArticleEntry, ArticleName));
    appendMovementControls(
        controls, codeControls("UNIDAD :", "Gd_Unidad", "@p###p", "LD_UNDNOM", "@s40", PickUnit, UnitEntry, UnitName));
    appendMovementControls(controls, dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To));
    controls.push_back(prompt("TIPO REPORTE :"));
    // detailed() compares the stored text with Detailed, so the first choice must stay spelled
    // like that constant; any other value counts as a summary. The member holds ten characters,
    // and DETALLADO takes nine.
    controls.push_back(combo("Gd_Tipo_Reporte", { "DETALLADO", "RESUMIDO" }).named(ReportType));
    controls.push_back(button("IMPRIMIR").named(Print).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = std::move(title), .controls = std::move(controls) };
}

} // namespace vlm::warehouse
