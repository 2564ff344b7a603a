#include "sales/documents/windows/boleta_header_form.h"

#include "dictionary/document_numbering.h"
#include "dictionary/globals.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/sale_line_actions.h"
#include "sales/documents/sale_line_rules.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/windows/debtor_notice.h"
#include "warehouse/documents/windows/stock_document_stores.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::sales {

using warehouse::readForDisplay;

UPDATECABECERA_BOLETAS::UPDATECABECERA_BOLETAS()
    : UpdateForm("UPDATECABECERA_BOLETAS", layout(), warehouse::movementHeaderSpec())
{
    setRights("UpdateCabecera_Salidas", "Access|OK|Cancelar|Ayuda");
    formOver(cab,
        std::make_unique<warehouse::StockHeaderStore>(cab, static_cast<warehouse::HeaderChange>(&changeSaleHeader)));
    useFile(ccc);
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
    // No condition and no salesman (0) are accepted as they are.
    lookup({ .entry = Condition, .label = "Condicion", .pickList = "BROWSETIPOVTAS", .button = ConditionPick }, tvt,
        "KeyCodVta");
    lookup({ .entry = Salesman, .label = "Vendedor", .pickList = "BROWSEVENDEDOR", .button = SalesmanPick }, ven,
        "KeyVenCod");
    bindings().addLocal("Gd_Tipo_Contacto", Gd_Tipo_Contacto);
    keepHistoryOn({ controls().number(Number), controls().number(Date), controls().number(Warehouse),
        controls().number(DocumentCode), controls().number(Series), controls().number(DocumentNumber),
        controls().number(Contact), controls().number(Condition), controls().number(Salesman) });
}

WindowLayout UPDATECABECERA_BOLETAS::layout()
{
    using namespace warehouse;
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(
        general, codeRows({ "ALMACEN :", WarehousePick, Warehouse, "CAB:ALMCOD", "@p##p", "Almacen", "ALM:ALMNOM" }));
    appendRows(general, legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    appendRows(general, contactRows(ContactKind, ContactPick, Contact));
    appendRows(general,
        codeRows({ "CONDICION :", ConditionPick, Condition, "CAB:CODVTA", "@p##p", "Condicion", "TVT:DESVTA" }));
    appendRows(
        general, codeRows({ "VENDEDOR :", SalesmanPick, Salesman, "CAB:VENCOD", "@p###p", "Vendedor", "VEN:VENNOM" }));
    return { .kind = WindowKind::Dialog,
        .title = "Cabecera del Comprobante",
        .controls = withGuardedFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }) };
}

// Only printing locks a boleta's header: an annulled boleta moves no stock, and its header may still
// be put right.
bool UPDATECABECERA_BOLETAS::admitsRequest()
{
    const CabMov* handed = request().recordAs<CabMov>();
    if (!handed || handed->IMPRESO != "SI")
        return true;
    questionPresenter().tell({ warehouse::LockTitle, PrintedSaleMessage });
    return false;
}

void UPDATECABECERA_BOLETAS::primeFields()
{
    const BoletaSettings settings = BoletaSettings::configured();
    primeNewBoleta(cab.rec, settings, today(), CORRELATIVO_DOCUMENTO("BV", settings.serie, PeekNumber).number);
}

bool UPDATECABECERA_BOLETAS::checkEntry(int control)
{
    return control != Contact || clientMayBuy();
}

// The client's first overdue receivable is shown; a client created today goes on after it, any other
// ends the form as cancelled, which leaves nothing of a new boleta. A client who may buy fills an empty
// condition and salesman.
bool UPDATECABECERA_BOLETAS::clientMayBuy()
{
    switch (warehouse::checkDocumentContact(ccc, cab.rec, con.rec)) {
    case warehouse::DebtorStep::EndForm:
        procedureReturn();
        return false;
    case warehouse::DebtorStep::Stay:
        return false;
    case warehouse::DebtorStep::GoOn:
        break;
    }
    applyClientDefaults(con, vnc, cab.rec);
    setForceRefresh(true);
    refresh();
    return true;
}

void UPDATECABECERA_BOLETAS::refreshWindow()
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
