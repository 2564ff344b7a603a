#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "sales/documents/typed_header_actions.h"
#include "shell/support/form/update_form.h"

namespace vlm::sales {

// The header form of a sales document entered by its amounts: numbered at once in the movements' key,
// its document type and client always looked up (client 0 included), its condition and salesman looked
// up when given; its change and deletion refused as `refuse` says of the header as stored then.
class TypedSaleForm : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Number,
        Date,
        Warehouse,
        WarehousePick,
        DocumentCode,
        DocumentPick,
        Series,
        DocumentNumber,
        RefCode,
        RefSeries,
        RefNumber,
        ContactKind,
        Contact,
        ContactPick,
        Condition,
        ConditionPick,
        Salesman,
        SalesmanPick,
        Text,
        TaxedBase,
        ExemptBase,
        Igv
    };

    File<Almacen> alm;
    File<CabMov> cab;
    File<Contacto> con;
    File<Document> doc;
    File<TipoVtas> tvt;
    File<VenClien> vnc;
    File<Vendedor> ven;

protected:
    TypedSaleForm(std::string name, WindowLayout layout, const char* rightName, TypedRefusal refuse, bool followDate);

    // The rows of the referenced document: its prompt, then type, series and number.
    static std::vector<ControlDecl> referenceRows(const char* prompt);
    // The client, condition and salesman rows.
    static std::vector<ControlDecl> partyRows();
    static ControlDecl amount(const char* use, int name, const char* tip);
    static WindowLayout formLayout(std::vector<ControlDecl> general, QString ok);

    // Refuses a handed header as `refuse_` says, before anything opens; true when it may open.
    bool admitsHanded();
    // Tells the user why the record is refused; false when it is.
    bool refuseWith(const std::optional<std::string>& refusal);
    void refreshWindow() override;

    TypedRefusal refuse_;
};

} // namespace vlm::sales
