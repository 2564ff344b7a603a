#pragma once

#include "dictionary/file_decl.h"

namespace vlm {

// The process-wide open counter of a data file (the file's "::Used"): how many procedures hold it now.
long useCount(const FileDecl& decl);

// A procedure's hold on a data file for its lifetime: the counter goes up when it starts using the
// file and down when it stops, whatever thread or window does either.
class FileUse {
public:
    explicit FileUse(const FileDecl& decl);
    ~FileUse();
    FileUse(const FileUse&) = delete;
    FileUse& operator=(const FileUse&) = delete;

    // True for the procedure that brought the counter up from 0: it opens the file.
    bool first() const { return first_; }

private:
    const FileDecl& decl_;
    bool first_;
};

} // namespace vlm
