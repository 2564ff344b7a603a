#pragma once

#include "dictionary/engine/file.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

    // For a report printing a few fields of a wide record with a looked-up record beside each: the
    // view reads only these fields (with the order's key) and the joined files in the same read, as
    // a list does. The other fields stay blank, so the filter and the report's own steps must need
    // none of them. Takes effect when the view opens; a join the file refuses (the files in
    // different folders) leaves the lookups to the report's own steps (see FileHandle::joining()).
    void readOnly(std::vector<int> fields, std::vector<JoinedFile> joins = {})
    {
        fields_ = std::move(fields);
        joins_ = std::move(joins);
    }

    // Before the first record of the order.
    Status open()
    {
        if (!file_.isOpen())
            return Status::error(
                ErrorCode::FileMissing, "El archivo " + std::string(file_.decl().label) + " no está abierto");
        if (!file_.join(joins_))
            file_.join({});
        file_.readOnly(fields_);
        file_.set(key_);
        file_.joinScan();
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
    std::vector<int> fields_;
    std::vector<JoinedFile> joins_;
};

} // namespace vlm
