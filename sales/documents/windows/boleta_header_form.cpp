#include "sales/documents/windows/boleta_header_form.h"

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractButton>
// clang-format on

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

UPDATECABECERA_BOLETAS::UPDATECABECERA_BOLETAS()
    : SaleHeaderForm("UPDATECABECERA_BOLETAS", layout(), static_cast<warehouse::HeaderChange>(&changeSaleHeader))
{
    useFile(ccc);
    // A client picked with "..." goes through the step a typed one does: its debts are shown and its
    // defaults taken at once, not first at OK. The lookup's own handling of the button, connected
    // before, has taken the choice by then.
    connect(control<QAbstractButton>(ContactPick), &QAbstractButton::clicked, this, [this] {
        if (!hasReturned() && contactOf(cab.rec) != 0)
            clientMayBuy();
    });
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

} // namespace vlm::sales
