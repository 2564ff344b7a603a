/*
 * Asks for a warehouse, a line, an article and two dates, and prints the valued stock card for
 * them. The constructor connects each entry to a member of the window, each code to its lookup,
 * and the members to the globals; setUp gives them their opening values. On print, the members
 * become a selection that fills a Kardex work file, from which REPKARDEX_VALORIZADO prints.
 */
#include "warehouse/queries/windows/winkardex_valorizado.h"

#include "dictionary/globals.h"
#include "dictionary/records/kardex.h"
#include "warehouse/queries/reports/repkardex_valorizado.h"
#include "warehouse/queries/valued_kardex.h"

namespace vlm::warehouse {

WINKARDEX_VALORIZADO::WINKARDEX_VALORIZADO()
    : QueryWindow("WINKARDEX_VALORIZADO", layout())
{
    setRights("WinKardex_Valorizado", "Access");
    useFile(warehouses);
    useFile(lines);
    useFile(articles);
    // The controls know these values by the names of the globals, but the names are bound to the
    // window's own members, so typing changes the members. The names must match those used in
    // layout().
    bindings().addLocal("Gd_Almacen", warehouse);
    bindings().addLocal("Gd_Linea", line);
    bindings().addLocal("Gd_Articulo", article);
    bindings().addLocal("Gd_Fecha_Desde", from);
    bindings().addLocal("Gd_Fecha_Hasta", to);
    bindings().addLocal("LD_ALMNOM", LD_ALMNOM);
    bindings().addLocal("LD_LINNOM", LD_LINNOM);
    bindings().addLocal("LD_ARTNOM", LD_ARTNOM);
    handBack(warehouse, Gd_Almacen);
    handBack(line, Gd_Linea);
    handBack(article, Gd_Articulo);
    handBack(from, Gd_Fecha_Desde);
    handBack(to, Gd_Fecha_Hasta);
    lookUp(PickWarehouse,
        CodeEntry<Almacen, Long> {
            warehouses, "Almace01", &Almacen::ALMCOD, "BROWSEALMACEN", WarehouseEntry, WarehouseName },
        warehouse, LD_ALMNOM, [](const Almacen& found) { return found.ALMNOM; });
    // The line code is text of 3 characters, while the warehouse and article codes are numbers,
    // hence the other key type here.
    lookUp(PickLine,
        CodeEntry<Linea, String<3>> { lines, "Linea01", &Linea::LINCOD, "BROWSELINEA", LineEntry, LineName }, line,
        LD_LINNOM, [](const Linea& found) { return found.LINNOM; });
    lookUp(PickArticle,
        CodeEntry<Articulo, Long> {
            articles, "Articu06", &Articulo::ARTCOD, "BROWSEARTICULO", ArticleEntry, ArticleName },
        article, LD_ARTNOM, [](const Articulo& found) { return found.ARTNOM; });
    showRunProgress();
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

// The card opens on the firm's own warehouse, every line and article, today.
void WINKARDEX_VALORIZADO::setUp()
{
    warehouse = Gd_CFG_Almacen;
    line = "";
    article = 0;
    from = today();
    to = today();
}

void WINKARDEX_VALORIZADO::print()
{
    if (!startRun())
        return;
    File<Kardex> work;
    // The selection takes the line and the article, which the heading below leaves out: the
    // printed title names only the warehouse and the dates.
    const KardexSelection selection { warehouse, line, article, from, to, StockCodes::configured(), runProgress() };
    // The fill refers to work and selection by reference, so both must stay alive until this call
    // returns.
    printFromWorkFiles(
        { &work }, [&](WorkFileRun& run) { return fillValuedKardex(run, work, selection); }, "REPKARDEX_VALORIZADO",
        { Request::None, KardexHeading { warehouse, from, to } }, Caption);
}

WindowLayout WINKARDEX_VALORIZADO::layout()
{
    std::vector<ControlDecl> controls;
    // The list is taken by value so that its controls can be moved into the window's list.
    // Controls are added in groups: the three codes, the dates, then the buttons.
    const auto add = [&controls](std::vector<ControlDecl> more) {
        for (ControlDecl& control : more)
            controls.push_back(std::move(control));
    };
    add(codeControls(
        "ALMACEN :", "Gd_Almacen", "@p<<##p", "LD_ALMNOM", "@s40", PickWarehouse, WarehouseEntry, WarehouseName));
    add(codeControls("LINEA :", "Gd_Linea", "@s3", "LD_LINNOM", "@s40", PickLine, LineEntry, LineName));
    add(codeControls(
        "ARTICULO :", "Gd_Articulo", "@p####p", "LD_ARTNOM", "@s40", PickArticle, ArticleEntry, ArticleName));
    add(dateRange("Gd_Fecha_Desde", "Gd_Fecha_Hasta", FromCalendar, From, ToCalendar, To));
    controls.push_back(button("IMPRIMIR").named(Print).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = Caption, .controls = std::move(controls) };
}

} // namespace vlm::warehouse
