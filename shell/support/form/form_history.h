#pragma once

#include "shell/support/form/record_image.h"

#include <string_view>

namespace vlm {

// The last record each form completed in this run of the program, by the form's procedure name. A
// form copies it when it opens, into a history of its own that Ctrl+' reads; what it completes itself
// goes into both, so a later opening starts from it while a window already open keeps its own.
class FormHistory {
public:
    // Empty before the form's first completion in the run.
    static RecordImage last(std::string_view form);
    static void remember(std::string_view form, const RecordImage& record);
    // Forgets every form's record, as a new run of the program starts.
    static void forgetAll();
};

} // namespace vlm
