#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/banco.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/concepto.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/moneda.h"
#include "shell/support/form/update_form.h"

namespace vlm::accounts {

// The form of one issued cheque: its bank and currency must exist, its provider and concept may be
// left at 0, and its weekdays, deferred date, state and detail follow the cheque rules as each entry is
// accepted and again at OK. One cheque per bank, currency and number.
class UPDATECHEQUE final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Issued,
        IssuedDay,
        Bank,
        BankButton,
        BankName,
        Currency,
        CurrencyButton,
        CurrencyName,
        Number,
        Kind,
        Amount,
        Provider,
        ProviderButton,
        ProviderName,
        Concept,
        ConceptButton,
        ConceptName,
        Detail,
        Deferred,
        DeferredDay,
        Cashed,
        CashedDay,
        Remarks,
        State,
    };

    UPDATECHEQUE();

    File<Cheque> cheques;
    File<Banco> banks;
    File<Moneda> currencies;
    File<Contacto> contacts;
    File<Concepto> concepts;

protected:
    void setUp() override;
    void primeFields() override;
    bool checkEntry(int control) override;

private:
    static WindowLayout layout();
    void providerPicked();
    std::string providerName() const;
};

} // namespace vlm::accounts
