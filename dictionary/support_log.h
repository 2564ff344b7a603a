#pragma once

#include <string_view>

namespace vlm {

// Keeps what a support person needs to find a failure (this machine's paths, the system's own words)
// out of the user's message: one line on the program's error output, which the station's session log
// keeps.
void noteForSupport(std::string_view line);

} // namespace vlm
