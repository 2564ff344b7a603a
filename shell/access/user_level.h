#pragma once

#include "dictionary/field_types.h"

namespace vlm {

// Levels of users. A supervisor holds every right and is the only one who may keep users and grant
// rights; the other levels mean what the windows that ask for them make of them.
inline constexpr Long SupervisorLevel = 1;
inline constexpr Long LowestLevel = 9;

inline bool isSupervisorLevel(Long level)
{
    return level == SupervisorLevel;
}

} // namespace vlm
