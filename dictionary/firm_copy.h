#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/status.h"

#include <functional>
#include <ostream>
#include <span>
#include <string>

namespace vlm {

// Copies the firm's data files (the configuration beside the program and the shared data folder it
// names) from one store to the other; the server is the one the setting "server" names. Stations' own
// work files are not copied. `firmFiles` are files of the program's own layers that go with the
// configuration, all or none with it (the users and their rights).
//
// The receiving side holds the whole firm or reads as not copied yet: a mark of the copy under way is
// written there before anything else and taken out with the configuration, which is written last. A
// copy stopped in between (a failure, a kill, a power cut) leaves the mark, every station refuses to
// start there, and the next copy empties what the stopped one left before it copies again; a copy that
// fails on its own takes out what it wrote and its mark. `progress` is told after each step that
// changed the receiving side and every so many records (tests stop a copy there).
Status copyFirmData(StoreKind from, StoreKind to, std::ostream& report, std::span<const FileDecl* const> firmFiles = {},
    const std::function<void()>& progress = {});

// After a copy to the server, the station's own stores of the firm (the configuration's, the users',
// the data folder's) are set aside, whole, in a folder of the installation named with the day
// (".\anterior-al-servidor-2026-12-18\"), so that a station whose `server` line is lost later never
// starts, silently, on the stale firm they hold. `aside` is that folder as the firm names it.
Status setAsideLocalFirm(std::span<const FileDecl* const> firmFiles, std::string& aside);

// Refuses, saying how to finish it, a current folder where a copy of the firm was left half made.
Status refuseUnfinishedCopy();

} // namespace vlm
