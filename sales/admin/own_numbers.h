#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/nrolegal.h"

#include <cstddef>
#include <optional>
#include <string>

namespace vlm::sales {

// Only a number that is the document's own leaves the program: PROFIT, the SISCONT journals and the sales
// register take a sales document once its number is its own, and leave a draft waiting for its first
// print out, to go in a later run after that print. The number a draft shows is only the one its form
// peeked, and its print may give it another.

// The document of `header` as its paper carries it, or none for a draft: printed (not a draft "Cerrar
// Documentos" closed, by any door) under the type, series and number the legal-number register keeps for
// it, whatever its header's fields were typed to since; or a sale whose number is typed from the paper
// of another stationery (an other sale: no stock moved, not a note, never printed here), as it stands,
// closed or not. A failed read is `status` (and none).
std::optional<CabMov> asItsPaperCarries(File<NroLegal>& taken, const CabMov& header, Status& status);

// The closing message's sentence for the drafts a run left out; empty for none.
std::string unprintedLeftOut(std::size_t count);
// A file's closing note with that sentence before it, a line apart.
std::string withUnprintedLeftOut(std::size_t count, const std::string& note);

} // namespace vlm::sales
