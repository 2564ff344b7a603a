#pragma once

#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"

#include <gtest/gtest.h>

namespace vlm::test {

// The pages a report that runs to its end without a warning shows in the preview; none when it shows
// nothing.
inline PageDocument shownPages(ReportJob& job, RecordingFrame& frame)
{
    ScriptedKit kit;
    EXPECT_EQ(runReport(job, frame, kit), 1);
    EXPECT_TRUE(frame.warnings.empty());
    return kit.displayed.empty() ? PageDocument {} : std::move(kit.displayed.front());
}

} // namespace vlm::test
