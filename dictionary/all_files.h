#pragma once

#include "dictionary/file_decl.h"

#include <span>
#include <string_view>

namespace vlm {

// Every data file of the system: the shared data files, the configuration, the local work files, the
// spreadsheet exports, the files named at run time and the tables of outside systems, in that order.
std::span<const FileDecl* const> allFiles();

// The file with this label, in any case ("cabmov" finds CabMov), or nullptr.
const FileDecl* findFile(std::string_view label);

} // namespace vlm
