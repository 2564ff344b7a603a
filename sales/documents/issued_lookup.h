#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"

#include <optional>
#include <string_view>

namespace vlm::sales {

// The issued sales document of a transaction, type, series and number: the one that took that number
// at its print, else a draft showing it; nothing when there is none.
std::optional<Long> findIssued(File<CabMov>& cab, Long tracod, std::string_view doccod, Long serie, Long numero);

} // namespace vlm::sales
