#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"

#include <string_view>

namespace vlm::concession {

// Why a replacement of a menu's dishes is refused: it would empty a menu for nothing or file dishes
// under no menu.
inline constexpr std::string_view NoMenuMessage = "NO HAY UN MENU SELECCIONADO";
inline constexpr std::string_view NoSourceMenuMessage = "ESCOJA EL MENU QUE SE VA A COPIAR";
inline constexpr std::string_view SameMenuMessage = "UN MENU NO SE PUEDE COPIAR SOBRE SI MISMO";

// Replaces the dishes of menu `target` with copies of those of `source` (component, preparation and
// rations), in one transaction: afterwards the target holds exactly the source's dishes, or, when
// anything fails, both menus hold what they held before. The menus themselves and the recipes' totals
// are not touched. Refused for a source or a target of 0 and for a menu copied onto itself. `dishes`
// is open.
IntegrityResult copyDishes(File<Plato>& dishes, Long source, Long target);

// Whether menu `code` is stored, read into the buffer when it is.
bool menuExists(File<Menu>& menus, Long code);

} // namespace vlm::concession
