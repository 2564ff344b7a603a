/*
 * Chains three lists through the record buffers: the MENCOD in menus.rec ranges the dishes, and
 * the PRECOD in dishes.rec ranges the recipe lines. Rows are edited through the forms named in the
 * list declarations, while Calcular and Copiar work on the code that highlightedMenu() returns and
 * then reread the window. The lists are addressed by the order in which they were added, so
 * refreshWindow() and highlightedMenu() depend on that order.
 */
#include "concession/menus/windows/browse_menu.h"

#include <QPushButton>

#include "concession/menus/calculate_totals.h"
#include "concession/menus/menu_copy.h"
#include "concession/menus/windows/concession_lists.h"
#include "concession/menus/windows/recipe_failure.h"
#include "shell/support/process/wait_cursor.h"

namespace vlm::concession {

BROWSEMENU::BROWSEMENU()
    : BrowseProcedure("BROWSEMENU", layout())
{
    setRights("BrowseMenu", MenusRightList);
    useFile(menus);
    useFile(concessionaires);
    useFile(dishes);
    useFile(components);
    useFile(preparations);
    useFile(lines);
    useFile(units);
    useFile(articles);
    const auto stops = [](const char* key) {
        return BrowseSort { .key = key, .locator = LocatorKind::Incremental, .scrollStops = true };
    };
    // The sorts stand in the order of the sheet's tabs: the second tab, Semana, goes with
    // KeySemana, and the sixth, Codigo, with KeyMenCod. A key added or moved here needs the same
    // change in layout(). This list must be added first, since browseList(0) is read as the menus.
    addList({ .list = Menus,
        .file = BrowseFile::of(menus),
        .lookups = { BrowseLookup::byFields(concessionaires, "KeyCCSCod", { "CCSCOD" }) },
        .sorts = { stops("KeyNombre"), stops("KeySemana"), stops("KeyFecha"), stops("KeyDia"), stops("KeyCCSCod"),
            { .key = "KeyMenCod", .locator = LocatorKind::Incremental } },
        .sheet = Sheet,
        .insert = AddMenu,
        .change = ChangeMenu,
        .remove = DeleteMenu,
        .form = "UPDATEMENU",
        .rows = 8 });
    BrowseListDecl dishesOfMenu = dishList({ BrowseLookup::byFields(components, "KeyComCod", { "COMCOD" }),
                                               BrowseLookup::byFields(preparations, "KeyPreCod", { "PRECOD" }) },
        { .key = "KeyMenCod", .range = rangeOn(menus.rec.MENCOD) }, Dishes, AddDish, ChangeDish, DeleteDish);
    // dishList() leaves the file unset, so it must be filled in before the declaration is moved
    // into addList().
    dishesOfMenu.file = BrowseFile::of(dishes);
    dishesOfMenu.holdsToolbar = true;
    addList(std::move(dishesOfMenu));
    // Recipe lines hang on the preparation, not on the dish: two dishes with PRECOD 7 show the
    // same lines, and a line changed under one is changed for both.
    addList({ .list = Lines,
        .file = BrowseFile::of(lines),
        .lookups = { BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }),
            BrowseLookup::byFields(articles, "Articu06", { "ARTCOD" }) },
        .sorts = { { .key = "KeyPreCod", .range = rangeOn(dishes.rec.PRECOD) } },
        .insert = AddLine,
        .change = ChangeLine,
        .remove = DeleteLine,
        .form = "UPDATEINGREDIE",
        .rows = 6 });
    setCloseButton(Close);
    connect(control<QPushButton>(Calculate), &QPushButton::clicked, this, [this] { calculate(); });
    connect(control<QPushButton>(Copy), &QPushButton::clicked, this, [this] { copy(); });
}

