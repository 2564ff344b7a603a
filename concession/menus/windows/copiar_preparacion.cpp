/*
 * Binds the shared copy window to preparations and their ingredient lines.
 */
#include "concession/menus/windows/copiar_preparacion.h"

#include "concession/menus/dish_rules.h"
#include "concession/menus/recipe_copy.h"

namespace vlm::concession {

namespace {

// The window keeps a reference to these texts, so they must outlive it.
constexpr CopyWindowTexts recipeCopyTexts { "COPIAR_PREPARACION", "Copiar una Preparación",
    "Preparación :", "LD_COPPRE", "PRP:NOMBRE", "SELECTPREPARAC" };

} // namespace

COPIAR_PREPARACION::COPIAR_PREPARACION()
    : CopyChildrenWindow(recipeCopyTexts, &Preparac::PRECOD, &preparationExists, &copyIngredients)
{
}

} // namespace vlm::concession
