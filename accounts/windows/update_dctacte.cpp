#include "accounts/windows/update_dctacte.h"

#include "accounts/windows/payment_store.h"
#include "dictionary/ledger/amortization.h"
#include "dictionary/ledger/ledger.h"
#include "dictionary/rounding.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::accounts {

UPDATEDCTACTE::UPDATEDCTACTE()
    : UpdateForm("UPDATEDCTACTE", layout(),
        { .insertTitle = "Agregando registro a Det Cta Cte",
            .changeTitle = "Cambiando registro a Det Cta Cte",
            .deleteInWindow = true,
            .deleteTitle = "Eliminando registro a Det Cta Cte" })
{
    formOver(dcc, std::make_unique<PaymentStore>(dcc));
    useFile(ccc);
    lookup({ .entry = Document, .label = "Documento", .pickList = "BROWSEDOCUMENT", .button = DocumentPick }, documents,
        "Docume01");
    lookup({ .entry = Currency, .label = "Moneda", .pickList = "BROWSEMONEDA", .button = CurrencyPick }, currencies,
        "Moneda01");
}

WindowLayout UPDATEDCTACTE::layout()
{
    std::vector<ControlDecl> general {
        prompt("FECHA :"),
        entry("DCC:FECHA", "@d06b").named(Date),
        prompt("COMPROBANTE DE CAJA:"),
        entry("DCC:NROCJA", "@p######p").named(CashVoucher),
        prompt("DOCUMENTO :"),
        entry("DCC:DOCCOD", "@s2").named(Document),
        button("...").named(DocumentPick),
        prompt("NUMERO :"),
        entry("DCC:NUMERO", "@s10").named(Number),
        prompt("MONEDA :"),
        entry("DCC:MONCOD", "@s2").named(Currency),
        button("...").named(CurrencyPick),
        prompt("PAGO :"),
        entry("DCC:PAGO", "@n10.2").named(Payment),
        prompt("T.C. :"),
        entry("DCC:DOLAR", "@n6.3").named(Rate),
        prompt("AMORTIZA :"),
        entry("DCC:AMORTIZA", "@n10.2").named(Amortization).asReadOnly(),
        prompt("OBSERVACION :"),
        entry("DCC:OBSERVACION", "@s40").named(Remark),
        prompt("NRO MOV :"),
        entry("DCC:NROMOV", "@p#######p").named(Account).asReadOnly(),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Detalle de Cta Cte",
        .controls = withFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }) };
}

// A line of no account ends at once, without a word; a settled account takes no new payment.
bool UPDATEDCTACTE::admitsRequest()
{
    const DCtaCte* handed = request().recordAs<DCtaCte>();
    if (!handed || handed->NROMOV == 0)
        return false;
    if (originalRequest() != Request::Insert)
        return true;
    File<CCtaCte> account;
    if (!account.open())
        return true; // the form's own opening reports it
    account.rec.NROMOV = handed->NROMOV;
    if (account.get("KeyNroMov") && ledger::settled(account.rec)) {
        const ledger::RefusalMessage message = ledger::payablesMessage(ledger::Refusal::Settled, handed->NROMOV);
        questionPresenter().tell({ message.caption, message.text });
        return false;
    }
    return true;
}

bool UPDATEDCTACTE::prepareRecords()
{
    if (!UpdateForm::prepareRecords())
        return false;
    LD_PAGO = originalRequest() == Request::Insert ? 0.0 : dcc.rec.AMORTIZA;
    readAccount();
    return true;
}

// The whole balance, in soles, whatever the account's currency: the user converts it.
void UPDATEDCTACTE::primeFields()
{
    readAccount();
    dcc.rec.FECHA = today();
    dcc.rec.MONCOD = "MN";
    dcc.rec.PAGO = ccc.rec.SALDO;
    dcc.rec.DOLAR = 0;
    dcc.rec.AMORTIZA = 0;
}

// Every test works on the account as it stands when the window is drawn again.
void UPDATEDCTACTE::refreshWindow()
{
    readAccount();
    UpdateForm::refreshWindow();
}

void UPDATEDCTACTE::readAccount()
{
    ccc.clear();
    ccc.rec.NROMOV = dcc.rec.NROMOV;
    if (!ccc.get("KeyNroMov"))
        ccc.clear();
}

// Without the rate it needs the amortization shows 0, as no conversion has been made.
void UPDATEDCTACTE::amortize()
{
    dcc.rec.AMORTIZA = ledger::amountInAccountCurrency(ccc.rec.MONCOD.view(), dcc.rec).value_or(0.0);
    setForceRefresh(true);
    refresh();
}

bool UPDATEDCTACTE::checkEntry(int control)
{
    if (control == Payment || control == Rate)
        amortize();
    if (control == Payment || control == Number)
        focusControl(controls().number(Remark));
    return true;
}

// The rate on every request, then the debt: the payments with this line in its new amount in place of
// the old may reach the debt to the cent, not pass it. The ledger tests both again as it writes, on the
// account as it stands then.
bool UPDATEDCTACTE::checkRecord()
{
    readAccount();
    if (ledger::missingRate(ccc.rec.MONCOD.view(), dcc.rec)) {
        tell(ledger::Refusal::MissingRate, Rate);
        return false;
    }
    amortize();
    if (compareAmounts(ccc.rec.DEUDA, ccc.rec.PAGOS + dcc.rec.AMORTIZA - LD_PAGO) < 0) {
        tell(ledger::Refusal::Overpayment, Payment);
        return false;
    }
    return true;
}

void UPDATEDCTACTE::tell(ledger::Refusal refusal, int focus)
{
    const ledger::RefusalMessage message = ledger::payablesMessage(refusal, dcc.rec.NROMOV);
    questionPresenter().tell({ message.caption, message.text });
    focusControl(controls().number(focus));
}

} // namespace vlm::accounts
