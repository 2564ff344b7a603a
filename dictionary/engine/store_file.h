#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/file_decl.h"

#include <filesystem>
#include <span>
#include <string>

namespace vlm {

// A folder's store taken whole: the one file that holds every data file of the folder.

// The file that holds the store of a folder.
std::filesystem::path storeFile(const std::filesystem::path& folder);

// What a folder's store is.
enum class StoreState {
    Missing, // there is no store file
    Sound, // a store that reads through and holds every file asked about
    Empty, // a store file of no bytes, or a store holding no file at all
    Damaged, // cut short, pages that do not hold together, some of the files missing, or unreadable
    Foreign, // another program's file: not a store, or a store of other files
    Unreachable, // a server that cannot be asked now: nothing is known of the store
};

struct StoreInspection {
    StoreState state = StoreState::Missing;
    std::string detail; // what was found, as the user is told it
};

// Looks at the store that holds the files (all of one folder, on the store storeFor() gives them)
// without writing a byte to it, so that whatever was found there stays as it was for whoever comes to
// mend it. On the server a folder without any of the files is missing: it holds nothing to lose.
StoreInspection inspectStore(std::span<const FileDecl* const> files);

// Makes the store holding the files, all or nothing, so that a store is never found half made: a local
// one is built beside the folder's place and moved in whole, a server's in one transaction. Refused
// when the store exists.
Status createStore(std::span<const FileDecl* const> files);

// What names the store of a file in messages: the local store's file, or the server and its folder.
std::string storeNameOf(const FileDecl& decl);

// Removes a file from its store, records and keys. Inside a transaction of the calling thread over that
// store it goes or stays with the transaction. No handle may hold the file open.
Status removeFile(const FileDecl& decl);

} // namespace vlm
