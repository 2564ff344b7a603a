#pragma once

#include "dictionary/engine/status.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace vlm {

class Connection;
class FileHandle;

// The writes of one user action over several files, committed together or not at all. It waits for
// other stations up to the lock wait (2 seconds) to start, and rolls back unless committed. After a
// rollback every handle that wrote in it holds what it held before (the user's buffer as it is), and
// no position an add took in it is ever given to another record.
//
//   Transaction tx({&cab, &det, &kre});
//   if (!tx.started()) ... tx.status() ...
//   ... writes ...
//   return tx.commit();
class Transaction {
public:
    explicit Transaction(std::initializer_list<FileHandle*> files);
    // For a number of files known only at run time (a copy of every file of a folder).
    explicit Transaction(std::span<FileHandle* const> files);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool started() const { return status_.isOk(); }
    const Status& status() const { return status_; }
    Status commit();
    void rollback();

private:
    std::vector<std::shared_ptr<Connection>> connections_;
    Status status_;
    bool done_ = false;
};

} // namespace vlm
