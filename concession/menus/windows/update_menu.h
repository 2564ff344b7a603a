#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/componen.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"
#include "shell/support/form/update_form.h"

namespace vlm::concession {

// The form of one daily menu: its name, week, date and concessionaire, which must exist (0 included),
// and on a second tab its dishes, kept through the dish form. A new menu is numbered last plus one and
// stored at once, so its dishes can be added under it; cancelled, it leaves neither. The weekday is the
// date's, set at every OK whatever was typed.
class UPDATEMENU final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Code,
        Name,
        Week,
        Date,
        Calendar,
        Weekday,
        Concessionaire,
        ConcessionairePick,
        ConcessionaireName,
        Dishes,
        AddDish,
        ChangeDish,
        DeleteDish
    };

    UPDATEMENU();

    File<Menu> menus;
    File<Concesio> concessionaires;
    File<Plato> dishes;
    File<Componen> components;
    File<Preparac> preparations;

protected:
    bool checkRecord() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::concession
