#pragma once

#include "dictionary/engine/file.h"

#include <functional>
#include <string>
#include <utility>

namespace vlm {

// A report's view: the records of one file in the order of one key, those the filter refuses passed
// over as if they were not there.
template <class Record> class KeyOrderView {
public:
    using Filter = std::function<bool(const Record&)>;

    KeyOrderView(File<Record>& file, std::string key, Filter filter = {})
        : file_(file)
        , key_(std::move(key))
        , filter_(std::move(filter))
    {
    }

    // Before the first record of the order.
    Status open()
    {
        if (!file_.isOpen())
            return Status::error(
                ErrorCode::FileMissing, "El archivo " + std::string(file_.decl().label) + " no está abierto");
        file_.set(key_);
        return Status::ok();
    }

    Status next()
    {
        for (;;) {
            Status read = file_.next();
            if (!read || !filter_ || filter_(file_.rec))
                return read;
        }
    }

private:
    File<Record>& file_;
    std::string key_;
    Filter filter_;
};

} // namespace vlm
