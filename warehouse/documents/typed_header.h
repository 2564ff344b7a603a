#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/records/cabmov.h"
#include "warehouse/documents/typed_write.h"

#include <functional>

namespace vlm::warehouse {

// Writes the movement header in `cab`'s buffer as typed (`write`, the record editor's), as writeAsTyped
// does, with what the legal-number register keeps for it in the write's own transaction
// (keepRegisterOfTypedHeader): a type, series or number typed over paper is refused naming the number
// the paper carries, "SI" typed on a draft closes it as "Cerrar Documentos" does, "NO" typed on paper
// keeps its number for its reprint, and a new movement number takes the document's row along. A
// deletion keeps no number: the header it takes away is gone.
IntegrityResult writeHeaderAsTyped(
    File<CabMov>& cab, const std::function<IntegrityResult()>& write, TypedWrite kind = TypedWrite::Change);

} // namespace vlm::warehouse
