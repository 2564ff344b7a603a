/*
 * Replaces one menu's dishes with copies of another's, and tells whether a menu is stored.
 * copyDishes refuses unusable codes before it opens a transaction, then reads the dishes of both
 * menus into memory, removes the target's, adds the copies and commits last. A failure on the way
 * returns before the commit, with a warning number and the file's label.
 */
#include "concession/menus/menu_copy.h"

#include "concession/menus/child_rows.h"
#include "dictionary/engine/transaction.h"

#include <string>
#include <vector>

namespace vlm::concession {

namespace {

constexpr std::string_view DishesLabel = "Plato";

IntegrityResult failedDishes(int warning, std::string subject, Status status)
{
    return { IntegrityOutcome::Failed, warning, std::move(subject), std::move(status) };
}

} // namespace

IntegrityResult copyDishes(File<Plato>& dishes, Long source, Long target)
{
    if (target == 0)
        return { IntegrityOutcome::Refused, 0, std::string(NoMenuMessage), {} };
    if (source == 0)
        return { IntegrityOutcome::Refused, 0, std::string(NoSourceMenuMessage), {} };
    if (source == target)
        return { IntegrityOutcome::Refused, 0, std::string(SameMenuMessage), {} };
    Transaction tx({ &dishes });
    if (!tx.started())
        return failedDishes(34, "Update " + std::string(DishesLabel), tx.status());
    std::vector<ChildRow<Plato>> former;
    std::vector<ChildRow<Plato>> copied;
    if (Status s = readChildRows(dishes, "KeyMenCod", &Plato::MENCOD, target, former); !s)
        return failedDishes(35, std::string(DishesLabel), s);
    // Both lists are complete before the first removal, so a source that cannot be read ends the
    // copy with nothing removed.
    if (Status s = readChildRows(dishes, "KeyMenCod", &Plato::MENCOD, source, copied); !s)
        return failedDishes(35, std::string(DishesLabel), s);
    // The old dishes go first: a preparation served by both menus would otherwise meet its own
    // pair of menu and preparation, which the key holds once.
    for (const ChildRow<Plato>& dish : former) {
        if (Status s = dishes.get(dish.where); !s)
            return failedDishes(35, std::string(DishesLabel), s);
        if (Status s = dishes.remove(); !s)
            return failedDishes(17, std::string(DishesLabel), s);
    }
    for (const ChildRow<Plato>& dish : copied) {
        // A whole new record is assigned, so nothing carries over from the dish handled before it.
        dishes.rec = Plato {
            .MENCOD = target, .COMCOD = dish.row.COMCOD, .PRECOD = dish.row.PRECOD, .RACIONES = dish.row.RACIONES
        };
        if (Status s = dishes.add(); !s)
            return failedDishes(14, std::string(DishesLabel), s);
    }
    if (Status s = tx.commit(); !s)
        return failedDishes(34, "Update " + std::string(DishesLabel), s);
    return {};
}

bool menuExists(File<Menu>& menus, Long code)
{
    menus.clear();
    menus.rec.MENCOD = code;
    // A failed read of whatever kind answers false, not only a missing menu.
    return static_cast<bool>(menus.get("KeyMenCod"));
}

} // namespace vlm::concession
