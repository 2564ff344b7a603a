#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/nrolegal.h"

#include <cstddef>
#include <string>

namespace vlm::sales {

// Only a number that is the document's own leaves the program: PROFIT, the SISCONT journals and the sales
// register take a sales document once its number is its own, and leave a draft waiting for its first
// print out, to go in a later run after that print. The number a draft shows is only the one its form
// peeked, and its print may give it another.

// Whether the series and number `header` shows are its own: printed (not a draft "Cerrar Documentos"
// closed), kept as taken at a print, or of a sale whose number is typed from the paper of another
// stationery (an other sale: no stock moved, not a note, never printed here). A failed read is `status`.
bool carriesItsOwnNumber(File<NroLegal>& taken, const CabMov& header, Status& status);

// The closing message's sentence for the drafts a run left out; empty for none.
std::string unprintedLeftOut(std::size_t count);
// A file's closing note with that sentence before it, a line apart.
std::string withUnprintedLeftOut(std::size_t count, const std::string& note);

} // namespace vlm::sales
