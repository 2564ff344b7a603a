#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/caja.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/saldocja.h"
#include "shell/support/form/update_form.h"

namespace vlm::cash {

// The form of one cash movement of the box and currency the movement list hands it. Only a movement
// saved today may be changed or deleted; the account's type decides which amount it takes; OK works
// out the kind, today's rate, the amount in soles and the processing day, and the movement is written
// with its posting to today's balance of the box in one step.
class UPDATEMOVIMIEN final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        BoxEntry,
        BoxName,
        Currency,
        Date,
        PickAccount,
        AccountEntry,
        AccountName,
        Income,
        Expense,
        Remark
    };

    UPDATEMOVIMIEN();

    File<Movimien> movements;
    File<SaldoCja> balances;
    File<Caja> boxes;
    File<Cuentas> accounts;
    File<Dolar> rates;

protected:
    bool admitsRequest() override;
    void primeFields() override;
    void windowOpened() override;
    bool checkEntry(int control) override;
    bool checkRecord() override;
    void refreshWindow() override;

private:
    static WindowLayout layout();
    // The account the movement names, read again; false when there is none.
    bool readAccount();
    // The amounts the account's type lets the user enter; false (told) for a summary account.
    bool applyAccountType();
    // The account typed or picked: its type applied, and when it is another account than the one the
    // amounts were entered for, the amount it does not take emptied.
    bool chooseAccount();
    static void tell(std::string_view text);

    // The account the amounts on screen were entered for: OK accepting the same account again empties
    // nothing, so a stored amount the account does not take is refused, not silently dropped.
    String<10> amountsAccount_;
};

} // namespace vlm::cash
