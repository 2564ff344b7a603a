#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/componen.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"
#include "shell/support/form/update_form.h"

namespace vlm::concession {

// The form of one preparation (a recipe): its name, unique without regard to letter case, its
// component, which must exist (0 included), and on a second tab the dishes that serve it, kept through
// the dish form. A new preparation is numbered last plus one and stored at once; a component primed by
// the caller stays in it. The form keeps its own preparation whatever the forms it calls read.
class UPDATEPREPARAC final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Code,
        Name,
        ComponentPick,
        Component,
        ComponentName,
        Dishes,
        AddDish,
        ChangeDish,
        DeleteDish
    };

    UPDATEPREPARAC();

    File<Preparac> preparations;
    File<Componen> components;
    File<Plato> dishes;
    File<Componen> dishComponents; // the names of the dishes' components
    File<Menu> menus;

private:
    static WindowLayout layout();
};

} // namespace vlm::concession
