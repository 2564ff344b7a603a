#include "accounts/windows/update_dctacte.h"

#include "accounts/windows/payment_store.h"
#include "dictionary/ledger/amortization.h"
#include "dictionary/ledger/ledger.h"
#include "dictionary/whole_figures.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::accounts {

namespace {

bool collects(const PaymentVariant& variant)
{
    return variant.kind == PaymentKind::Collections;
}

} // namespace

// Collections ask for a document and a currency even when left empty; payments let them be blank.
UPDATEDCTACTE::UPDATEDCTACTE(PaymentKind kind)
    : UpdateForm(paymentVariant(kind).procedure, layout(paymentVariant(kind)),
        { .insertTitle = "Agregando registro a Det Cta Cte",
            .changeTitle = "Cambiando registro a Det Cta Cte",
            .deleteInWindow = true,
            .deleteTitle = "Eliminando registro a Det Cta Cte" })
    , variant_(paymentVariant(kind))
{
    const bool collection = collects(variant_);
    formOver(dcc, std::make_unique<PaymentStore>(dcc, variant_));
    useFile(ccc);
    lookup({ .entry = Document,
               .label = "Documento",
               .pickList = "BROWSEDOCUMENT",
               .required = collection,
               .button = DocumentPick },
        documents, "Docume01");
    if (collection)
        lookup({ .entry = Bank, .label = "Banco", .pickList = "BROWSEBANCO", .button = BankPick }, banks, "KeyCodBan");
    lookup({ .entry = Currency,
               .label = "Moneda",
               .pickList = "BROWSEMONEDA",
               .required = collection,
               .button = CurrencyPick },
        currencies, "Moneda01");
    // The form opens with the whole balance as the payment: one Enter must not pay it unseen.
    completeByEnterAfter({ Payment });
}

WindowLayout UPDATEDCTACTE::layout(const PaymentVariant& variant)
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
    };
    if (collects(variant)) {
        for (ControlDecl& c : std::vector<ControlDecl> {
                 prompt("BANCO :"),
                 entry("DCC:CODBAN", "@p##p").named(Bank),
                 button("...").named(BankPick),
                 entry("BAN:NOMBRE", "@s40").named(BankName).asReadOnly(),
                 prompt("DEPOSITO :"),
                 entry("DCC:FCHDEP", "@d06b").named(Deposit),
                 calendarButton("DCC:FCHDEP"),
                 prompt("DISPONIBLE :"),
                 entry("DCC:FCHDIS", "@d06b").named(Available),
                 calendarButton("DCC:FCHDIS"),
             })
            general.push_back(std::move(c));
    }
    for (ControlDecl& c : std::vector<ControlDecl> {
             prompt("MONEDA :"),
             entry("DCC:MONCOD", "@s2").named(Currency),
             button("...").named(CurrencyPick),
             prompt("PAGO :"),
             entry("DCC:PAGO", WholePositiveAmountPicture).named(Payment),
             prompt("T.C. :"),
             entry("DCC:DOLAR", "@n6.3").named(Rate),
             prompt("AMORTIZA :"),
             entry("DCC:AMORTIZA", WholeAmountPicture).named(Amortization).asReadOnly(),
             prompt("OBSERVACION :"),
             entry("DCC:OBSERVACION", "@s40").named(Remark),
             prompt("NRO MOV :"),
             entry("DCC:NROMOV", "@p#######p").named(Account).asReadOnly(),
         })
        general.push_back(std::move(c));
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Detalle de Cta Cte",
        .controls = withFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }) };
}

// A line of no account ends at once, without a word; a settled account takes no new payment; a line
// whose dates or rate OK would refuse cannot be deleted either, and says why before its window opens.
bool UPDATEDCTACTE::admitsRequest()
{
    const DCtaCte* handed = request().recordAs<DCtaCte>();
    if (!handed || handed->NROMOV == 0)
        return false;
    if (originalRequest() == Request::Delete)
        return !refusesDeletion(*handed);
    if (originalRequest() != Request::Insert)
        return true;
    File<CCtaCte> account;
    if (!account.open())
        return true; // the form's own opening reports it
    account.rec.NROMOV = handed->NROMOV;
    if (account.get("KeyNroMov") && ledger::settled(account.rec)) {
        const ledger::RefusalMessage message = refusalMessage(variant_, ledger::Refusal::Settled, handed->NROMOV);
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

// The whole balance, in soles, whatever the account's currency: the user converts it. A collection is
// taken as a cheque deposited today, available three days later.
void UPDATEDCTACTE::primeFields()
{
    readAccount();
    dcc.rec.FECHA = today();
    dcc.rec.MONCOD = "MN";
    dcc.rec.PAGO = ccc.rec.SALDO;
    dcc.rec.DOLAR = 0;
    dcc.rec.AMORTIZA = 0;
    if (collects(variant_)) {
        dcc.rec.DOCCOD = "CH";
        dcc.rec.FCHDEP = today();
        dcc.rec.FCHDIS = today() + 3;
    }
}

// Every test works on the account as it stands when the window is drawn again; the bank's name is the
// stored one, blank for a bank that is not there.
void UPDATEDCTACTE::refreshWindow()
{
    readAccount();
    if (collects(variant_))
        readBank();
    UpdateForm::refreshWindow();
}

void UPDATEDCTACTE::readAccount()
{
    ccc.clear();
    ccc.rec.NROMOV = dcc.rec.NROMOV;
    if (!ccc.get("KeyNroMov"))
        ccc.clear();
}

void UPDATEDCTACTE::readBank()
{
    banks.clear();
    banks.rec.CODBAN = dcc.rec.CODBAN;
    if (dcc.rec.CODBAN == 0 || !banks.get("KeyCodBan"))
        banks.clear();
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
    if (control == Payment || control == Number || control == Available)
        focusControl(controls().number(Remark));
    if (control == Bank) {
        setForceRefresh(true);
        refresh();
    }
    return true;
}

bool UPDATEDCTACTE::refusesDeletion(const DCtaCte& line)
{
    File<CCtaCte> account;
    if (!account.open())
        return false; // the form's own opening reports it
    account.rec.NROMOV = line.NROMOV;
    if (!account.get("KeyNroMov"))
        account.clear();
    const PaymentVerdict verdict = checkPayment(variant_, account.rec, line, line.AMORTIZA, true);
    if (verdict.fault == PaymentFault::None)
        return false;
    const ledger::RefusalMessage message = faultMessage(variant_, verdict.fault);
    questionPresenter().tell({ message.caption, message.text });
    return true;
}

// The checks of OK on the account as it stands now; the ledger tests the rate and the debt again as it
// writes, on the account as it stands then.
bool UPDATEDCTACTE::checkRecord()
{
    readAccount();
    const PaymentVerdict verdict = checkPayment(variant_, ccc.rec, dcc.rec, LD_PAGO, false);
    if (verdict.fault == PaymentFault::AvailableBeforeDeposit) {
        tell(faultMessage(variant_, verdict.fault), Available);
        return false;
    }
    if (verdict.fault == PaymentFault::MissingRate) {
        tell(faultMessage(variant_, verdict.fault), Rate);
        return false;
    }
    amortize();
    if (verdict.fault == PaymentFault::Overpayment) {
        tell(faultMessage(variant_, verdict.fault), Payment);
        return false;
    }
    return true;
}

void UPDATEDCTACTE::tell(const ledger::RefusalMessage& message, int focus)
{
    questionPresenter().tell({ message.caption, message.text });
    focusControl(controls().number(focus));
}

} // namespace vlm::accounts
