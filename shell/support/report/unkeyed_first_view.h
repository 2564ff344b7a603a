#pragma once

#include "dictionary/engine/file.h"

#include <functional>
#include <string>
#include <utility>

namespace vlm {

// A report's view over a work file in the order of a key that leaves out the rows whose fields in it
// are all blank or zero (a row of an article or worker no longer found): those rows come first, in
// the order written, then the key's own, so every row of the run prints (D50). `unkeyed` tells the
// rows the key leaves out.
template <class Record> class UnkeyedFirstView {
public:
    using RowTest = std::function<bool(const Record&)>;

    UnkeyedFirstView(File<Record>& file, std::string key, RowTest unkeyed)
        : file_(file)
        , key_(std::move(key))
        , unkeyed_(std::move(unkeyed))
    {
    }

    Status open()
    {
        if (!file_.isOpen())
            return Status::error(
                ErrorCode::FileMissing, "El archivo " + std::string(file_.decl().label) + " no está abierto");
        unkeyedFirst_ = true;
        file_.set();
        return Status::ok();
    }

    Status next()
    {
        while (unkeyedFirst_) {
            const Status read = file_.next();
            if (read.code == ErrorCode::NoMoreRecords) {
                unkeyedFirst_ = false;
                file_.set(key_);
                break;
            }
            if (!read || unkeyed_(file_.rec))
                return read;
        }
        return file_.next();
    }

private:
    File<Record>& file_;
    std::string key_;
    RowTest unkeyed_;
    bool unkeyedFirst_ = true; // reading the rows the key leaves out, before the key's own
};

} // namespace vlm
