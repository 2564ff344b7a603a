#pragma once

#include "dictionary/engine/file.h"

#include <functional>
#include <string>
#include <utility>

namespace vlm::concession {

// A work file's rows in the order of an optional key, and before them the rows that key leaves out
// (every field of it blank or zero: a worker gone from the file has no name), in the order they were
// written: every row of the run prints, and counts in the totals.
template <class Record> class EveryRowView {
public:
    using OutOfKey = std::function<bool(const Record&)>;

    EveryRowView(File<Record>& file, std::string key, OutOfKey outOfKey)
        : file_(file)
        , key_(std::move(key))
        , outOfKey_(std::move(outOfKey))
    {
    }

    Status open()
    {
        if (!file_.isOpen())
            return Status::error(
                ErrorCode::FileMissing, "El archivo " + std::string(file_.decl().label) + " no está abierto");
        file_.set();
        keyed_ = false;
        return Status::ok();
    }

    Status next()
    {
        while (!keyed_) {
            const Status read = file_.next();
            if (read.code == ErrorCode::NoMoreRecords) {
                file_.set(key_);
                keyed_ = true;
            } else if (!read || outOfKey_(file_.rec))
                return read;
        }
        return file_.next();
    }

private:
    File<Record>& file_;
    std::string key_;
    OutOfKey outOfKey_;
    bool keyed_ = false;
};

} // namespace vlm::concession
