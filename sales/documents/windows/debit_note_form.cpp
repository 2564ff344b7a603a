#include "sales/documents/windows/debit_note_form.h"

#include "dictionary/document_numbering.h"
#include "dictionary/globals.h"
#include "sales/documents/debit_note.h"
#include "sales/documents/note_amounts.h"
#include "sales/documents/windows/boleta_header_form.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/windows/stock_document_stores.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::sales {

UPDATECABND::UPDATECABND()
    : UpdateForm("UPDATECABND", layout(), warehouse::movementHeaderSpec())
{
    setRights("UpdateCabecera_Salidas", "Access|OK|Cancelar|Ayuda");
    formOver(cab, std::make_unique<warehouse::StockHeaderStore>(cab, &changeDebitNote));
    useFile(referenced);
    useFile(vnc);
    lookup({ .entry = Warehouse,
               .label = "Almacen",
               .pickList = "BROWSEALMACEN",
               .required = true,
               .button = WarehousePick },
        alm, "Almace01");
    lookup({ .entry = DocumentCode,
               .label = "Documento",
               .pickList = "BROWSEDOCUMENT",
               .required = true,
               .button = DocumentPick },
        doc, "Docume01");
    lookup({ .entry = Contact,
               .label = "Contacto",
               .pickList = "SELECTCONTACTO",
               .required = true,
               .button = ContactPick },
        con, "Contac01");
    // No condition and no salesman (0) pass as they are; another code not found opens the pick list,
    // and only a code picked there passes.
    lookup({ .entry = Condition,
               .label = "Condicion",
               .pickList = "BROWSETIPOVTAS",
               .mustExist = false,
               .button = ConditionPick },
        tvt, "KeyCodVta");
    lookup({ .entry = Salesman,
               .label = "Vendedor",
               .pickList = "BROWSEVENDEDOR",
               .mustExist = false,
               .button = SalesmanPick },
        ven, "KeyVenCod");
    bindings().addLocal("Gd_Tipo_Contacto", Gd_Tipo_Contacto);
    keepHistoryOn({ controls().number(Number), controls().number(Date), controls().number(Warehouse),
        controls().number(DocumentCode), controls().number(Series), controls().number(DocumentNumber),
        controls().number(RefCode), controls().number(RefSeries), controls().number(RefNumber),
        controls().number(Contact), controls().number(Condition), controls().number(Salesman),
        controls().number(ExemptBase), controls().number(TaxedBase) });
}

WindowLayout UPDATECABND::layout()
{
    using namespace warehouse;
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(
        general, codeRows({ "ALMACEN :", WarehousePick, Warehouse, "CAB:ALMCOD", "@p##p", "Almacen", "ALM:ALMNOM" }));
    appendRows(general, legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    appendRows(general,
        { prompt("FACTURA :"), entry("CAB:REFCOD", "@s2").named(RefCode).withTip("Documento de Referencia"),
            prompt(" SERIE :"), entry("CAB:REFSER", "@p###p").named(RefSeries), prompt("NUMERO :"),
            entry("CAB:REFNUM", "@p#######p").named(RefNumber) });
    appendRows(general, contactRows(ContactKind, ContactPick, Contact));
    appendRows(general,
        codeRows({ "CONDICION :", ConditionPick, Condition, "CAB:CODVTA", "@p##p", "Condicion", "TVT:DESVTA" }));
    appendRows(general,
        codeRows({ "VENDEDOR :", SalesmanPick, Salesman, "CAB:VENCOD", "@p###p", "Vendedor", "VEN:VENNOM", "@s60" }));
    appendRows(general,
        { prompt("CONCEPTO :"),
            memo("CAB:Observacion").named(Concept).withTip("Se imprimen solo las 8 primeras lineas"), prompt(" BIOE :"),
            entry("CAB:BIOE", "@n10.2").named(ExemptBase).withTip("Base Imponible de Operaciones Exoneradas"),
            prompt("BIOG :"),
            entry("CAB:BI", "@n10.2").named(TaxedBase).withTip("Bases Imponible de Operaciones Gravadas") });
    return movementHeaderLayout(Sheet, std::move(general));
}

// The lock is told before any right is asked, for every request.
bool UPDATECABND::admitsRequest()
{
    const CabMov* handed = request().recordAs<CabMov>();
    if (!handed || handed->IMPRESO != "SI")
        return true;
    questionPresenter().tell({ warehouse::LockTitle, PrintedNoteMessage });
    return false;
}

void UPDATECABND::primeFields()
{
    primeDebitNote(cab.rec, today(), CORRELATIVO_DOCUMENTO(DebitNoteCode, 1, PeekNumber).number);
}

// Accepting the referenced number (by hand or in OK's pass) fills what the note lacks from it.
bool UPDATECABND::checkEntry(int control)
{
    if (control == RefNumber) {
        takeReferenceDefaults(referenced, con, vnc, cab.rec);
        setForceRefresh(true);
        refresh();
    }
    return true;
}

bool UPDATECABND::checkRecord()
{
    noteAmounts(cab.rec);
    return true;
}

void UPDATECABND::refreshWindow()
{
    readSaleHeaderNames(cab.rec, alm, con, tvt, ven);
    UpdateForm::refreshWindow();
}

} // namespace vlm::sales
