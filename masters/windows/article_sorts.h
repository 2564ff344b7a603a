#pragma once

#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_sort.h"

#include <vector>

namespace vlm::masters {

// The orders of an article list under its tabs Nombre, Codigo, Proveedor, Linea, Unidad and Ubicacion.
// The Linea and Unidad tabs list the articles of the line and the unit these buffers hold, read afresh
// at each refresh.
std::vector<BrowseSort> articleSorts(const Linea& line, const Unidades& unit);

} // namespace vlm::masters
