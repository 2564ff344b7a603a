/*
 * Begins one transaction on each distinct connection behind the given files, then ends them all
 * together. The constructor does all the starting, so `status_` already tells whether writing may
 * go ahead. Both commit() and rollback() set `done_`, which keeps the destructor from rolling back
 * again.
 */
#include "dictionary/engine/transaction.h"

#include "dictionary/engine/connection.h"
#include "dictionary/engine/file_handle.h"

#include <algorithm>

namespace vlm {

Transaction::Transaction(std::initializer_list<FileHandle*> files)
    : Transaction(std::span<FileHandle* const>(files.begin(), files.size()))
{
}

Transaction::Transaction(std::span<FileHandle* const> files)
{
    for (FileHandle* file : files) {
        if (!file->isOpen()) {
            status_ = Status::error(ErrorCode::FileSystemError, "El archivo " + file->name() + " no está abierto");
            break;
        }
        // Shared: a handle closed before the transaction ends must not take its store away from under it.
        const std::shared_ptr<Connection>& c = file->sharedConnection();
        // Files that share a connection share one begin: three files over two connections leave
        // two entries.
        if (std::find(connections_.begin(), connections_.end(), c) == connections_.end())
            connections_.push_back(c);
    }
    for (std::size_t i = 0; status_ && i < connections_.size(); ++i) {
        // If the second of three fails, i is 1 and only the first stays listed for the rollback
        // below.
        status_ = connections_[i]->begin();
        if (!status_)
            connections_.resize(i); // roll back only those that began
    }
    if (!status_) {
        rollback();
        done_ = true;
    }
}

Transaction::~Transaction()
{
    if (!done_)
        rollback();
}

Status Transaction::commit()
{
    // A transaction that never started returns its starting error again, not the one for having
    // ended.
    if (done_)
        return status_.isOk() ? Status::error(ErrorCode::FileSystemError, "La transacción ya terminó") : status_;
    Status result;
    for (auto& c : connections_) {
        result = c->commit();
        if (!result)
            break;
    }
    if (!result)
        rollback();
    done_ = true;
    return result;
}

void Transaction::rollback()
{
    for (auto& c : connections_)
        c->rollback();
    done_ = true;
}

} // namespace vlm
