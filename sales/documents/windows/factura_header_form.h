#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/documents/guide_invoicing.h"
#include "sales/documents/windows/sale_header_form.h"

namespace vlm::sales {

class FacturaHeaderStore;

inline constexpr const char* GuideFacturaTitle = "FACTURA DE GUIAS";
inline constexpr const char* GuideFacturaMessage = " SÓLO PUEDE MODIFICAR PRECIOS E IMPRIMIR ||";
inline constexpr const char* PrintedFacturaMessage = "     DOCUMENTO IMPRESO ||";
inline constexpr const char* ConditionTitle = "CONDICION DE VENTA";

// The header of a factura that invoices one remission guide. The guide it names gives it its client,
// and its client an empty condition and salesman; the header is written together with the guide's link
// and, when the guide changed or the factura has no lines, its lines copied from the guide and priced
// for the client, so that prices put right on its lines survive a save. A guide that does not exist,
// is annulled or another factura invoices is refused. A printed factura and one made from several
// guides open for nothing.
class UPDATECABECERA_FACTURAS final : public SaleHeaderForm {
    Q_OBJECT
public:
    enum FacturaControl {
        GuideCode = ReferenceCode,
        GuideSeries = ReferenceSeries,
        GuideNumber = ReferenceNumber,
        Discount = FirstOwnControl,
        Order
    };

    UPDATECABECERA_FACTURAS();
    static WindowLayout layout();

protected:
    bool admitsRequest() override;
    void primeFields() override;
    void windowOpened() override;
    bool checkEntry(int control) override;
    bool checkRecord() override;
    std::any answerRecord() override;

private:
    bool takeGuide();
    bool conditionAgreed();

    FacturaHeaderStore* store_ = nullptr;
    DocumentRef previous_; // the guide the factura named as the form opened
    File<CabMov> guide_; // the guides looked up, apart from the header being edited
};

} // namespace vlm::sales
