#pragma once

#include "dictionary/engine/file_handle.h"
#include "dictionary/engine/record_ops.h"

namespace vlm {

// A window's typed use of a data file: `rec` is its record buffer, every read fills it and every
// write stores it.
//
//   File<CabMov> cab;
//   cab.open();
//   cab.rec.NROMOV = 15;
//   if (cab.get("CabMov01")) ...
template <class Record> class File : public FileHandle {
public:
    Record rec {};

    File()
        : FileHandle(FileOf<Record>::decl, recordOps<Record>(), &rec)
    {
    }
    explicit File(const FileDecl& decl)
        : FileHandle(decl, recordOps<Record>(), &rec)
    {
    }

    using FileHandle::duplicate;
    using FileHandle::get;
    using FileHandle::hold;
    using FileHandle::set;
    using FileHandle::setAtBuffer;
    using FileHandle::setAtPrefix;
    Status get(std::string_view key) { return FileHandle::get(keyOf(key)); }
    Status hold(std::string_view key) { return FileHandle::hold(keyOf(key)); }
    void set(std::string_view key) { FileHandle::set(keyOf(key)); }
    void setAtBuffer(std::string_view key) { FileHandle::setAtBuffer(keyOf(key)); }
    void setAtPrefix(std::string_view key, std::size_t fields, PrefixEdge edge)
    {
        FileHandle::setAtPrefix(keyOf(key), fields, edge);
    }
    bool duplicate(std::string_view key) { return FileHandle::duplicate(keyOf(key)); }
    void clear() { rec = Record {}; }
};

} // namespace vlm
