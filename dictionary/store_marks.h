#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/estado.h"

namespace vlm {

// Reads the store's mark `marca` into the open `est`; `found` false when the store has none, which is no
// failure.
Status findStoreMark(File<Estado>& est, const char* marca, bool& found);

} // namespace vlm
