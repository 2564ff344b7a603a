#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"

#include <string>
#include <string_view>

namespace vlm {

// Loads the configuration (the first record of CONFIG, in the current folder) into the Gd_CFG_
// globals and names every shared data file after the configured data folder. The argument is not used.
// A read that fails changes nothing: the globals and file names keep what was read before (blank at
// start, where start-up refuses to go on without a configuration) and the status says why.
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
