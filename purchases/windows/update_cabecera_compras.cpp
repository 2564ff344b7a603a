#include "purchases/windows/update_cabecera_compras.h"

#include "dictionary/globals.h"
#include "purchases/catalogue.h"
#include "purchases/windows/purchase_kind.h"
#include "purchases/windows/purchase_stores.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"

#include <QAbstractButton>

namespace vlm::purchases {

namespace {

constexpr const char* PrintedTitle = "ADVERTENCIA";
constexpr const char* RateTitle = "COMPRA EN DOLARES";
constexpr const char* NoRateMessage = "FALTA INGRESAR EL TIPO DE CAMBIO ||";

template <class R> void readForDisplay(File<R>& file, std::string_view key)
{
    if (!file.get(key))
        file.clear();
}

} // namespace

UPDATECABECERA_COMPRAS::UPDATECABECERA_COMPRAS()
    : UpdateForm(Purchases.headerFormName(), layout(),
        { .insertTitle = "Agregando Comprobante",
            .changeTitle = "Cambiando Comprobante",
            .autoKey = "CabMov01",
            .keyLabels = { { "CabMov01", "Numero" } },
            .deleteInWindow = true,
            .deleteTitle = "Eliminando Comprobante" })
{
    setRights("UpdateCabecera_Ingresos", "Access|OK|Cancelar|Ayuda");
    formOver(cab, std::make_unique<PurchaseHeaderStore>(cab));
    useFile(tra);
    lookup({ .entry = Contact,
               .label = "Contacto",
               .pickList = "SELECTCONTACTO",
               .required = true,
               .button = ContactPick },
        con, "Contac01");
    lookup({ .entry = DocumentCode,
               .label = "Documento",
               .pickList = "BROWSEDOCUMENT",
               .required = true,
               .button = DocumentPick },
        doc, "Docume01");
    lookup(
        { .entry = Currency, .label = "Moneda", .pickList = "BROWSEMONEDA", .required = true, .button = CurrencyPick },
        mon, "Moneda01");
    // A condition the pick list does not settle is left as typed.
    lookup({ .entry = Condition,
               .label = "Condicion",
               .pickList = "BROWSETIPOCOMP",
               .mustExist = false,
               .button = ConditionPick },
        tco, "KeyCodCom");
    lookup({ .entry = Warehouse,
               .label = "Almacen",
               .pickList = "BROWSEALMACEN",
               .required = true,
               .button = WarehousePick },
        alm, "Almace01");
    bindings().addLocal("Gd_Tipo_Contacto", Gd_Tipo_Contacto);
}

WindowLayout UPDATECABECERA_COMPRAS::layout()
{
    std::vector<ControlDecl> general {
        prompt("MOVIMIENTO # "),
        entry("CAB:NROMOV", "@p#######p").named(Number).asReadOnly(),
        prompt("FECHA INGRESO :"),
        entry("CAB:FECHA", "@d06b").named(Date).withTip("Fecha de Ingreso"),
        combo("Gd_Tipo_Contacto", { "CLIENTE", "PROVEEDOR" }).named(ContactKind),
        prompt("CONTACTO :"),
        button("...").named(ContactPick),
        entry("CAB:CONCOD", "@p####p").named(Contact).withTip("Contacto"),
        entry("CON:CONRAZ", "@s60").asReadOnly(),
        prompt("DOCUMENTO :"),
        button("...").named(DocumentPick),
        entry("CAB:DOCCOD", "@s2").named(DocumentCode).withTip("Documento"),
        prompt(" SERIE :"),
        entry("CAB:SERIE", "@p###p").named(Series).withTip("Serie"),
        prompt("NUMERO :"),
        entry("CAB:NUMERO", "@p#######p").named(DocumentNumber).withTip("Numero"),
        prompt("FECHA :"),
        entry("CAB:FCHDOC", "@d06b").named(DocumentDate).withTip("Fecha del Documento"),
        prompt("MONEDA :"),
        button("...").named(CurrencyPick),
        entry("CAB:MONCOD", "@s2").named(Currency).withTip("Moneda"),
        prompt(" T.C. :"),
        entry("CAB:DOLVEN", "@n6.3").named(Rate).withTip("T.C. Venta"),
        prompt("INCLUYE I.G.V. :"),
        combo("CAB:INCLUYE", { "SI", "NO" }).named(TaxIncluded),
        prompt("% DSCTO :"),
        entry("CAB:P_DSCTO", "@n5.2").named(Discount).withTip("% Descuento"),
        prompt("CONDICION :"),
        button("...").named(ConditionPick),
        entry("CAB:CODCOM", "@p##p").named(Condition).withTip("Condicion"),
        entry("TCO:DESCOM", "@s40").asReadOnly(),
        prompt("ALMACEN :"),
        button("...").named(WarehousePick),
        entry("CAB:ALMCOD", "@p##p").named(Warehouse).withTip("Almacen"),
        entry("ALM:ALMNOM", "@s40").asReadOnly(),
        prompt("OBSERVACION :"),
        memo("CAB:Observacion").named(Note),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Cabecera del Comprobante",
        .controls = withGuardedFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }) };
}

