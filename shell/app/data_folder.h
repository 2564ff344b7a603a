#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vlm {

// What is wrong with a data folder typed into the configuration, as the user is told it; nothing when
// the shared data files can live there. A folder that does not exist on this machine (or a file in its
// place) would make the program start an empty set of data files somewhere nobody looks, so it is
// refused rather than created. A blank folder is the installation folder and always exists.
std::optional<std::string> dataFolderProblem(std::string_view typed);

} // namespace vlm
