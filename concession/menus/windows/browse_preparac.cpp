/*
 * Runs a master and detail pair: the PRECOD in preparations.rec ranges the ingredient lines below.
 * Rows are edited through the forms named in the lists, while copying and emptying act on the code
 * that highlightedPreparation() returns, where 0 means there is nothing to act on. Refusals and
 * failures met here are told through showRecipeOutcome(), and after acting on a preparation the
 * window rereads so that the lists match the files.
 */
#include "concession/menus/windows/browse_preparac.h"

#include <QPushButton>

#include "concession/menus/recipe_copy.h"
#include "concession/menus/windows/recipe_failure.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::concession {

BROWSEPREPARAC::BROWSEPREPARAC()
    : BrowseProcedure("BROWSEPREPARAC", layout())
{
    setRights("BrowsePreparac", RecipesRightList);
    useFile(preparations);
    useFile(components);
    useFile(lines);
    useFile(articles);
    useFile(units);
    // Added first, because browseList(0) is read as the preparations. KeyNombre and KeyPreCod
    // stand in the order of the tabs Nombre and Codigo, so both must be moved together.
    addList({ .list = Preparations,
        .file = BrowseFile::of(preparations),
        .lookups = { BrowseLookup::byFields(components, "KeyComCod", { "COMCOD" }) },
        .sorts = { { .key = "KeyNombre", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "KeyPreCod", .locator = LocatorKind::Incremental } },
        .sheet = Sheet,
        .insert = AddPreparation,
        .change = ChangePreparation,
        .remove = DeletePreparation,
        .form = "UPDATEPREPARAC" });
    // With preparation 12 highlighted, the range lists the ingredient lines whose PRECOD is 12.
    addList({ .list = Lines,
        .file = BrowseFile::of(lines),
        .lookups = { BrowseLookup::byFields(articles, "Articu06", { "ARTCOD" }),
            BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }) },
        .sorts = { { .key = "KeyPreCod", .range = rangeOn(preparations.rec.PRECOD) } },
        .insert = AddLine,
        .change = ChangeLine,
        .remove = DeleteLine,
        .form = "UPDATEINGREDIE",
        .rows = 8,
        .holdsToolbar = true });
    setCloseButton(Close);
    connect(control<QPushButton>(Copy), &QPushButton::clicked, this, [this] { copyRecipe(); });
    connect(control<QPushButton>(RemoveAll), &QPushButton::clicked, this, [this] { removeAll(); });
}

WindowLayout BROWSEPREPARAC::layout()
{
    // Copiar and Cerrar are declared inside the Nombre tab, not beside the sheet, so they belong
    // to that page; the Codigo tab is empty.
    return { .kind = WindowKind::Child,
        .title = "CONSULTAR PREPARACIONES",
        .controls = {
            sheet({ tab("Nombre",
                        {
                            button("Copiar").named(Copy),
                            button("Cerrar").named(Close).asCancel(),
                        }),
                      tab("Codigo", {}) })
                .named(Sheet),
            vlm::list("PRP:NOMBRE",
                { { "Cod.", "PRP:PRECOD", "@p####p", 6 }, { "Nombre", "PRP:NOMBRE", "@s60", 40 },
                    { "Componente", "COM:NOMBRE", "@s40", 30 } })
                .named(Preparations),
            button("&Agregar").named(AddPreparation).guardedBy("Agregar Preparacion"),
            button("&Cambiar").named(ChangePreparation).guardedBy("Cambiar Preparacion"),
            button("&Eliminar").named(DeletePreparation).guardedBy("Eliminar Preparacion"),
            button("Ayuda").named(Help),
            vlm::list("ING:PRECOD",
                { { "Cod.", "ING:PRECOD", "@p####p", 6 }, { "Articulo", "ART:ARTNOM", "@s40", 30 },
                    { "Cantidad", "ING:CANTIDAD", "@n-13.5", 13 }, { "Unidad", "UNI:UNDABR", "@s10", 8 },
                    { "Observacion", "ING:OBSERVACION", "@s60", 30 } })
                .named(Lines),
            button("&Agregar").named(AddLine).guardedBy("Agregar Ingrediente"),
            button("&Cambiar").named(ChangeLine).guardedBy("Cambiar Ingrediente"),
            button("&Eliminar").named(DeleteLine).guardedBy("Eliminar Ingrediente"),
            button("Eliminar Todo").named(RemoveAll),
        } };
}

// A line is added only under a preparation: with none listed there is none to add it to.
void BROWSEPREPARAC::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    if (!hasReturned())
        setControlEnabled(AddLine, !browseList(0).page().empty());
}

// 0 while the list is empty: the copy and the emptying then refuse.
Long BROWSEPREPARAC::highlightedPreparation()
{
    // Syncing comes first because PRECOD is read from the record buffer, which has to match the
    // highlighted row.
    syncWindow();
    return browseList(0).page().empty() ? 0 : preparations.rec.PRECOD;
}

void BROWSEPREPARAC::copyRecipe()
{
    if (highlightedPreparation() == 0) {
        // The codes 0 and 0 draw the refusal from the copy itself, so the copy window is not
        // opened without a target.
        showRecipeOutcome(copyIngredients(lines, 0, 0));
        return;
    }
    // The copy window reads its target from the PRECOD of this record. Its answer is ignored, so
    // the reread follows a cancelled copy as well.
    call("COPIAR_PREPARACION", { Request::None, preparations.rec });
    readAgain();
}

void BROWSEPREPARAC::removeAll()
{
    // Taken once, before the question, so the lines removed are those of the preparation
    // highlighted when the button was pressed.
    const Long target = highlightedPreparation();
    if (target == 0) {
        // The target is 0 here: the refusal is shown without asking the user to confirm anything.
        showRecipeOutcome(removeAllIngredients(lines, target));
        return;
    }
    // A declined question leaves before anything is removed or reread.
    if (!questionPresenter().ask({ std::string(WarningCaption), std::string(RemoveAllQuestion) }))
        return;
    // Silent on success; after a failure the message is shown and the reread below still runs.
    showRecipeOutcome(removeAllIngredients(lines, target));
    // The emptied recipe shows at once.
    readAgain();
}

void BROWSEPREPARAC::readAgain()
{
    setForceRefresh(true);
    refresh();
}

} // namespace vlm::concession
