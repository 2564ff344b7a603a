#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"

#include <string_view>

namespace vlm::concession {

// What the kitchen is told when a dish names a recipe with nothing in it.
inline constexpr std::string_view NoIngredientsCaption = "ERROR";
inline constexpr std::string_view NoIngredientsMessage = "LA PREPARACION NO TIENE INGREDIENTES";
// What warning 24 calls the key that holds one dish per menu and preparation.
inline constexpr std::string_view DishPairKeyName = "Menu Preparacion";

// Why a dish may not be stored, in the order the dish form asks.
enum class DishFault {
    None,
    ComponentMissing, // a component is required, 0 included
    PreparationMissing,
    NoIngredients, // the explosion would order nothing for it
    PairTaken, // the menu already serves that preparation
};

// The files the dish rules read; all open.
struct DishFiles {
    File<Componen>& components;
    File<Preparac>& preparations;
    File<Ingredie>& ingredients;
    File<Plato>& dishes;
};

bool componentExists(File<Componen>& components, Long code);
bool preparationExists(File<Preparac>& preparations, Long code);
// The ingredient lines of a preparation as stored now (another station may have added or removed some).
int ingredientCount(File<Ingredie>& ingredients, Long preparation);
// Whether a stored dish already pairs this menu with this preparation. Dishes kept outside any menu
// (menu 0) pair too, so a preparation has at most one of them.
bool dishPairTaken(File<Plato>& dishes, Long menu, Long preparation);

// The first rule a new dish breaks. A typed preparation of another component is accepted: only the
// pick list offers the component's own.
DishFault judgeNewDish(const DishFiles& files, const Plato& dish);

} // namespace vlm::concession
