#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/banco.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "shell/support/browse/browse_procedure.h"

#include <string>

namespace vlm::accounts {

// What tells the payables' list from the receivables' list: rights, the payment form it calls, and the
// collections' bank column and own buttons. The mode (what is listed) is apart from it.
struct AccountsBrowseVariant {
    const char* procedure;
    const char* rightName;
    const char* rightList;
    const char* paymentForm;
    bool collections;
};
inline constexpr AccountsBrowseVariant PayablesBrowse { "BROWSECCTACTE", "BrowseCCtaCte",
    "Access|Agregar|Cambiar|Eliminar|Agrega Pago|Cambia Pago|Elimina Pago", "UPDATEDCTACTE", false };
inline constexpr AccountsBrowseVariant ReceivablesBrowse { "BROWSECCTACTE_VTAS", "BrowseCCtaCte_Vtas",
    "Access|Agregar|Cambiar|Eliminar|Aprobado|Agrega Pago|Cambia Pago|Elimina Pago|Cancelacion", "UPDATEDCTACTE_VTAS",
    true };

// One contact's current accounts by due date, with the payments of the highlighted one below and what
// the accounts still owe in soles and in dollars. The forms write the accounts and payments; the
// account's payments and balance show as stored once a payment form has written them.
class BROWSECCTACTE : public BrowseProcedure {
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
        // Receivables only.
        Approve,
        Print,
        Settle,
    };

    // "PAGAR" lists the payables of providers; any other mode the receivables of clients.
    explicit BROWSECCTACTE(const std::string& mode = "PAGAR")
        : BROWSECCTACTE(mode, PayablesBrowse)
    {
    }
    static WindowLayout layout(bool payables, const AccountsBrowseVariant& variant = PayablesBrowse);

    File<CCtaCte> ccc;
    File<DCtaCte> dcc;
    File<Contacto> contacts;
    File<Banco> banks; // the collections' bank names

    Real LD_SALSOL = 0;
    Real LD_SALDOL = 0;

protected:
    BROWSECCTACTE(const std::string& mode, const AccountsBrowseVariant& variant);

    void setUp() override;
    void refreshWindow() override;
    void readAgain();
    // Whether the contact chosen has accounts listed; each account button works on the highlighted one.
    bool anyAccountListed() const;

private:
    void pickContact();
    void readContactAndTotals();
    bool highlightedAccountChanged();

    bool payables_;
    String<10> LD_CONTACTO;
    File<CCtaCte> walk_; // the contact's accounts added up, apart from the list's buffer
};

} // namespace vlm::accounts
