#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/status.h"
#include "dictionary/file_decl.h"

#include <ostream>
#include <span>

namespace vlm {

// Copies data files from one store to the other (a firm that grows from one station to several moves
// its folders to the server, and back): every record in the order it was entered. Nothing is written
// while any file on the receiving store already holds records, and each file's records are counted
// on both stores after the copy. A file missing from the giving store is passed over. Says on
// `report` what it copied.
Status copyFiles(std::span<const FileDecl* const> files, StoreKind from, StoreKind to, std::ostream& report);

} // namespace vlm
