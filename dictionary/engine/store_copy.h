#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/status.h"
#include "dictionary/file_decl.h"

#include <functional>
#include <ostream>
#include <span>
#include <vector>

namespace vlm {

class FileHandle;

// What a copy does beside copying, for a caller that makes it one step of a larger copy.
struct CopyHooks {
    // Told every so many records written, inside the copy's transaction (tests stop a copy there).
    std::function<void()> progress;
    // Handles on the receiving store that `beforeCommit` writes in the copy's transaction.
    std::vector<FileHandle*> alongside;
    // Runs in the copy's transaction once every record is written, before it commits: its failure
    // leaves the receiving store as it was.
    std::function<Status()> beforeCommit;
};

// Copies data files from one store to the other (a firm that grows from one station to several moves
// its folders to the server, and back): every record in the order it was entered. Nothing is written
// while any file on the receiving store already holds records, and each file's records are counted
// on both stores after the copy. A file missing from the giving store is passed over. All the files
// are written in one transaction: a record the receiving store refuses (named by its file and key)
// leaves it as it was. Says on `report` what it copied.
Status copyFiles(std::span<const FileDecl* const> files, StoreKind from, StoreKind to, std::ostream& report,
    const CopyHooks& hooks = {});

// Refuses, as a copy does, when any of the files already holds records on the store.
Status refuseFilledFiles(std::span<const FileDecl* const> files, StoreKind store);

// Takes out every record of the files on the store (those missing there hold none).
Status emptyFiles(std::span<const FileDecl* const> files, StoreKind store);

} // namespace vlm
