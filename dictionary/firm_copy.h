#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/status.h"

#include <ostream>

namespace vlm {

// Copies the firm's data files (the configuration beside the program and the shared data folder it
// names) from one store to the other; the server is the one the setting "server" names. Stations' own
// work files are not copied.
Status copyFirmData(StoreKind from, StoreKind to, std::ostream& report);

} // namespace vlm
