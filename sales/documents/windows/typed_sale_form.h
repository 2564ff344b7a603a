#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/documents/typed_header_actions.h"
#include "sales/documents/windows/sale_header_form.h"

namespace vlm::sales {

// The header form of a sales document entered by its amounts: numbered at once in the movements' key,
// its document type and client always looked up (client 0 included), its condition and salesman looked
// up when given; its change and deletion refused as `refuse` says of the header as stored then.
class TypedSaleForm : public SaleHeaderForm {
    Q_OBJECT
public:
    enum TypedControl {
        RefCode = ReferenceCode,
        RefSeries = ReferenceSeries,
        RefNumber = ReferenceNumber,
        Text = FirstOwnControl,
        TaxedBase,
        ExemptBase,
        Igv
    };

protected:
    TypedSaleForm(std::string name, WindowLayout layout, const char* rightName, TypedRefusal refuse, bool followDate);

    static ControlDecl amount(const char* use, int name, const char* tip);
    static WindowLayout formLayout(std::vector<ControlDecl> general, QString ok);

    // Refuses a handed header as `refuse_` says, before anything opens; true when it may open.
    bool admitsHanded();
    // Tells the user why the record is refused; false when it is.
    bool refuseWith(const std::optional<std::string>& refusal);

    TypedRefusal refuse_;
};

} // namespace vlm::sales
