#pragma once

#include "dictionary/engine/status.h"

namespace vlm {

// The data folder a new installation is given: its own subfolder.
inline constexpr const char* InstalledDataFolder = ".\\datos\\";

// Prepares the installation folder (the current folder) for a first start: the access store, the
// folders the system writes into, the data folder, and a configuration record with blank values and
// the data folder. What is there already is kept; `configurationMade` tells whether the record was
// added now. An access store that a configured installation lost, or one that cannot be read, is
// refused and the folder left as it was.
Status prepareInstallation(bool& configurationMade);

} // namespace vlm
