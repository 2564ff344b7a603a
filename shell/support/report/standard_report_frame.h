#pragma once

#include "shell/support/report/report_frame.h"

namespace vlm {

// A report's warnings and file opening as every procedure of the frame has them: the standard
// warnings, and CHECKOPEN with creation allowed.
class StandardReportFrame : public ReportFrame {
public:
    void warning(int number, const Status& error, std::string_view file) override;
    bool openFile(FileHandle& file) override;
};

} // namespace vlm
