#include "accounts/windows/browse_cctacte_vtas.h"

#include <QPushButton>

#include "accounts/approval.h"
#include "accounts/payment_check.h"
#include "accounts/settlement.h"
#include "dictionary/globals.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::accounts {

BROWSECCTACTE_VTAS::BROWSECCTACTE_VTAS(const std::string& mode)
    : BROWSECCTACTE(mode, ReceivablesBrowse)
{
    connect(control<QPushButton>(Approve), &QPushButton::clicked, this, [this] { approve(); });
    connect(control<QPushButton>(Print), &QPushButton::clicked, this, [this] { printStatement(); });
    connect(control<QPushButton>(Settle), &QPushButton::clicked, this, [this] { settle(); });
}

// Nothing is asked and nothing is said: the client chosen may be served today whatever it owes.
void BROWSECCTACTE_VTAS::approve()
{
    if (Gd_Contacto == 0)
        return;
    if (Status s = approveForDay(Gd_Contacto, today()); !s)
        questionPresenter().tell({ "¡ E R R O R !", "NO SE PUDO APROBAR AL CLIENTE||" + s.message });
    readAgain();
}

void BROWSECCTACTE_VTAS::printStatement()
{
    syncWindow();
    if (!anyAccountListed())
        return;
    call("PRINT_ESTADO_CTACTE", { Request::None, ccc.rec });
    readAgain();
}

// The client must be a retention agent or pay through factoring; the dialog gives what every line
// carries, and the account is settled on its balance as it stands when the lines are booked.
void BROWSECCTACTE_VTAS::settle()
{
    syncWindow();
    if (!anyAccountListed())
        return;
    File<Contacto> clients;
    clients.open();
    clients.rec.CONCOD = Gd_Contacto;
    if (!clients.get("Contac01"))
        clients.clear();
    const Contacto client = clients.rec;
    if (!settlesAutomatically(client)) {
        const ledger::RefusalMessage refusal = notSettledAutomaticallyMessage();
        questionPresenter().tell({ refusal.caption, refusal.text });
        focusControl(controls().number(Payments));
        return;
    }
    const CallAnswer answer = call("WINCANCELACION_AUTOMATICA", { Request::None, Long { 0 } });
    const SettlementData* data = answer.recordAs<SettlementData>();
    if (!answer.completed() || !data) {
        readAgain();
        return;
    }
    ledger::LedgerFiles files;
    SettlementResult result;
    if (Status s = files.open(); !s)
        result.booked.status = s;
    else
        result = settleAccount(files, ccc.rec.NROMOV, client, *data);
    if (!result.done()) {
        const ledger::Refusal refusal = result.booked.refusal;
        const ledger::RefusalMessage message = refusal != ledger::Refusal::None
            ? refusalMessage(paymentVariant(PaymentKind::Collections), refusal, ccc.rec.NROMOV)
            : ledger::RefusalMessage { "¡ E R R O R !",
                  "NO SE PUDO CANCELAR LA CTA CTE||" + result.booked.status.message };
        questionPresenter().tell({ message.caption, message.text });
    }
    readAgain();
}

} // namespace vlm::accounts
