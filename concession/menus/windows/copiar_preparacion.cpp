#include "concession/menus/windows/copiar_preparacion.h"

#include "concession/menus/dish_rules.h"
#include "concession/menus/recipe_copy.h"
#include "concession/menus/windows/recipe_failure.h"

#include <QPushButton>

namespace vlm::concession {

COPIAR_PREPARACION::COPIAR_PREPARACION()
    : Procedure("COPIAR_PREPARACION", layout())
{
    useFile(lines);
    useFile(preparations);
    bindings().addLocal("LD_COPPRE", LD_COPPRE);
    // A closing window takes the focus from the entry: that is not the user leaving it.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == Source && !hasReturned())
            sourceAccepted();
    });
    connect(control<QPushButton>(SourcePick), &QPushButton::clicked, this, [this] {
        pickSource();
        refresh();
    });
    connect(control<QPushButton>(Copy), &QPushButton::clicked, this, [this] { copy(); });
    connect(control<QPushButton>(Cancel), &QPushButton::clicked, this, [this] { procedureReturn(); });
}

WindowLayout COPIAR_PREPARACION::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Copiar una Preparación",
        .controls = {
            prompt("Preparación :"),
            entry("LD_COPPRE", "@p####p").named(Source),
            button("...").named(SourcePick),
            entry("PRP:NOMBRE", "@s60").named(SourceName).asReadOnly(),
            button("Copiar").named(Copy).asDefault(),
            button("Cancelar").named(Cancel).asCancel(),
        } };
}

// Lines copied under no preparation would belong to none: handed none, the window ends at once (the
// recipes list says why before it calls).
bool COPIAR_PREPARACION::admitsRequest()
{
    const Preparac* handed = request().recordAs<Preparac>();
    LD_PRECOD = handed ? handed->PRECOD : 0;
    return LD_PRECOD != 0;
}

// The name beside the code is the target's until a source is chosen.
bool COPIAR_PREPARACION::prepareRecords()
{
    if (!preparationExists(preparations, LD_PRECOD))
        preparations.clear();
    return true;
}

// 0 is taken as typed (Copiar refuses it); a code that names no preparation opens the pick list.
void COPIAR_PREPARACION::sourceAccepted()
{
    if (LD_COPPRE != 0 && !preparationExists(preparations, LD_COPPRE) && !pickSource())
        focusControl(controls().number(Source));
    refresh();
}

bool COPIAR_PREPARACION::pickSource()
{
    Preparac at;
    at.PRECOD = LD_COPPRE;
    const CallAnswer answer = call("SELECTPREPARAC", { Request::Select, at });
    const Preparac* chosen = answer.completed() ? answer.recordAs<Preparac>() : nullptr;
    if (!chosen)
        return false;
    LD_COPPRE = chosen->PRECOD;
    preparations.rec = *chosen;
    return true;
}

void COPIAR_PREPARACION::copy()
{
    if (!bindings().accept(controls().number(Source)))
        return;
    // A code left without a choice in its pick list is no source.
    if (LD_COPPRE != 0 && !preparationExists(preparations, LD_COPPRE)) {
        focusControl(controls().number(Source));
        return;
    }
    const IntegrityResult result = copyIngredients(lines, LD_COPPRE, LD_PRECOD);
    if (!result.done()) {
        showRecipeOutcome(result);
        focusControl(controls().number(Source));
        return;
    }
    complete();
    procedureReturn();
}

} // namespace vlm::concession
