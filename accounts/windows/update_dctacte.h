#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "accounts/payment_check.h"
#include "dictionary/ledger/ledger.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "shell/support/form/update_form.h"

namespace vlm::accounts {

// One payment on a payable, in any currency: converted into the account's currency, refused without
// the day's rate where dollars are involved and when it would pay more than is owed, and written with
// the account's payments and balance in one action. Answers completed with the line as written.
class UPDATEDCTACTE : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Date,
        CashVoucher,
        Document,
        DocumentPick,
        Number,
        Currency,
        CurrencyPick,
        Payment,
        Rate,
        Amortization,
        Remark,
        Account,
        // Collections only.
        Bank,
        BankPick,
        BankName,
        Deposit,
        Available,
    };

    UPDATEDCTACTE()
        : UPDATEDCTACTE(PaymentKind::Payables)
    {
    }
    static WindowLayout layout(const PaymentVariant& variant);

    File<DCtaCte> dcc;
    File<CCtaCte> ccc;
    File<vlm::Document> documents;
    File<Moneda> currencies;
    File<Banco> banks;

protected:
    explicit UPDATEDCTACTE(PaymentKind kind);

    bool admitsRequest() override;
    bool prepareRecords() override;
    void primeFields() override;
    void refreshWindow() override;
    bool checkEntry(int control) override;
    bool checkRecord() override;

private:
    void readAccount();
    void readBank();
    void amortize();
    bool refusesDeletion(const DCtaCte& line);
    void tell(const ledger::RefusalMessage& message, int focus);

    const PaymentVariant& variant_;
    Real LD_PAGO = 0; // the line's amortization as it stood when the form opened
};

// One collection on a receivable: the payment form with the bank the money went to and the days it was
// deposited and is available, which may not come before the deposit.
class UPDATEDCTACTE_VTAS final : public UPDATEDCTACTE {
    Q_OBJECT
public:
    UPDATEDCTACTE_VTAS()
        : UPDATEDCTACTE(PaymentKind::Collections)
    {
    }
};

} // namespace vlm::accounts
