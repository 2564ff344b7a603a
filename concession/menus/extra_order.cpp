/*
 * Stamps a new order with its day, time and author, and looks up the factor that takes a line's
 * unit to the article's base unit.
 */
#include "concession/menus/extra_order.h"

#include "dictionary/engine/nocase_collation.h"

namespace vlm::concession {

String<10> orderPerson(std::string_view login)
{
    // Cut by characters, never inside one.
    return String<10>(foldedNoCase(login));
}

void stampNewOrder(CabPed& order, std::string_view login, StdDate day, StdTime time)
{
    order.FECHA = day;
    order.HORA = time;
    order.PERSONA = orderPerson(login);
}

Real lineFactor(File<Equivale>& equivalences, Long article, Long unit)
{
    equivalences.clear();
    equivalences.rec.ARTCOD = article;
    equivalences.rec.UNDCOD = unit;
    // A failed read of whatever kind gives 0.0, the same as a missing unit.
    if (!equivalences.get("KeyControl"))
        return 0.0;
    return equivalences.rec.EQUIVALENCIA;
}

} // namespace vlm::concession
