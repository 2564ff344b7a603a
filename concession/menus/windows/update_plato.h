#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/componen.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"
#include "shell/support/form/update_form.h"

namespace vlm::concession {

// One dish: a menu serving a preparation of a component in a number of rations. The menu is the one
// the caller primed (0 when it primed the component or the preparation) and is not typed; the
// component must exist (0 included); the preparation must exist and have ingredient lines, or the
// kitchen would be ordered nothing for it; a menu serves a preparation once. After each dish it adds
// it stays open for the next one.
class UPDATEPLATO final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Menu,
        MenuName,
        ComponentPick,
        Component,
        ComponentName,
        PreparationPick,
        Preparation,
        PreparationName,
        Rations
    };

    UPDATEPLATO();

    File<Plato> dishes;
    File<Componen> components;
    File<Preparac> preparations;
    File<Ingredie> ingredients;
    File<vlm::Menu> menus;

protected:
    bool checkEntry(int control) override;

private:
    static WindowLayout layout();
    bool ingredientTest();
};

} // namespace vlm::concession
