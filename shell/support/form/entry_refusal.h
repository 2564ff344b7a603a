#pragma once

#include <string>

namespace vlm {

// Tells the user why a form does not take what was typed into an entry: an exclamation under
// `caption`, answered with OK only.
void warnOfRefusedEntry(std::string caption, std::string text);

} // namespace vlm
