#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov2.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/detmov2.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/work_file_run.h"
#include "sales/documents/guide_invoicing.h"
#include "shell/support/browse/browse_procedure.h"

#include <memory>

namespace vlm::sales {

inline constexpr const char* ProcessedTitle = "PROCESADO";
inline constexpr const char* ProcessedMessage
    = " PARA MODIFICAR LOS PRECIOS O IMPRIMIR LA FACTURA ||  DEBE INGRESAR A LA OPCIÓN DE FACTURAS || ";

// One factura from the open guides of a client or of the client's economic group: " Guias" gathers the
// guides of the last 90 days into the station's guide copy (the client's marks stay while the client
// does), lets the user mark them, merges and prices their lines for the client; "Procesar" writes the
// factura, its lines and its links to the guides at once, refusing all if a guide was billed meanwhile.
// The window holds the station's guide and line copies while it is open.
class FACTURAR_GUIAS final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        Serie = FirstControlName,
        Number,
        Date,
        ClientPick,
        Client,
        ClientName,
        ConditionPick,
        Condition,
        ConditionName,
        SalesmanPick,
        Salesman,
        SalesmanName,
        Discount,
        Order,
        Guides,
        Process,
        Lines,
        Close,
        Items,
        Total
    };

    FACTURAR_GUIAS();
    ~FACTURAR_GUIAS() override;
    static WindowLayout layout();

    File<Articulo> art;
    File<CabMov2> cab2;
    File<Contacto> con;
    File<DetMov2> det2;
    File<TipoVtas> tvt;
    File<Unidades> uni;
    File<VenClien> vnc;
    File<Vendedor> ven;

    Long LD_SERIE = 0;
    Long LD_NUMERO = 0;
    Long LD_FECHA = 0;
    Long LD_CONCOD = 0;
    Long LD_CODVTA = 0;
    Long LD_VENCOD = 0;
    Real LD_DSCTO = 0;
    String<20> LD_ORDCOM;
    Long LD_ITEMS = 0;
    Real Gd_Total = 0;

protected:
    bool admitsRequest() override;
    void setUp() override;
    void refreshWindow() override;

private:
    void codeAccepted(int control);
    bool pick(int control);
    void showNames();
    void clientChosen();
    void gatherGuides();
    Status copyOpenGuides(GuideInvoiceFiles& files);
    Status priceMarkedLines(GuideInvoiceFiles& files, std::vector<PricingNotice>& notices);
    void processFactura();
    bool refuseMissing(Long code, const char* caption, const char* text, int focus);
    std::vector<CabMov> markedGuides();
    Status emptyLines();

    std::unique_ptr<WorkFileRun> run_;
    Long copyClient_ = 0; // the client whose guides the copy holds
    std::string lastPrice_; // the client's last-price mark
};

// The guides of the copy, the ones to bill marked: "&Seleccionar" marks or unmarks the one highlighted.
class SELECCIONAR_GUIAS final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Toggle, Accept };

    SELECCIONAR_GUIAS();
    static WindowLayout layout();

    File<CabMov2> cab2;
    File<Contacto> con;
    File<Transac> tra;

private:
    void toggle();

    File<CabMov2> marks_;
};

} // namespace vlm::sales
