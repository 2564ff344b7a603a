#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/records/ingredie.h"

#include <string_view>

namespace vlm::concession {

// The caption of the recipe windows' questions and refusals.
inline constexpr std::string_view WarningCaption = "¡ A D V E R T E N C I A !";
// "Eliminar Todo" asks this first; No is the default.
inline constexpr std::string_view RemoveAllQuestion = "SEGURO DE QUIERE ELIMINAR TODO ?";
// Why a replacement of a recipe's lines is refused: it would wipe a recipe for nothing or file lines
// under no recipe at all.
inline constexpr std::string_view NoTargetMessage = "NO HAY UNA PREPARACION SELECCIONADA";
inline constexpr std::string_view NoSourceMessage = "ESCOJA LA PREPARACION QUE SE VA A COPIAR";
inline constexpr std::string_view SameRecipeMessage = "UNA PREPARACION NO SE PUEDE COPIAR SOBRE SI MISMA";

// Deletes every ingredient line of a preparation, and nothing else, in one transaction: all of them go
// or none. The preparation itself stays. Refused for preparation 0 (no preparation highlighted).
// `lines` is open.
IntegrityResult removeAllIngredients(File<Ingredie>& lines, Long preparation);

// Replaces the ingredient lines of `target` with copies of those of `source`, in the source's order
// and with their totals as stored, in one transaction: afterwards the target holds exactly the
// source's lines, or, when anything fails, both hold what they held before. Refused for a source or a
// target of 0 and for a recipe copied onto itself. `lines` is open.
IntegrityResult copyIngredients(File<Ingredie>& lines, Long source, Long target);

} // namespace vlm::concession
