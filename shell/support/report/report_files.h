#pragma once

#include "dictionary/engine/file_handle.h"
#include "dictionary/engine/file_use.h"
#include "shell/support/report/report_frame.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace vlm {

// The data files a report job holds from openFiles() to closeFiles(): each counted as in use and opened
// through the frame, which says why when one cannot be; closed and let go together.
class ReportFiles {
public:
    // Opens each in turn; false at the first that could not be opened.
    bool open(ReportFrame& frame, std::initializer_list<FileHandle*> files)
    {
        for (FileHandle* file : files) {
            uses_.push_back(std::make_unique<FileUse>(file->decl()));
            opened_.push_back(file);
            if (!frame.openFile(*file))
                return false;
        }
        return true;
    }

    void close()
    {
        for (FileHandle* file : opened_)
            file->close();
        opened_.clear();
        uses_.clear();
    }

private:
    std::vector<std::unique_ptr<FileUse>> uses_;
    std::vector<FileHandle*> opened_; // not owned
};

} // namespace vlm
