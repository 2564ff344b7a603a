/*
 * Runs reports over rows held in memory and checks what reaches the user: pages shown or printed,
 * warnings, progress and the response. RowsJob supplies the records and can be told to fail,
 * ScriptedKit answers the print options and keeps the pages it is given, and RecordingFrame keeps
 * the warnings. In these tests a run responds 1 when it produced pages and 2 when it was
 * cancelled, failed or selected nothing. The progress tests drive ReportRun directly, and the last
 * test checks page order alone.
 */
#include "report_test_support.h"
#include "shell/support/report/print_options.h"
#include "shell/support/report/report_run.h"
#include "shell/support/report/report_session.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

// Adds up the rows of all pages, so the expected numbers do not depend on where the pages break.
int detailsOf(const PageDocument& document)
{
    int count = 0;
    for (const auto& page : document.pages)
        count += static_cast<int>(page.rows().size());
    return count;
}

TEST(ReportSession, CancelledOptionsOpenAndReadNothing)
{
    RowsJob job(detailOnlyLayout(), rowsNamed(3));
    RecordingFrame frame;
    ScriptedKit kit;
    // Holding no answer stands for the user cancelling the options, so the job must be neither
    // opened nor read.
    kit.answer.reset();

    EXPECT_EQ(runReport(job, frame, kit), 2);
    EXPECT_EQ(kit.asked, 1);
    EXPECT_TRUE(kit.offered.preview);
    EXPECT_EQ(kit.offered.copies, 1);
    EXPECT_EQ(job.opened, 0);
    EXPECT_EQ(job.reads, 0);
    EXPECT_EQ(kit.progressOpened, 0);
    EXPECT_TRUE(kit.displayed.empty());
}

TEST(ReportSession, AnEmptySelectionShowsNothingAndSaysNothing)
{
    struct Case {
        const char* name;
        std::vector<SaleRow> rows;
        std::function<RecordStatus(const SaleRow&)> test;
    };
    const Case cases[] = {
        { "no records", {}, {} },
        { "every record skipped", rowsNamed(30), [](const SaleRow&) { return RecordStatus::Skip; } },
        { "the first record stops", rowsNamed(30), [](const SaleRow&) { return RecordStatus::Stop; } },
    };
    for (const auto& c : cases) {
        RowsJob job(detailOnlyLayout(), c.rows);
        job.test = c.test;
        RecordingFrame frame;
        ScriptedKit kit;

        EXPECT_EQ(runReport(job, frame, kit), 2) << c.name;
        EXPECT_TRUE(kit.displayed.empty() && kit.printed.empty()) << c.name;
        EXPECT_TRUE(frame.warnings.empty()) << c.name;
        // Compared with each other, not with a fixed number: an empty run may or may not open the
        // progress window, but must close it as often as it opened it.
        EXPECT_EQ(kit.progressClosed, kit.progressOpened) << c.name;
        EXPECT_EQ(job.closed, 1) << c.name;
    }
}

TEST(ReportSession, PrintsTwentyFiveRecordsACycleThenShowsThePagesOnce)
{
    RowsJob job(detailOnlyLayout(), rowsNamed(60));
    RecordingFrame frame;
    ScriptedKit kit;

    EXPECT_EQ(runReport(job, frame, kit), 1);
    // 60 records at 25 a cycle take three cycles: 25, 25 and the last 10.
    EXPECT_EQ(kit.cycles, 3);
    ASSERT_EQ(kit.displayed.size(), 1u);
    EXPECT_EQ(kit.displayed[0].title, "Ventas");
    EXPECT_EQ(detailsOf(kit.displayed[0]), 60);
    EXPECT_TRUE(kit.printed.empty());
    EXPECT_EQ(kit.progressClosed, 1);
    EXPECT_EQ(job.closed, 1);
}

