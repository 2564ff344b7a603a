#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/records/cabmov.h"
#include "warehouse/documents/typed_write.h"

#include <functional>

namespace vlm::warehouse {

// Writes the movement header in `cab`'s buffer as typed (`write`, the record editor's), as writeAsTyped
// does. A write that takes the printed mark off the header stored at `cab`'s current record first keeps
// the number that paper carries as taken by it (keepNumberOfPaper), in the write's own transaction: typed
// back to "NO", printed paper prints its own number again, and no draft showing it can take it. A
// deletion keeps no number: the header it takes away is gone.
IntegrityResult writeHeaderAsTyped(
    File<CabMov>& cab, const std::function<IntegrityResult()>& write, TypedWrite kind = TypedWrite::Change);

} // namespace vlm::warehouse
