#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"

#include <string_view>

namespace vlm::warehouse {

// The header that carries a legal identity: the first in key order, as two documents written before
// either was printed may still share one. A miss is no error: `nromov` stays 0.
struct FoundDocument {
    Status status;
    Long nromov = 0;
};
FoundDocument firstDocument(File<CabMov>& cab, std::string_view doccod, Long serie, Long numero);

} // namespace vlm::warehouse
