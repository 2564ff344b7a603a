/*
 * Decides whether a new dish may be stored, through keyed lookups and one counted scan.
 * judgeNewDish runs the checks in a fixed order and stops at the first that fails, so the later
 * ones cost no reads. The helpers use the record buffer of the file they are given, so a caller
 * must not count on what it held there.
 */
#include "concession/menus/dish_rules.h"

namespace vlm::concession {

bool componentExists(File<Componen>& components, Long code)
{
    components.clear();
    components.rec.COMCOD = code;
    return components.get("KeyComCod").isOk();
}

bool preparationExists(File<Preparac>& preparations, Long code)
{
    preparations.clear();
    preparations.rec.PRECOD = code;
    return preparations.get("KeyPreCod").isOk();
}

int ingredientCount(File<Ingredie>& ingredients, Long preparation)
{
    ingredients.clear();
    ingredients.rec.PRECOD = preparation;
    ingredients.setAtPrefix("KeyPreCod", 1, PrefixEdge::BeforeFirst);
    int count = 0;
    // The scan runs in key order, so the first line of another preparation ends the count.
    while (ingredients.next() && ingredients.rec.PRECOD == preparation)
        ++count;
    return count;
}

bool dishPairTaken(File<Plato>& dishes, Long menu, Long preparation)
{
    // Both codes came by value, so they survive this clear even when the dish being judged is this
    // file's own buffer.
    dishes.clear();
    dishes.rec.MENCOD = menu;
    dishes.rec.PRECOD = preparation;
    return dishes.get("KeyMenu_Preparacion").isOk();
}

DishFault judgeNewDish(const DishFiles& files, const Plato& dish)
{
    if (!componentExists(files.components, dish.COMCOD))
        return DishFault::ComponentMissing;
    if (!preparationExists(files.preparations, dish.PRECOD))
        return DishFault::PreparationMissing;
    if (ingredientCount(files.ingredients, dish.PRECOD) == 0)
        return DishFault::NoIngredients;
    if (dishPairTaken(files.dishes, dish.MENCOD, dish.PRECOD))
        return DishFault::PairTaken;
    return DishFault::None;
}

} // namespace vlm::concession