// A printed purchase is refused before the rights are asked, for every request.
bool UPDATECABECERA_COMPRAS::admitsRequest()
{
    const CabMov* handed = request().recordAs<CabMov>();
    if (!handed)
        return true;
    if (const auto locked = warehouse::lockMessage(*handed)) {
        questionPresenter().tell({ handed->IMPRESO == "SI" ? PrintedTitle : warehouse::LockTitle, *locked });
        return false;
    }
    return true;
}

void UPDATECABECERA_COMPRAS::primeFields()
{
    cab.rec.FECHA = today();
    cab.rec.FCHDOC = today();
    cab.rec.TRACOD = Gd_CFG_Compra;
    cab.rec.DOCCOD = "FA";
    cab.rec.SERIE = 1;
    cab.rec.MONCOD = "MN";
    cab.rec.ALMCOD = Gd_CFG_Almacen;
    cab.rec.INCLUYE = "SI";
    cab.rec.PIGV = Gd_CFG_IGV;
    cab.rec.TIPMOV = Purchases.direction;
    cab.rec.FLGANU = "NO";
    cab.rec.IMPRESO = "NO";
}

// The condition follows a supplier picked with "..." as it follows one typed.
void UPDATECABECERA_COMPRAS::windowOpened()
{
    connect(
        control<QAbstractButton>(ContactPick), &QAbstractButton::clicked, this, [this] { takeSuppliersCondition(); });
}

void UPDATECABECERA_COMPRAS::refreshWindow()
{
    tco.rec.CODCOM = cab.rec.CODCOM;
    readForDisplay(tco, "KeyCodCom");
    con.rec.CONCOD = supplierCode(cab.rec);
    readForDisplay(con, "Contac01");
    tra.rec.TRACOD = cab.rec.TRACOD;
    readForDisplay(tra, "Transa01");
    alm.rec.ALMCOD = cab.rec.ALMCOD;
    readForDisplay(alm, "Almace01");
    UpdateForm::refreshWindow();
}

bool UPDATECABECERA_COMPRAS::checkEntry(int control)
{
    if (control == Contact)
        takeSuppliersCondition();
    return true;
}

// A supplier's usual condition fills a condition not chosen yet; one chosen is never replaced. The
// contact was just read by its lookup or taken from its pick list.
void UPDATECABECERA_COMPRAS::takeSuppliersCondition()
{
    if (cab.rec.CODCOM != 0 || con.rec.CONCOD != supplierCode(cab.rec) || con.rec.CONCOD == 0)
        return;
    cab.rec.CODCOM = con.rec.CODCOM;
    setForceRefresh(true);
    refresh();
}

// A purchase in dollars needs its rate: every soles value of its lines is taken at it.
bool UPDATECABECERA_COMPRAS::checkRecord()
{
    if (cab.rec.MONCOD != "ME" || cab.rec.DOLVEN != 0)
        return true;
    questionPresenter().tell({ RateTitle, NoRateMessage });
    focusControl(controls().number(Rate));
    return false;
}

} // namespace vlm::purchases
