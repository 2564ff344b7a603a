#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/componen.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"
#include "shell/support/form/update_form.h"

namespace vlm::concession {

// The form of one component, with its preparations and its dishes (of every menu) on two more tabs,
// each kept through its own form. A new component is numbered last plus one and stored at once, so
// that what its tabs add can name it; the name is unique without regard to letter case. The form keeps
// its own component: what the forms and pick lists it calls read never replaces it.
class UPDATECOMPONEN final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Code,
        Name,
        Preparations,
        AddPreparation,
        ChangePreparation,
        DeletePreparation,
        Dishes,
        AddDish,
        ChangeDish,
        DeleteDish
    };

    UPDATECOMPONEN();

    File<Componen> components;
    File<Preparac> preparations;
    File<Plato> dishes;
    File<Preparac> dishRecipes; // the names of the dishes' preparations
    File<Menu> menus;

private:
    static WindowLayout layout();
};

} // namespace vlm::concession
