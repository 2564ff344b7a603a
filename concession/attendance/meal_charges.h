#pragma once

#include "dictionary/field_types.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/asistenc.h"

#include <string_view>

namespace vlm::concession {

// What the concession charges for a meal, by the type of the worker who takes it. Fixed by the firm's
// contract with the mine, not a setting; a type outside these (lower case, blank, a worker no longer
// on file) is charged nothing.
struct MealPrices {
    Real breakfast = 0;
    Real lunch = 0;
    Real dinner = 0;
};
inline constexpr MealPrices LabourerMealPrices { 3.00, 3.00, 3.00 }; // "OBRERO"
inline constexpr MealPrices StaffMealPrices { 5.00, 5.00, 5.00 }; // "STAFF"
inline constexpr MealPrices EmployeeMealPrices { 5.00, 5.00, 5.00 }; // "EMPLEADO"

// The prices of a worker type, clipped and compared exactly.
MealPrices mealPricesOf(std::string_view workerType);

// A meal is taken only when its field holds exactly "SI".
bool mealTaken(const String<2>& mark);

// Meals counted over several rows.
struct MealCounts {
    Long breakfasts = 0;
    Long lunches = 0;
    Long dinners = 0;
};
MealCounts mealsOf(const Asistenc& row);

// The charge of one row and of counts, unrounded; the destination plays no part.
Real chargeOf(const Asistenc& row, std::string_view workerType);
Real chargeOf(const MealCounts& counts, std::string_view workerType);

} // namespace vlm::concession
