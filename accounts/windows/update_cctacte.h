#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "shell/support/form/indexed_form_store.h"
#include "shell/support/form/update_form.h"

namespace vlm::accounts {

// An account header as its form writes it: a new one numbered in the one number space of movements
// and hand-entered accounts.
class AccountHeaderStore final : public IndexedFormStore {
public:
    explicit AccountHeaderStore(File<CCtaCte>& account);

    Status open() override { return movements_.open(); }
    Status nextNumber(int key, std::int64_t& number) override;

private:
    File<CabMov> movements_;
};

// One account entered by hand, corrected or deleted; an account with payments is neither changed nor
// deleted here. Its balance is always its debt less its payments.
class UPDATECCTACTE final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Kind,
        Number,
        Contact,
        ContactPick,
        ContactName,
        Date,
        Due,
        DueCalendar,
        Document,
        DocumentPick,
        Series,
        DocumentNumber,
        Currency,
        CurrencyPick,
        Debt,
        Payments,
        Balance,
        Remark,
    };

    UPDATECCTACTE();
    static WindowLayout layout();

    File<CCtaCte> ccc;
    File<Contacto> contacts;
    File<vlm::Document> documents;
    File<Moneda> currencies;

protected:
    bool admitsRequest() override;
    void primeFields() override;
    void windowOpened() override;
    void refreshWindow() override;
    bool checkEntry(int control) override;
    bool checkRecord() override;

private:
    bool numberFree();

    File<CabMov> movements_; // read apart from the account being edited
    File<CCtaCte> accounts_;
};

} // namespace vlm::accounts
