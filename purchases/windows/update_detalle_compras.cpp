#include "purchases/windows/update_detalle_compras.h"

#include "dictionary/rounding.h"
#include "dictionary/shared_lookups.h"
#include "dictionary/whole_figures.h"
#include "purchases/windows/purchase_kind.h"
#include "purchases/windows/purchase_stores.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"

namespace vlm::purchases {

namespace {

constexpr const char* NoSalePriceMessage = "FALTA PRECIO DE VENTA ||";

WindowLayout purchaseLineLayout()
{
    using Form = UPDATEDETALLE_COMPRAS;
    return Form::layout({},
        {
            entry("LD_MONEDA", "@s3").named(Form::CurrencySymbol).asReadOnly(),
            prompt("VENTA :").named(Form::SalePriceLabel),
            entry("LD_VENTA", WholeAmountPicture).named(Form::SalePrice).asReadOnly(),
        });
}

} // namespace

UPDATEDETALLE_COMPRAS::UPDATEDETALLE_COMPRAS()
    : StockLineForm(
        Purchases, Purchases.lineFormName(), purchaseLineLayout(),
        [](File<DetMov>& line) -> std::unique_ptr<FormStore> { return std::make_unique<PurchaseLineStore>(line); },
        "BROWSEARTICULO_GENERAL")
{
    setRights("UpdateDetalle_Ingresos", "Access|...|OK|Cancelar|Ayuda");
    guard(controls().number(ArticlePick), "...");
    useFile(cat);
    useFile(lin);
    bindings().addLocal("LD_VENTA", LD_VENTA);
    bindings().addLocal("LD_MONEDA", LD_MONEDA);
}

// A new line shows no sales price until its cost is entered; a line changed or deleted shows it from
// the start, at 0 until the cost is accepted.
void UPDATEDETALLE_COMPRAS::primeFields()
{
    StockLineForm::primeFields();
    LD_VENTA = 0;
    LD_MONEDA = "S/.";
    salePriceShown_ = false;
}

void UPDATEDETALLE_COMPRAS::windowOpened()
{
    StockLineForm::windowOpened();
    if (originalRequest() != Request::Insert) {
        LD_MONEDA = "";
        salePriceShown_ = true;
    }
    refresh();
}

void UPDATEDETALLE_COMPRAS::refreshWindow()
{
    for (int shown : { CurrencySymbol, SalePriceLabel, SalePrice })
        if (QWidget* w = control(shown))
            w->setVisible(salePriceShown_);
    StockLineForm::refreshWindow();
}

bool UPDATEDETALLE_COMPRAS::checkEntry(int control)
{
    if (!StockLineForm::checkEntry(control))
        return false;
    if (control == Unit && det.rec.PRECIO == 0)
        offerLastPurchasePrice();
    if (control == Cost) {
        salePriceShown_ = true;
        priceForSale();
    }
    return true;
}

// The last price paid for the article in this unit, in soles; a dollar purchase takes it at the
// header's rate, as its costs are dollars.
void UPDATEDETALLE_COMPRAS::offerLastPurchasePrice()
{
    const double soles = ULTIMACOMPRA(cat, det.rec.ARTCOD, det.rec.UNDCOD);
    det.rec.PRECIO = cab.rec.MONCOD == "MN" ? soles : roundThousandths(safeDivide(soles, cab.rec.DOLVEN));
    value();
}

void UPDATEDETALLE_COMPRAS::priceForSale()
{
    LD_MONEDA = "S/.";
    lin.clear();
    lin.rec.LINCOD = det.rec.LINCOD;
    if (!lin.get("Linea01"))
        lin.clear();
    LD_VENTA = suggestedSalePrice(cab.rec, det.rec.PRECIO, art.rec.EXONERADO.view(), lin.rec.PORUTI).value_or(0.0);
    setForceRefresh(true);
    refresh();
}

// A new line without a sales price to suggest is not taken: the price list would get none.
bool UPDATEDETALLE_COMPRAS::checkRecord()
{
    priceForSale();
    if (originalRequest() != Request::Insert || LD_VENTA != 0)
        return true;
    questionPresenter().tell({ warehouse::LockTitle, NoSalePriceMessage });
    focusControl(controls().number(SalePrice));
    return false;
}

std::any UPDATEDETALLE_COMPRAS::answerRecord()
{
    return PurchaseLineAnswer { det.rec, static_cast<PurchaseLineStore&>(store()).pricing() };
}

void UPDATEDETALLE_COMPRAS::setLineValues()
{
    valuePurchaseLine(cab.rec, det.rec);
}

} // namespace vlm::purchases
