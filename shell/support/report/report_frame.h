#pragma once

#include "dictionary/engine/status.h"

#include <string_view>

namespace vlm {

class FileHandle;

// What a report needs from the procedure frame: its standard warnings and its way of opening files.
// The frame's own implementation goes here; tests record what a run asked for.
class ReportFrame {
public:
    virtual ~ReportFrame() = default;

    // Warning `number` (35: a record could not be read from `file`; 36: the view could not be opened)
    // with the error that caused it.
    virtual void warning(int number, const Status& error, std::string_view file) = 0;
    // Opens a file for the report, creating it when its declaration allows; false when it cannot be
    // used, after the opener has told the user why.
    virtual bool openFile(FileHandle& file) = 0;
};

} // namespace vlm
