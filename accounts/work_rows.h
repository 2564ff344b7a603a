#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/records/repcxc01.h"

#include <vector>

namespace vlm::accounts {

// The rows a report window hands its report through the account report work file, in the order they
// are written. A read that failed stops the selection: `status` says why.
struct WorkRows {
    std::vector<RepCxC01> rows;
    Status status;
};

} // namespace vlm::accounts