TEST(ReportSession, PrintingAtOnceSendsThePagesWithTheChosenOptions)
{
    RowsJob job(detailOnlyLayout(), rowsNamed(5));
    RecordingFrame frame;
    ScriptedKit kit;
    // Filled by position: the first value turns the preview off, which sends the pages to print
    // instead of display, and the second asks for 2 copies.
    kit.answer = PrintOptions { false, 2, false, true, "Epson" };

    EXPECT_EQ(runReport(job, frame, kit), 1);
    EXPECT_TRUE(kit.displayed.empty());
    ASSERT_EQ(kit.printed.size(), 1u);
    EXPECT_EQ(detailsOf(kit.printed[0]), 5);
    EXPECT_EQ(kit.printedWith.copies, 2);
    EXPECT_EQ(kit.printedWith.printer, "Epson");
}

TEST(ReportSession, CancelDuringTheRunDiscardsThePages)
{
    RowsJob job(detailOnlyLayout(), rowsNamed(100));
    RecordingFrame frame;
    ScriptedKit kit;
    kit.cancelAfterCycles = 1;

    EXPECT_EQ(runReport(job, frame, kit), 2);
    EXPECT_TRUE(kit.displayed.empty() && kit.printed.empty());
    // Asks only that reading stopped early; one cycle of 25 is far from the 100 records.
    EXPECT_LT(job.reads, 100);
    EXPECT_EQ(kit.progressClosed, 1);
    EXPECT_EQ(job.closed, 1);
}

TEST(ReportSession, FailuresWarnAndShowNoPages)
{
    struct Case {
        const char* name;
        std::function<void(RowsJob&)> breakIt;
        std::vector<Warning> warnings;
    };
    const Case cases[] = {
        { "a file does not open", [](RowsJob& j) { j.openFails = true; }, {} },
        { "the view does not open", [](RowsJob& j) { j.viewError = Status::error(ErrorCode::FileLocked, "ocupado"); },
            { { 36, 32, "Ventas" } } },
        { "the first read fails", [](RowsJob& j) { j.failAt = 0; }, { { 35, 90, "Ventas" } } },
        // The pages before the failure would pass for the whole report: none is shown.
        { "a read fails halfway", [](RowsJob& j) { j.failAt = 40; }, { { 35, 90, "Ventas" } } },
    };
    for (const auto& c : cases) {
        RowsJob job(detailOnlyLayout(), rowsNamed(60));
        c.breakIt(job);
        RecordingFrame frame;
        ScriptedKit kit;

        EXPECT_EQ(runReport(job, frame, kit), 2) << c.name;
        // Compares the whole list, so a second warning for the same failure, or any warning when a
        // file does not open, fails the case.
        EXPECT_EQ(frame.warnings, c.warnings) << c.name;
        EXPECT_TRUE(kit.displayed.empty() && kit.printed.empty()) << c.name;
        EXPECT_EQ(kit.progressClosed, kit.progressOpened) << c.name;
    }
}

TEST(ReportRun, OwnStepsLeaveADetailOutAndOwnTestsSkipOrStop)
{
    RowsJob job(detailOnlyLayout(), rowsNamed(10));
    job.leaveOutDetailOf = "C2";
    // C1 prints, C2 passes the test but its detail is left out, C3 is skipped, C4 prints and C5
    // ends the run, so the records from C6 on never appear. The run still responds 1, because
    // ending early this way is not a failure.
    job.test = [](const SaleRow& row) {
        if (row.client == "C3")
            return RecordStatus::Skip;
        return row.client == "C5" ? RecordStatus::Stop : RecordStatus::Print;
    };
    RecordingFrame frame;
    ScriptedKit kit;

    EXPECT_EQ(runReport(job, frame, kit), 1);
    ASSERT_EQ(kit.displayed.size(), 1u);
    EXPECT_EQ(kit.displayed[0].pages[0].rows(),
        (std::vector<std::vector<std::string>> { { "C1", "     1.00" }, { "C4", "     4.00" } }));
}

