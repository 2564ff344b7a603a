#include "sales/documents/windows/credit_note_header_form.h"

#include "dictionary/document_numbering.h"
#include "dictionary/globals.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/credit_note_items.h"
#include "sales/documents/credit_note_kind.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/windows/stock_document_stores.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::sales {

using warehouse::readForDisplay;

namespace {

constexpr const char* PrintedNoteMessage = "     DOCUMENTO IMPRESO ||";

} // namespace

UPDATECABNC_ITEMS::UPDATECABNC_ITEMS()
    : UpdateForm("UPDATECABNC_ITEMS", layout(), warehouse::movementHeaderSpec())
{
    setRights("UpdateCabecera_Salidas", "Access|OK|Cancelar|Ayuda");
    formOver(cab, std::make_unique<warehouse::StockHeaderStore>(cab, &changeItemsNoteHeader));
    useFile(vnc);
    useFile(refs_);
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
    // No condition and no salesman (0) are accepted as they are.
    lookup({ .entry = Condition, .label = "Condicion", .pickList = "BROWSETIPOVTAS", .button = ConditionPick }, tvt,
        "KeyCodVta");
    lookup({ .entry = Salesman, .label = "Vendedor", .pickList = "BROWSEVENDEDOR", .button = SalesmanPick }, ven,
        "KeyVenCod");
    bindings().addLocal("Gd_Tipo_Contacto", Gd_Tipo_Contacto);
    std::vector<int> history;
    for (int control : { Number, Date, Warehouse, DocumentCode, Series, DocumentNumber, ReferenceCode, ReferenceSeries,
             ReferenceNumber, Contact, Condition, Salesman })
        history.push_back(controls().number(control));
    keepHistoryOn(history);
}

WindowLayout UPDATECABNC_ITEMS::layout()
{
    using namespace warehouse;
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(
        general, codeRows({ "ALMACEN :", WarehousePick, Warehouse, "CAB:ALMCOD", "@p##p", "Almacen", "ALM:ALMNOM" }));
    appendRows(general, legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    appendRows(general,
        { prompt("FACTURA :"), entry("CAB:REFCOD", "@s2").named(ReferenceCode).withTip("Documento"), prompt(" SERIE :"),
            entry("CAB:REFSER", "@p###p").named(ReferenceSeries).withTip("Serie"), prompt("NUMERO :"),
            entry("CAB:REFNUM", "@p#######p").named(ReferenceNumber).withTip("Numero") });
    appendRows(general, contactRows(ContactKind, ContactPick, Contact));
    appendRows(general,
        codeRows({ "CONDICION :", ConditionPick, Condition, "CAB:CODVTA", "@p##p", "Condicion", "TVT:DESVTA" }));
    appendRows(
        general, codeRows({ "VENDEDOR :", SalesmanPick, Salesman, "CAB:VENCOD", "@p###p", "Vendedor", "VEN:VENNOM" }));
    return { .kind = WindowKind::Dialog,
        .title = "Cabecera del Comprobante",
        .controls = withGuardedFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }) };
}

// A printed note opens for nothing; a note by text opens for no change here, as a change would recompute
// its typed amounts from lines it does not have.
bool UPDATECABNC_ITEMS::admitsRequest()
{
    const CabMov* handed = request().recordAs<CabMov>();
    if (!handed)
        return true;
    if (handed->IMPRESO == "SI") {
        questionPresenter().tell({ warehouse::LockTitle, PrintedNoteMessage });
        return false;
    }
    File<DetMov> lines;
    if (originalRequest() != Request::Change || !lines.open())
        return true; // the form's own opening reports a file that does not open
    const auto other = otherKindRefusal(NoteKind::ByItems, noteKind(lines, *handed));
    if (other)
        questionPresenter().tell({ NoteKindTitle, *other });
    return !other;
}

void UPDATECABNC_ITEMS::primeFields()
{
    primeNewCreditNote(cab.rec, today(), CORRELATIVO_DOCUMENTO("NC", 1, PeekNumber).number);
}

bool UPDATECABNC_ITEMS::checkEntry(int control)
{
    if (control == ReferenceNumber && takeReferenceDefaults(refs_, con, vnc, cab.rec)) {
        setForceRefresh(true);
        refresh();
    }
    return true;
}

void UPDATECABNC_ITEMS::refreshWindow()
{
    alm.rec.ALMCOD = cab.rec.ALMCOD;
    readForDisplay(alm, "Almace01");
    con.rec.CONCOD = contactOf(cab.rec);
    readForDisplay(con, "Contac01");
    tvt.rec.CODVTA = cab.rec.CODVTA;
    readForDisplay(tvt, "KeyCodVta");
    ven.rec.VENCOD = cab.rec.VENCOD;
    readForDisplay(ven, "KeyVenCod");
    UpdateForm::refreshWindow();
}

} // namespace vlm::sales
