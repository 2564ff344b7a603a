#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/detmov.h"

#include <functional>

namespace vlm::sales {

// Hands each line of movement `nromov` to `take` in the order of DetMov01, through the caller's open
// lines file. Stops at the first read that fails, or the first refusal of `take`, and answers it.
Status walkDocumentLines(File<DetMov>& det, Long nromov, const std::function<Status(const DetMov& line)>& take);

} // namespace vlm::sales
