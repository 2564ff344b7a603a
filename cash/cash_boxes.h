#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/caja.h"

#include <string_view>

namespace vlm::cash {

// The box every cash window starts on.
inline constexpr Long FirstBoxCode = 1;
inline constexpr std::string_view FirstBoxName = "CAJA 1";

// Boxes are never added by hand (the box form only renames), yet every cash window starts on box 1
// and a movement needs its box: a firm gets box 1 as soon as it has no box at all, so that it can keep
// cash from its first day. Boxes that exist are left as they are. `boxes` is open.
Status addFirstBoxWhenNone(File<Caja>& boxes);

} // namespace vlm::cash
