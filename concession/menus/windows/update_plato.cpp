/*
 * Builds the form of a dish and refuses a preparation without ingredient lines. The constructor
 * ties the form to the dishes file, looks up menu, component and preparation by code, and hands
 * the dish itself to the preparation pick list. Both ways of giving a preparation end in
 * ingredientTest: typing reaches it through checkEntry, picking through the button's click. It
 * reads the code from the dish record, so that record must already hold the new value when the
 * test runs.
 */
#include "concession/menus/windows/update_plato.h"

#include <QPushButton>

#include "concession/menus/dish_rules.h"
#include "concession/menus/windows/concession_lists.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::concession {

namespace {

// Takes from the picked preparation the one value the dish needs, its code, for the lookup to put
// in the Preparation entry.
FieldValue preparationCode(const Preparac& preparation)
{
    return std::int64_t { preparation.PRECOD };
}

} // namespace

UPDATEPLATO::UPDATEPLATO()
    : UpdateForm("UPDATEPLATO", layout(),
        { .insertTitle = "Agregando un Plato",
            .changeTitle = "Modificando un Plato",
            .keyLabels = { { "KeyMenu_Preparacion",
                QString::fromUtf8(DishPairKeyName.data(), static_cast<qsizetype>(DishPairKeyName.size())) } },
            .detailLines = true })
{
    formOver(dishes);
    // Menu is the control here: inside the class the enumerator hides the record type of the same
    // name. The menu need not exist, which lets a dish with menu 0 through.
    lookup({ .entry = Menu, .mustExist = false }, menus, "KeyMenCod");
    lookup(componentLookup(Component, ComponentPick), components, "KeyComCod");
    // The pick list is handed the dish, whose component chooses the preparations it offers.
    lookupHanding({ .entry = Preparation,
                      .label = "Codigo de la Prepacion que se usara en el Menu",
                      .pickList = "SELECTPREPARAC_COMPONENTE",
                      .required = true,
                      .button = PreparationPick },
        preparations, "KeyPreCod", dishes, &preparationCode);
    // No entry shows this file; it is there for ingredientTest to count a recipe's lines.
    useFile(ingredients);
    // Whether or not a preparation was picked, the code now in the entry is tested.
    connect(control<QPushButton>(PreparationPick), &QPushButton::clicked, this, [this] { ingredientTest(); });
}

WindowLayout UPDATEPLATO::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
                  {
                      prompt("&Menu:"),
                      entry("PLA:MENCOD", "@p####p").named(Menu).asReadOnly(),
                      entry("MEN:NOMBRE", "@s60").named(MenuName).asReadOnly(),
                      prompt("&Componente:"),
                      button("...").named(ComponentPick),
                      entry("PLA:COMCOD", "@p##p").named(Component).withTip("Codigo del Componente"),
                      entry("COM:NOMBRE", "@s40").named(ComponentName).asReadOnly(),
                      prompt("&Preparacion:"),
                      button("...").named(PreparationPick),
                      entry("PLA:PRECOD", "@p####p")
                          .named(Preparation)
                          .withTip("Codigo de la Prepacion que se usara en el Menu"),
                      entry("PRP:NOMBRE", "@s60").named(PreparationName).asReadOnly(),
                      prompt("Raciones:"),
                      entry("PLA:RACIONES", "@n4").named(Rations).withTip("Numero de raciones a preparar"),
                  }) })
            .named(Sheet),
    };
    return {
        .kind = WindowKind::Dialog, .title = "Actualizar Platos", .controls = withFormButtons(std::move(controls), "OK")
    };
}

// Entries other than Preparation pass at once, and the short circuit spares them the read of the
// ingredients file.
bool UPDATEPLATO::checkEntry(int control)
{
    return control != Preparation || ingredientTest();
}

// Read at each test, as other stations may have changed the recipe meanwhile.
bool UPDATEPLATO::ingredientTest()
{
    // One line is enough: a count of 1 passes without a message, a count of 0 goes on to the
    // notice below.
    if (ingredientCount(ingredients, dishes.rec.PRECOD) > 0)
        return true;
    questionPresenter().tell(
        { std::string(NoIngredientsCaption), std::string(NoIngredientsMessage), NoticeIcon::Stop });
    // The user is put back on the preparation, whichever way the code was given; the control's
    // name is first turned into its number on the window.
    focusControl(controls().number(Preparation));
    refresh();
    // In checkEntry this false rejects the entry. The click handler ignores it, so after a pick
    // the notice and the moved focus are the whole effect.
    return false;
}

} // namespace vlm::concession
