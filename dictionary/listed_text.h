#pragma once

#include <string>
#include <vector>

namespace vlm {

// Several things named in one sentence of a message, as Spanish joins them: "a", "a y b", "a, b y c".
std::string listedText(const std::vector<std::string>& items);

} // namespace vlm
