#pragma once

#include "dictionary/engine/status.h"

namespace vlm {

// What a pass answers when the user stopped it through its progress (PassProgress): no file's error,
// so no window warns of it as one, yet not ok, so that what the pass gathered before the stop is never
// printed, written or marked as if it were whole.
inline constexpr ErrorCode StoppedByUser { -1 };

inline Status stoppedByUser()
{
    return Status::error(StoppedByUser, "PROCESO DETENIDO");
}

inline bool wasStopped(const Status& status)
{
    return status.code == StoppedByUser;
}

} // namespace vlm
