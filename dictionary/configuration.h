#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"

#include <string>
#include <string_view>

namespace vlm {

// Loads the configuration (the first record of CONFIG, in the current folder) into the Gd_CFG_
// globals and names every shared data file after the configured data folder. The argument is not used.
// The globals always take what was read (blank and zero when nothing was); the status says whether a
// configuration record was there, so that start-up can refuse to go on without one.
Status CARGA_CONFIGURACION(Long unused = 0);

// Whether the current folder holds a configuration record: a folder without one is a new installation.
// Nothing is made or written to find it out.
Status findConfiguration(bool& found);

// A shared data file's name in a data folder: the folder, a "\" when it has none at its end, the
// file's label and ".tps". A blank folder leaves the files in the current folder.
std::string sharedFileName(std::string_view folder, std::string_view label);

} // namespace vlm
