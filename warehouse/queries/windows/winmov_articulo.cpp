/*
 * Asks for a warehouse, an article and two dates, then prints the article's movements. The
 * constructor ties the entry fields to the window's members, setUp gives them their opening
 * values, and print reads them when IMPRIMIR is pressed. From there articleMovements fills article
 * cards, cardRows turns them into Kardex rows, and printRun gets those rows along with the report
 * name and heading.
 */
#include "warehouse/queries/windows/winmov_articulo.h"

#include "dictionary/globals.h"
#include "warehouse/queries/movement_cards.h"
#include "warehouse/queries/reports/repmov_articulo.h"

namespace vlm::warehouse {

WINMOV_ARTICULO::WINMOV_ARTICULO()
    : StockRunWindow("WINMOV_ARTICULO", layout())
{
    setRights("WinMov_Articulo", "Access");
    useFile(articles);
    bindings().addLocal("Gd_Articulo", article);
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    bindings().addLocal("LD_ARTNOM", LD_ARTNOM);
    handBack(article, Gd_Articulo);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
    // Only control ids are passed: unlike the article, the warehouse has no field or file declared
    // in this class.
    lookUpWarehouse(PickWarehouse, WarehouseEntry, WarehouseName);
    lookUp(PickArticle,
        CodeEntry<Articulo, Long> {
            articles, "Articu06", &Articulo::ARTCOD, "BROWSEARTICULO", ArticleEntry, ArticleName },
        article, LD_ARTNOM, [](const Articulo& found) { return found.ARTNOM; });
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// The card opens on the firm's own warehouse, no article, today; no line is chosen for the windows
// opened after it.
void WINMOV_ARTICULO::setUp()
{
    warehouse = Gd_CFG_Almacen;
    Gd_Linea = "";
    article = 0;
    from = today();
    to = today();
}

void WINMOV_ARTICULO::print()
{
    if (!startRun())
        return;
    const CardSelection selection { warehouse, from, to, StockCodes::configured(), runProgress() };
    // A copy, so the run keeps this article even if the bound field changes before the lambda
    // reads it.
    const Long chosen = article;
    // The lambda holds selection by reference, so it must not be called once print has returned.
    // It builds rows even when articleMovements fails; the returned status is what tells printRun.
    printRun(Caption,
        [&selection, chosen](File<KrdexRes>&, std::vector<Kardex>& rows, RunMarks& marks) {
            std::vector<ArticleCard> cards;
            const Status s = articleMovements(selection, chosen, cards, marks);
            rows = cardRows(cards);
            return s;
        },
        "REPMOV_ARTICULO", { Request::None, KardexHeading { warehouse, from, to } });
}

// Static because the constructor calls it to build the base class, before this window's own
// members exist.
WindowLayout WINMOV_ARTICULO::layout()
{
    std::vector<ControlDecl> controls;
    const auto add = [&controls](std::vector<ControlDecl> more) {
        for (ControlDecl& control : more)
            controls.push_back(std::move(control));
    };
    add(codeControls(
        "ALMACEN :", "Gd_Almacen", "@p<<##p", "LD_ALMNOM", "@s40", PickWarehouse, WarehouseEntry, WarehouseName));
    add(codeControls(
        "ARTICULO :", "Gd_Articulo", "@p####p", "LD_ARTNOM", "@s40", PickArticle, ArticleEntry, ArticleName));
    add(dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To));
    controls.push_back(button("IMPRIMIR").named(Print).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = Caption, .controls = std::move(controls) };
}

} // namespace vlm::warehouse
