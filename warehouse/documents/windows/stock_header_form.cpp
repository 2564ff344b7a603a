/*
 * Runs the form for a stock document's header, and supplies the rows, starting values and name
 * lookups that other movement header forms can build on. The constructor ties the header buffer to
 * a StockHeaderStore and each code entry to its pick list and file. A request handing over a
 * locked header is turned away before anything is edited. After that, entries are checked one at a
 * time, and each refresh reads the names again from the codes in the buffer.
 */
#include "warehouse/documents/windows/stock_header_form.h"

#include "dictionary/globals.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/windows/stock_document_stores.h"

#include <cmath>

namespace vlm::warehouse {

// The message is shown here, so a caller only has to stop when the answer is true.
bool refuseLocked(const CabMov& header)
{
    const auto locked = lockMessage(header);
    if (locked)
        questionPresenter().tell({ LockTitle, *locked });
    return locked.has_value();
}

// The kind is kept by reference and must outlive the form, as the constants Inflows and Outflows
// do.
StockHeaderForm::StockHeaderForm(const StockDocumentKind& kind)
    : UpdateForm(kind.headerFormName(), layout(), movementHeaderSpec())
    , kind_(kind)
{
    setRights(kind.headerRight, "Access|OK|Cancelar|Ayuda");
    // The store works on the same cab handle the entries are bound to, so what is typed is what it
    // numbers and writes.
    formOver(cab, std::make_unique<StockHeaderStore>(cab));
    lookup({ .entry = Transaction,
               .label = "Transaccion",
               .pickList = "SELECTTRANSAC",
               .required = true,
               .button = TransactionPick },
        tra, "Transa01");
    lookup({ .entry = Contact,
               .label = "Contacto",
               .pickList = "SELECTCONTACTO",
               .required = true,
               .button = ContactPick },
        con, "Contac01");
    lookup({ .entry = DocumentCode,
               .label = "Documento",
               .pickList = "BROWSEDOCUMENT",
               .required = true,
               .button = DocumentPick },
        doc, "Docume01");
    lookup({ .entry = Warehouse,
               .label = "Almacen",
               .pickList = "BROWSEALMACEN",
               .required = true,
               .button = WarehousePick },
        alm, "Almace01");
    // The combo in contactRows names this global as its field; the binding lets the window find it
    // under that name.
    bindings().addLocal("Gd_Tipo_Contacto", Gd_Tipo_Contacto);
    // The contact kind and the note are left out of the history.
    keepHistoryOn({ controls().number(Number), controls().number(Date), controls().number(Transaction),
        controls().number(Contact), controls().number(DocumentCode), controls().number(Series),
        controls().number(DocumentNumber), controls().number(Warehouse) });
}

FormSpec movementHeaderSpec()
{
    return { .insertTitle = "Agregando Comprobante",
        .changeTitle = "Cambiando Comprobante",
        .autoKey = "CabMov01",
        .keyLabels = { { "CabMov01", "Numero" } },
        .deleteInWindow = true,
        .deleteTitle = "Eliminando Comprobante" };
}

// The number is read-only because the store assigns it from the number space shared with
// hand-entered accounts.
std::vector<ControlDecl> numberAndDateRows(int number, int date)
{
    return {
        prompt("MOVIMIENTO # "),
        entry("CAB:NROMOV", "@p#######p").named(number).asReadOnly(),
        prompt("FECHA :"),
        entry("CAB:FECHA", "@d06b").named(date).withTip("Fecha"),
    };
}

std::vector<ControlDecl> codeRows(const CodeRow& row)
{
    return {
        prompt(row.prompt),
        button("...").named(row.pick),
        entry(row.use, row.picture).named(row.entry).withTip(row.tip),
        entry(row.nameUse, row.namePicture).asReadOnly(),
    };
}

std::vector<ControlDecl> contactRows(int kind, int pick, int contact)
{
    return {
        prompt("CONTACTO :"),
        combo("Gd_Tipo_Contacto", { "CLIENTE", "PROVEEDOR" }).named(kind),
        button("...").named(pick),
        entry("CAB:CONCOD", "@p####p").named(contact).withTip("Contacto"),
        entry("CON:CONRAZ", "@s60").asReadOnly(),
    };
}

std::vector<ControlDecl> legalDocumentRows(int code, int pick, int series, int number)
{
    return {
        prompt("DOCUMENTO :"),
        button("...").named(pick),
        entry("CAB:DOCCOD", "@s2").named(code).withTip("Documento"),
        prompt(" SERIE :"),
        entry("CAB:SERIE", "@p###p").named(series).withTip("Serie"),
        prompt("NUMERO :"),
        entry("CAB:NUMERO", "@p#######p").named(number).withTip("Numero"),
    };
}

// The rows are moved out of the vector passed in, and keep their order after those already there.
void appendRows(std::vector<ControlDecl>& controls, std::vector<ControlDecl> rows)
{
    for (ControlDecl& row : rows)
        controls.push_back(std::move(row));
}

WindowLayout movementHeaderLayout(int sheetName, std::vector<ControlDecl> general)
{
    return { .kind = WindowKind::Dialog,
        .title = "Cabecera del Comprobante",
        .controls = withGuardedFormButtons({ sheet({ tab("General", std::move(general)) }).named(sheetName) }) };
}

// These are globals, not fields of the form: the values stay until another caller sets them, so
// each form sets them again for its own kind in setUp.
void offerPickListsOf(const StockDocumentKind& kind)
{
    Gd_Tipo_Transaccion = kind.direction;
    Gd_Tipo_Contacto = kind.contactKind;
}

// Static because the constructor passes its result to the base class before this object's own
// members exist. The order of the calls is the order of the controls in the tab.
WindowLayout StockHeaderForm::layout()
{
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(general,
        codeRows(
            { "TRANSACCION :", TransactionPick, Transaction, "CAB:TRACOD", "@p<<##p", "Transaccion", "TRA:TRANOM" }));
    appendRows(general, contactRows(ContactKind, ContactPick, Contact));
    appendRows(general, legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    appendRows(
        general, codeRows({ "ALMACEN :", WarehousePick, Warehouse, "CAB:ALMCOD", "@p<<##p", "Almacen", "ALM:ALMNOM" }));
    general.push_back(prompt("OBSERVACION :"));
    general.push_back(memo("CAB:Observacion").named(Note));
    return movementHeaderLayout(Sheet, std::move(general));
}

void StockHeaderForm::setUp()
{
    offerPickListsOf(kind_);
}

bool StockHeaderForm::admitsRequest()
{
    // A request without a header record is let through, since there is nothing to find locked.
    const CabMov* handed = request().recordAs<CabMov>();
    return !(handed && refuseLocked(*handed));
}

void primeStockHeader(CabMov& header, const char* direction)
{
    header.FECHA = today();
    header.MONCOD = "MN";
    header.ALMCOD = Gd_CFG_Almacen;
    header.INCLUYE = "SI";
    header.PIGV = Gd_CFG_IGV;
    // The flag is written out as "NO" because annulling from the list passes over a document that
    // does not carry exactly that mark.
    header.FLGANU = "NO";
    header.IMPRESO = "NO";
    // listedFrom compares this field with the kind's direction, so a header without it would show
    // in neither the stock-in nor the stock-out list.
    header.TIPMOV = direction;
}

void StockHeaderForm::primeFields()
{
    primeStockHeader(cab.rec, kind_.direction);
}

// A stock-out does not take the documents that have windows of their own: the focus goes back to
// the code, without a message, until another is typed.
bool StockHeaderForm::checkEntry(int control)
{
    // Typing "FA" in a stock-out is turned back here, while a stock-in accepts it, because only an
    // outflow kind makes this test.
    if (control == DocumentCode && kind_.outflow && ownWindowsDocument(cab.rec.DOCCOD)) {
        focusControl(controls().number(DocumentCode));
        return false;
    }
    return true;
}

void readHeaderNames(const CabMov& header, File<Transac>& tra, File<Contacto>& con, File<Almacen>& alm)
{
    // Each code is put in the key field before the read, as the lookup goes by the file's own
    // buffer.
    tra.rec.TRACOD = header.TRACOD;
    readForDisplay(tra, "Transa01");
    // The header keeps the contact code as a real number; the contact's is whole.
    con.rec.CONCOD = static_cast<Long>(std::trunc(header.CONCOD));
    readForDisplay(con, "Contac01");
    alm.rec.ALMCOD = header.ALMCOD;
    readForDisplay(alm, "Almace01");
}

void StockHeaderForm::refreshWindow()
{
    // The names are read before the base class refreshes, so the window shows those of the current
    // codes and not of the previous ones.
    readHeaderNames(cab.rec, tra, con, alm);
    UpdateForm::refreshWindow();
}

} // namespace vlm::warehouse
