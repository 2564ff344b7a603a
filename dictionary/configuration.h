#pragma once

#include "dictionary/engine/connection.h"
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
// The same from the given store whatever the settings say (a copy of the firm reads the side it copies
// from, and makes nothing there).
Status loadConfiguration(StoreKind store, bool allowCreate);
// Names every shared data file after a data folder, as loading a configuration that names it does.
void nameSharedFiles(std::string_view dataFolder);

// Whether the current folder holds a configuration record: a folder without one is a new installation.
// Nothing is made or written to find it out. A folder where a copy of the firm was left half made is
// refused, saying how to finish it: what it holds is no firm to start on, nor a folder to prepare.
Status findConfiguration(bool& found);

// A shared data file's name in a data folder: the folder, a "\" when it has none at its end, the
// file's label and ".tps". A blank folder leaves the files in the current folder.
std::string sharedFileName(std::string_view folder, std::string_view label);

} // namespace vlm
