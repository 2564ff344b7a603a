#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "shell/app/tools/pass_report.h"

namespace vlm::tools {

// Brings the copies of each article's product line in line with the article, after an article was
// moved to another line for instance. Each price row takes its article's line, that line's second code
// and the article's name; each movement line, of any document in any state, takes its article's line.
// Rows and lines of articles that no longer exist stay as they are; a price row whose new line would
// repeat another row of the same article and unit stays as it was. The files must be open.
PassReport updateLines(
    File<Precios>& pre, File<Articulo>& art, File<Linea>& lin, File<DetMov>& det, const Progress& progress);

} // namespace vlm::tools
