/*
 * Turns the meal marks of attendance rows into counts, and the counts into money; one row and a
 * total over many rows go through the same lookup and formula.
 */
#include "concession/attendance/meal_charges.h"

namespace vlm::concession {

MealPrices mealPricesOf(std::string_view workerType)
{
    const std::string_view type = clip(workerType);
    if (type == "OBRERO")
        return LabourerMealPrices;
    if (type == "STAFF")
        return StaffMealPrices;
    if (type == "EMPLEADO")
        return EmployeeMealPrices;
    return {};
}

bool mealTaken(const String<2>& mark)
{
    return mark == "SI";
}

MealCounts mealsOf(const Asistenc& row)
{
    return { mealTaken(row.DESAYUNO) ? 1 : 0, mealTaken(row.ALMUERZO) ? 1 : 0, mealTaken(row.CENA) ? 1 : 0 };
}

Real chargeOf(const Asistenc& row, std::string_view workerType)
{
    return chargeOf(mealsOf(row), workerType);
}

Real chargeOf(const MealCounts& counts, std::string_view workerType)
{
    const MealPrices prices = mealPricesOf(workerType);
    // Two breakfasts, one lunch and no dinner of an "OBRERO" give 2 * 3.00 + 1 * 3.00 + 0 * 3.00 =
    // 9.00.
    return counts.breakfasts * prices.breakfast + counts.lunches * prices.lunch + counts.dinners * prices.dinner;
}

} // namespace vlm::concession
