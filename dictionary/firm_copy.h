#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/status.h"

#include <ostream>
#include <span>

namespace vlm {

// Copies the firm's data files (the configuration beside the program and the shared data folder it
// names) from one store to the other; the server is the one the setting "server" names. Stations' own
// work files are not copied. `firmFiles` are files of the program's own layers that go with the
// configuration, all or none with it (the users and their rights).
Status copyFirmData(StoreKind from, StoreKind to, std::ostream& report, std::span<const FileDecl* const> firmFiles = {});

} // namespace vlm
