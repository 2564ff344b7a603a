#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "shell/support/browse/browse_procedure.h"

#include <string>

namespace vlm::accounts {

// One contact's current accounts by due date, with the payments of the highlighted one below and what
// the accounts still owe in soles and in dollars. The forms write the accounts and payments; the
// account's payments and balance show as stored once a payment form has written them.
class BROWSECCTACTE final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        ContactPick = FirstControlName,
        Contact,
        ContactName,
        ContactWord,
        Sheet,
        Accounts,
        SolesTotal,
        DollarsTotal,
        Close,
        AddAccount,
        ChangeAccount,
        DeleteAccount,
        Help,
        Payments,
        AddPayment,
        ChangePayment,
        DeletePayment,
    };

    // "PAGAR" lists the payables of providers; any other mode the receivables of clients.
    explicit BROWSECCTACTE(const std::string& mode = "PAGAR");
    static WindowLayout layout(bool payables);

    File<CCtaCte> ccc;
    File<DCtaCte> dcc;
    File<Contacto> contacts;

    Real LD_SALSOL = 0;
    Real LD_SALDOL = 0;

protected:
    void setUp() override;
    void refreshWindow() override;

private:
    void pickContact();
    void readAgain();
    void readContactAndTotals();
    bool highlightedAccountChanged();

    bool payables_;
    String<10> LD_CONTACTO;
    File<CCtaCte> walk_; // the contact's accounts added up, apart from the list's buffer
};

} // namespace vlm::accounts
