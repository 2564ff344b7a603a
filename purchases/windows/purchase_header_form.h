#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipocomp.h"
#include "shell/support/form/update_form.h"

#include <memory>

namespace vlm::purchases {

// What every purchase header form is, whether the purchase is entered line by line or by its amounts:
// numbered at once among the movements, deleted in its window, the supplier's document with its
// contact, type, currency and rate, and its purchase condition. A printed or annulled purchase opens
// for nothing; a purchase in dollars is not written without its rate; a supplier's usual condition
// fills a condition not chosen yet.
class PurchaseHeaderForm : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Number,
        Date,
        ContactKind,
        ContactPick,
        Contact,
        DocumentPick,
        DocumentCode,
        Series,
        DocumentNumber,
        DocumentDate,
        CurrencyPick,
        Currency,
        Rate,
        ConditionPick,
        Condition,
        Note,
        // purchases entered line by line
        TaxIncluded,
        Discount,
        WarehousePick,
        Warehouse,
        // purchases entered by their amounts
        TaxedBase,
        ExemptBase,
        Tax
    };

    File<CabMov> cab;
    File<Contacto> con;
    File<Document> doc;
    File<Moneda> mon;
    File<TipoComp> tco;

protected:
    using StoreOver = std::unique_ptr<FormStore> (*)(File<CabMov>&);
    // `direction` is the CAB:TIPMOV its purchases carry.
    PurchaseHeaderForm(std::string name, WindowLayout layout, StoreOver store, const char* direction);

    // The rows from the movement number down to the rate, and the condition's row.
    static std::vector<ControlDecl> documentRows();
    static std::vector<ControlDecl> conditionRows();
    // The form's layout: its rows on one tab, closed by the observation and the guarded buttons.
    static WindowLayout headerLayout(std::vector<ControlDecl> general);

    bool admitsRequest() override;
    void primeFields() override;
    void windowOpened() override;
    void refreshWindow() override;
    bool checkEntry(int control) override;
    bool checkRecord() override;

private:
    void takeSuppliersCondition();

    const char* direction_;
};

} // namespace vlm::purchases