// The percentages a run announces, each with the number of records read when it was announced.
std::vector<std::pair<int, int>> progressOf(int records, std::optional<long> estimate)
{
    RowsJob job(detailOnlyLayout(), rowsNamed(records));
    job.estimate = estimate;
    RecordingFrame frame;
    ReportRun run(job, frame);
    std::vector<std::pair<int, int>> seen;
    // Reads job.reads at the moment of each announcement, which ties every percentage to the
    // record that caused it.
    run.onProgress([&](int percent, const std::string&) { seen.push_back({ percent, job.reads }); });
    EXPECT_TRUE(run.openFiles());
    run.start();
    while (!run.ended())
        run.cycle();
    EXPECT_EQ(run.response(), 1);
    return seen;
}

TEST(ReportRun, ProgressMovesInWholeStepsAgainstTheCountOrTheEstimate)
{
    // Percentages are cut, not rounded: 6 of 7 is 85.7 and shows as 85.
    EXPECT_EQ(progressOf(7, {}),
        (std::vector<std::pair<int, int>> {
            { 0, 0 }, { 14, 1 }, { 28, 2 }, { 42, 3 }, { 57, 4 }, { 71, 5 }, { 85, 6 }, { 100, 7 } }));

    // Only a change of whole percent is announced: 50 records of an estimated 500 give 0 to 10,
    // eleven announcements and not fifty.
    const auto fifty = progressOf(50, 500);
    EXPECT_EQ(fifty.back(), (std::pair<int, int> { 10, 50 }));
    EXPECT_EQ(fifty.size(), 11u);

    // Reaches 100 at record 500 and stays silent for the hundred records beyond the estimate.
    const auto sixHundred = progressOf(600, 500);
    EXPECT_EQ(sixHundred.back(), (std::pair<int, int> { 100, 500 }));

    // A count taken before another station added records, or a count of none.
    EXPECT_EQ(progressOf(3, 2).back(), (std::pair<int, int> { 100, 2 }));
    // With an estimate of zero there is nothing to divide by, and the first record goes straight
    // to 100.
    EXPECT_EQ(progressOf(3, 0), (std::vector<std::pair<int, int>> { { 0, 0 }, { 100, 1 } }));
}

TEST(ReportRun, ProgressTextHasThreePlaces)
{
    EXPECT_EQ(ReportRun::progressText(0), "  0% Completed");
    EXPECT_EQ(ReportRun::progressText(10), " 10% Completed");
    EXPECT_EQ(ReportRun::progressText(100), "100% Completed");
}

TEST(PrintSequence, CopiesCollationOrderAndRange)
{
    struct Case {
        const char* name;
        PrintOptions options;
        std::vector<int> pages;
    };
    // Zero for both page limits, the default here, means the whole document.
    auto with = [](int copies, bool collate, bool reverse, int from = 0, int to = 0) {
        PrintOptions o;
        o.copies = copies;
        o.collate = collate;
        o.reverse = reverse;
        o.fromPage = from;
        o.toPage = to;
        return o;
    };
    // Page limits count from 1 while the sequence counts from 0: pages 2 to 3 give 1 and 2, and 3
    // to 9 is cut at the last of the three pages, giving 2.
    const Case cases[] = {
        { "one copy", with(1, true, false), { 0, 1, 2 } },
        { "collated", with(2, true, false), { 0, 1, 2, 0, 1, 2 } },
        { "not collated", with(2, false, false), { 0, 0, 1, 1, 2, 2 } },
        { "reversed", with(1, true, true), { 2, 1, 0 } },
        { "reversed, not collated", with(2, false, true), { 2, 2, 1, 1, 0, 0 } },
        { "no copies counts as one", with(0, true, false), { 0, 1, 2 } },
        { "pages 2 to 3", with(1, true, false, 2, 3), { 1, 2 } },
        { "range past the end", with(1, true, false, 3, 9), { 2 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(printSequence(3, c.options), c.pages) << c.name;
}

} // namespace
} // namespace vlm::test