WindowLayout BROWSEMENU::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONSULTAR MENUS",
        .controls = {
            vlm::list("MEN:NOMBRE",
                { { "Cod.", "MEN:MENCOD", "@p####p", 6 }, { "Menu", "MEN:NOMBRE", "@s60", 35 },
                    { "Sem", "MEN:SEMANA", "@p##p", 4 }, { "Fecha", "MEN:FECHA", "@d06b", 10 },
                    { "Dia", "MEN:DIA", "@s10", 10 }, { "Concesionario", "CCS:NOMBRE", "@s40", 35 } })
                .named(Menus),
            button("&Agregar").named(AddMenu).guardedBy("Agregar Menu"),
            button("&Cambiar").named(ChangeMenu).guardedBy("Cambiar Menu"),
            button("&Eliminar").named(DeleteMenu).guardedBy("Eliminar Menu"),
            button("Ayuda").named(Help),
            button("Cerrar").named(Close).asCancel(),
            dishListControl({ { "Componente", "COM:NOMBRE", "@s40", 25 }, { "Preparacion", "PRP:NOMBRE", "@s60", 45 } })
                .named(Dishes),
            button("&Agregar").named(AddDish).guardedBy("Agregar Preparacion"),
            button("Calcular")
                .named(Calculate)
                .withTip("Calcular las cantidades totales en base al\nnumero de raciones"),
            button("&Cambiar").named(ChangeDish).guardedBy("Cambiar Preparacion"),
            button("&Eliminar").named(DeleteDish).guardedBy("Eliminar Preparacion"),
            button("Copiar").named(Copy),
            vlm::list("ING:PRECOD",
                { { "Articulo", "ART:ARTNOM", "@s40", 30 }, { "Cantidad", "ING:CANTIDAD", "@n13.5", 13 },
                    { "Unidad", "UNI:UNDABR", "@s10", 8 }, { "Total", "ING:TOTAL", "@n-16.5", 16 },
                    { "Observacion", "ING:OBSERVACION", "@s60", 30 } })
                .named(Lines),
            button("&Agregar").named(AddLine).guardedBy("Agregar Ingrediente"),
            button("&Cambiar").named(ChangeLine).guardedBy("Cambiar Ingrediente"),
            button("&Eliminar").named(DeleteLine).guardedBy("Eliminar Ingrediente"),
            sheet({ tab("Nombre", {}), tab("Semana", {}), tab("Fecha", {}), tab("Dia", {}), tab("Concesionario", {}),
                      tab("Codigo", {}) })
                .named(Sheet),
        } };
}

// A dish is added only under a menu, and a recipe line only under a dish's preparation: with none
// listed there is none to add it to.
void BROWSEMENU::refreshWindow()
{
    // The buttons are set after the base refresh so that they follow the pages it leaves; a window
    // that has returned is left alone.
    BrowseProcedure::refreshWindow();
    if (hasReturned())
        return;
    setControlEnabled(AddDish, !browseList(0).page().empty());
    setControlEnabled(AddLine, !browseList(1).page().empty());
}

// 0 while the list is empty: Calcular then does nothing and Copiar refuses.
Long BROWSEMENU::highlightedMenu()
{
    // The sync must come before the read, because the code is taken from the record buffer and not
    // from the list's row.
    syncWindow();
    return browseList(0).page().empty() ? 0 : menus.rec.MENCOD;
}

void BROWSEMENU::calculate()
{
    // The code is fetched once, before the work starts, and the block below ends the busy cursor
    // before the lists are reread.
    const Long menu = highlightedMenu();
    {
        WaitCursor busy;
        showRecipeOutcome(calculateTotals(dishes, lines, menu));
    }
    readAgain();
}

void BROWSEMENU::copy()
{
    const Long target = highlightedMenu();
    if (target == 0) {
        // Called with codes 0 and 0 so that the copy's own refusal supplies the message, without
        // opening the copy window.
        showRecipeOutcome(copyDishes(dishes, 0, 0));
        return;
    }
    // The whole record is handed over, and the copy window takes its MENCOD as the target. The
    // answer is not looked at, so a cancelled copy rereads too.
    call("COPIAR_MENU", { Request::None, menus.rec });
    readAgain();
}

void BROWSEMENU::readAgain()
{
    // The flag is set first so that the refresh after it reads the files again, including rows
    // written by the copy window.
    setForceRefresh(true);
    refresh();
}

} // namespace vlm::concession
