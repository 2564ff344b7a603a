#pragma once

#include "dictionary/engine/status.h"

namespace vlm::sales {

// The product lines the user keeps listed for the line reports (the station's work list RepAlm01): it
// changes only through its list, its form and emptying it.

inline constexpr const char* EmptyLineListCaption = "¡ A D V E R T E N C I A !";
inline constexpr const char* EmptyLineListQuestion = "SEGURO DE ELIMINAR TODAS LAS LINEAS ? || ";

// Removes every listed line in one transaction (D4): a read or delete that fails leaves the list whole
// and is answered.
Status emptyLineList();

} // namespace vlm::sales
