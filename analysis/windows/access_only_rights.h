#pragma once

#include <string>

namespace vlm::analysis {

// The analysis windows register "Access" and 31 names left empty: only the opening is restricted.
inline std::string accessOnlyRights()
{
    return "Access" + std::string(31, '|');
}

} // namespace vlm::analysis
