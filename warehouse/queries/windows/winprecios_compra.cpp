/*
 * Lists purchase prices for a warehouse, an article and two dates, and prints them. The
 * constructor binds the fields and both code lookups; print then gathers the choices into a
 * selection and gives printFromWorkFiles a function that fills the work file. Inside it
 * purchasePrices collects the prices, purchasePriceRows turns them into Kardex rows and
 * writeWorkRows stores them for REPPRECIOS_COMPRA.
 */
#include "warehouse/queries/windows/winprecios_compra.h"

#include "dictionary/globals.h"
#include "dictionary/records/kardex.h"
#include "warehouse/queries/purchase_prices.h"
#include "warehouse/queries/reports/repprecios_compra.h"

namespace vlm::warehouse {

WINPRECIOS_COMPRA::WINPRECIOS_COMPRA()
    : QueryWindow("WINPRECIOS_COMPRA", layout())
{
    setRights("WinPrecios_Compra", "Access");
    showRunProgress();
    useFile(warehouses);
    useFile(articles);
    bindings().addLocal("Gd_Almacen", warehouse);
    bindings().addLocal("Gd_Articulo", article);
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    bindings().addLocal("LD_ALMNOM", LD_ALMNOM);
    bindings().addLocal("LD_ARTNOM", LD_ARTNOM);
    handBack(warehouse, Gd_Almacen);
    handBack(article, Gd_Articulo);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
    lookUp(PickWarehouse,
        CodeEntry<Almacen, Long> {
            warehouses, "Almace01", &Almacen::ALMCOD, "BROWSEALMACEN", WarehouseEntry, WarehouseName },
        warehouse, LD_ALMNOM, [](const Almacen& found) { return found.ALMNOM; });
    lookUp(PickArticle,
        CodeEntry<Articulo, Long> {
            articles, "Articu06", &Articulo::ARTCOD, "BROWSEARTICULO", ArticleEntry, ArticleName },
        article, LD_ARTNOM, [](const Articulo& found) { return found.ARTNOM; });
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void WINPRECIOS_COMPRA::setUp()
{
    warehouse = Gd_CFG_Almacen;
    // 0 stands for every article, so the window opens without narrowing the report to one.
    article = 0;
    from = today();
    to = today();
}

void WINPRECIOS_COMPRA::print()
{
    if (!startRun())
        return;
    // Gd_CFG_Compra comes from the configuration, not from a field the user can change here.
    const PurchasePriceSelection selection { warehouse, article, from, to, Gd_CFG_Compra, runProgress() };
    File<Kardex> work;
    // Captures by reference: selection and work are locals of print, so fill must not outlive this
    // call.
    const auto fill = [&](WorkFileRun& run) {
        std::vector<PurchasePrice> prices;
        // A failed read or a stopped run leaves before anything is written to work. A stop alone
        // does not turn s into an error: if purchasePrices succeeded, fill returns success with no
        // rows written, and the caller has to look at the progress to tell the two apart.
        if (Status s = purchasePrices(selection, prices); !s || runProgress()->stopped())
            return s;
        return writeWorkRows(run, work, purchasePriceRows(prices));
    };
    printFromWorkFiles(
        { &work }, fill, "REPPRECIOS_COMPRA", { Request::None, PurchasePriceHeading { today(), from, to } }, Caption);
}

WindowLayout WINPRECIOS_COMPRA::layout()
{
    std::vector<ControlDecl> controls = codeControls(
        "ALMACEN :", "Gd_Almacen", "@p<<##p", "LD_ALMNOM", "@s40", PickWarehouse, WarehouseEntry, WarehouseName);
    // The elements of a braced list are const, so each one is copied into more; only from that
    // copy can the controls be moved.
    for (std::vector<ControlDecl> more : { codeControls("ARTICULO :", "Gd_Articulo", "@p####p", "LD_ARTNOM", "@s40",
                                               PickArticle, ArticleEntry, ArticleName),
             dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To) })
        for (ControlDecl& control : more)
            controls.push_back(std::move(control));
    controls.push_back(button("IMPRIMIR").named(Print).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = Caption, .controls = std::move(controls) };
}

} // namespace vlm::warehouse
