/*
 * Hands a report's warnings and file opening on to the shell's shared routines, keeping no state
 * of its own.
 */
#include "shell/support/report/standard_report_frame.h"

#include "shell/support/check_open.h"
#include "shell/support/standard_warning.h"

namespace vlm {

void StandardReportFrame::warning(int number, const Status& error, std::string_view file)
{
    STANDARDWARNING(number, file, {}, error);
}

bool StandardReportFrame::openFile(FileHandle& file)
{
    return CHECKOPEN(file, 1);
}

} // namespace vlm
