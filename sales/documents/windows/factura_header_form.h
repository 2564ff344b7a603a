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
#include "sales/documents/guide_invoicing.h"
#include "shell/support/form/update_form.h"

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
class UPDATECABECERA_FACTURAS final : public UpdateForm {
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
        GuideCode,
        GuideSeries,
        GuideNumber,
        ContactKind,
        Contact,
        ContactPick,
        Condition,
        ConditionPick,
        Discount,
        Salesman,
        SalesmanPick,
        Order
    };

    UPDATECABECERA_FACTURAS();
    static WindowLayout layout();

    File<Almacen> alm;
    File<CabMov> cab;
    File<Contacto> con;
    File<Document> doc;
    File<TipoVtas> tvt;
    File<VenClien> vnc;
    File<Vendedor> ven;

protected:
    bool admitsRequest() override;
    void primeFields() override;
    void windowOpened() override;
    void refreshWindow() override;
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
