/*
 * Multiplies each recipe line's quantity by the rations of the dish that uses it and stores the
 * product, for a whole menu at once. The dishes are read first, then, dish by dish, their recipe
 * lines, each fetched again by its position before it is written. A failure at any step returns a
 * warning number with the file concerned, before the commit is reached.
 */
#include "concession/menus/calculate_totals.h"

#include "concession/menus/child_rows.h"
#include "dictionary/engine/transaction.h"

#include <string>
#include <vector>

namespace vlm::concession {

namespace {

IntegrityResult failedTotals(int warning, std::string subject, Status status)
{
    return { IntegrityOutcome::Failed, warning, std::move(subject), std::move(status) };
}

} // namespace

IntegrityResult calculateTotals(File<Plato>& dishes, File<Ingredie>& lines, Long menu)
{
    if (menu == 0)
        return {};
    Transaction tx({ &dishes, &lines });
    if (!tx.started())
        return failedTotals(34, "Update Ingredie", tx.status());
    std::vector<ChildRow<Plato>> served;
    if (Status s = readChildRows(dishes, "KeyMenCod", &Plato::MENCOD, menu, served); !s)
        return failedTotals(35, "Plato", s);
    for (const ChildRow<Plato>& dish : served) {
        std::vector<ChildRow<Ingredie>> recipe;
        if (Status s = readChildRows(lines, "KeyPreCod", &Ingredie::PRECOD, dish.row.PRECOD, recipe); !s)
            return failedTotals(35, "Ingredie", s);
        for (const ChildRow<Ingredie>& line : recipe) {
            if (Status s = lines.get(line.where); !s)
                return failedTotals(35, "Ingredie", s);
            // With 0.25 for one ration and 120 rations the total is 30. The quantity comes from
            // the fresh read, the rations from the dish as read earlier.
            lines.rec.TOTAL = lines.rec.CANTIDAD * dish.row.RACIONES;
            if (Status s = lines.put(); !s)
                return failedTotals(15, "Ingredie", s);
        }
    }
    if (Status s = tx.commit(); !s)
        return failedTotals(34, "Update Ingredie", s);
    return {};
}

} // namespace vlm::concession
