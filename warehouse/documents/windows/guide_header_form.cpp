#include "warehouse/documents/windows/guide_header_form.h"

#include <QAbstractButton>

#include "dictionary/document_numbering.h"
#include "dictionary/fixed_string.h"
#include "dictionary/globals.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/reports/guide_print.h"
#include "warehouse/documents/windows/debtor_notice.h"
#include "warehouse/documents/windows/stock_document_kind.h"
#include "warehouse/documents/windows/stock_document_stores.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::warehouse {

UPDATECABECERA_GUIAS::UPDATECABECERA_GUIAS()
    : UpdateForm(Guides.headerFormName(), layout(), movementHeaderSpec())
{
    // The guides share the stock-out header's rights.
    setRights("UpdateCabecera_Salidas", "Access|OK|Cancelar|Ayuda");
    formOver(cab, std::make_unique<StockHeaderStore>(cab));
    useFile(ccc);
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
    // After the pick list, whether a contact was chosen or not, the contact standing is checked; this
    // runs after the lookup's own handling of the button, which takes the choice.
    connect(control<QAbstractButton>(ContactPick), &QAbstractButton::clicked, this, [this] {
        if (!hasReturned())
            contactMayReceive();
    });
    bindings().addLocal("Gd_Tipo_Contacto", Gd_Tipo_Contacto);
    keepHistoryOn({ controls().number(Date), controls().number(Warehouse), controls().number(DocumentCode),
        controls().number(Series), controls().number(DocumentNumber), controls().number(Transaction),
        controls().number(Contact), controls().number(Arrival), controls().number(Departure),
        controls().number(Transport), controls().number(Order) });
}

WindowLayout UPDATECABECERA_GUIAS::layout()
{
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(
        general, codeRows({ "ALMACEN :", WarehousePick, Warehouse, "CAB:ALMCOD", "@p<<##p", "Almacen", "ALM:ALMNOM" }));
    appendRows(general,
        {
            prompt("GUIA DE REMISION :"),
            button("...").named(DocumentPick),
            entry("CAB:DOCCOD", "@s2").named(DocumentCode).withTip("Documento"),
            prompt(" SERIE :"),
            entry("CAB:SERIE", "@p###p").named(Series).withTip("Serie"),
            prompt("NUMERO :"),
            entry("CAB:NUMERO", "@p#######p").named(DocumentNumber).withTip("nUMERO"),
        });
    appendRows(general,
        codeRows(
            { "TRANSACCION :", TransactionPick, Transaction, "CAB:TRACOD", "@p<<##p", "Transaccion", "TRA:TRANOM" }));
    appendRows(general, contactRows(ContactKind, ContactPick, Contact));
    appendRows(general,
        {
            prompt("DIREC. DE LLEGADA :"),
            entry("CAB:LLEGADA", "@s60").named(Arrival).withTip("Lugar de llegada de la mercaderia"),
            // The whole observation shows and is kept: the guide's foot prints what fits.
            prompt(" OBSERVACION :"),
            memo("CAB:Observacion")
                .named(Note)
                .withTip("Tiene hasta 40 caracteres para una observacion al final de la guia"),
            prompt("DIREC. DE PARTIDA :"),
            entry("CAB:DIRPAR", "@s60").named(Departure).withTip("Dirección de Partida"),
            prompt("TRANSPORTE :"),
            entry("CAB:UNITRA", "@s60").named(Transport).withTip("Unidad de Transporte"),
            prompt("ORDEN DE COMPRA :"),
            entry("CAB:ORDCOM", "@s20").named(Order).withTip("Número de la Orden de Compra"),
        });
    return movementHeaderLayout(Sheet, std::move(general));
}

void UPDATECABECERA_GUIAS::setUp()
{
    offerPickListsOf(Guides);
}

// A printed guide carries its legal number and an annulled one has given its stock back: neither
// opens, and the user is told before any right is asked.
bool UPDATECABECERA_GUIAS::admitsRequest()
{
    const CabMov* handed = request().recordAs<CabMov>();
    if (!handed)
        return true;
    if (handed->IMPRESO == "SI") {
        questionPresenter().tell({ LockTitle, GuidePrintedMessage });
        return false;
    }
    if (handed->FLGANU == "SI") {
        questionPresenter().tell({ LockTitle, AnnulledMessage });
        return false;
    }
    return true;
}

// The number shown is the one the series would give now: every guide written before the next print
// shows the same, and the print gives each its own.
void UPDATECABECERA_GUIAS::primeFields()
{
    primeStockHeader(cab.rec, Guides.direction);
    cab.rec.DOCCOD = GuideCode;
    cab.rec.SERIE = Gd_CFG_SerGR;
    cab.rec.NUMERO = CORRELATIVO_DOCUMENTO(GuideCode, Gd_CFG_SerGR, PeekNumber).number;
    cab.rec.DIRPAR = Gd_CFG_DirPar;
    cab.rec.UNITRA = Gd_CFG_UniTra;
}

bool UPDATECABECERA_GUIAS::checkEntry(int control)
{
    return control != Contact || contactMayReceive();
}

// A contact who owes the firm is shown the first overdue account; unless created today that ends the
// form as cancelled, which leaves nothing of a new guide. One who may receive fills an arrival address
// left blank; an address already there stays.
bool UPDATECABECERA_GUIAS::contactMayReceive()
{
    switch (checkDocumentContact(ccc, cab.rec, con.rec)) {
    case DebtorStep::EndForm:
        procedureReturn();
        return false;
    case DebtorStep::Stay:
        return false;
    case DebtorStep::GoOn:
        break;
    }
    if (clip(cab.rec.LLEGADA.view()).empty()) {
        cab.rec.LLEGADA = con.rec.LUGLLE;
        setForceRefresh(true);
        refresh();
    }
    return true;
}

void UPDATECABECERA_GUIAS::refreshWindow()
{
    readHeaderNames(cab.rec, tra, con, alm);
    UpdateForm::refreshWindow();
}

} // namespace vlm::warehouse
