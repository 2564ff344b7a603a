#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"

#include <optional>
#include <string_view>

namespace vlm::sales {

// The issued sales document of a transaction, type, series and number: the first the key yields, as
// the consultations show it; nothing when there is none.
std::optional<Long> findIssued(File<CabMov>& cab, Long tracod, std::string_view doccod, Long serie, Long numero);

} // namespace vlm::sales
