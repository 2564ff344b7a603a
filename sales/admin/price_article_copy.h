#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"

namespace vlm::sales {

// A price row keeps copies of its article's line, that line's second code and the article's name, so
// that it sorts by line and by name without reading the article. The line is read back from the line
// file; a line the article names that the file lacks still goes into the row, as the article has it,
// with no second code: the row then follows its article as every other does. `lin` must be open.
void copyArticleLine(Precios& row, const Articulo& article, File<Linea>& lin);

} // namespace vlm::sales
