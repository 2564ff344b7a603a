#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/status.h"
#include "dictionary/file_decl.h"

#include <ostream>
#include <span>
#include <vector>

namespace vlm {

// Copies data files from one store to the other (a firm that grows from one station to several moves
// its folders to the server, and back): every record in the order it was entered. Nothing is written
// while any file on the receiving store already holds records, and each file's records are counted
// on both stores after the copy. A file missing from the giving store is passed over. All the files
// are written in one transaction: a record the receiving store refuses (named by its file and key)
// leaves it as it was. Says on `report` what it copied, and lists in `copied` (when given) the files
// it wrote.
Status copyFiles(std::span<const FileDecl* const> files, StoreKind from, StoreKind to, std::ostream& report,
    std::vector<const FileDecl*>* copied = nullptr);

// Takes out again the records of files a copy wrote, when what had to follow them could not.
void undoCopy(std::span<const FileDecl* const> files, StoreKind to);

} // namespace vlm
