/*
 * Reads a job's records one ahead of the printing and feeds those that pass validation to a
 * ReportWriter. The calls go openFiles(), start(), then cycle() until ended() holds. complete()
 * keeps the document and abandon() drops it; either one closes the files and lowers filesOpen_, so
 * the destructor closes them only for a run left midway.
 */
#include "shell/support/report/report_run.h"

#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"
#include "shell/support/report/report_writer.h"

#include <algorithm>

namespace vlm {

namespace {

constexpr int recordRetrievalError = 35;
constexpr int viewOpenError = 36;

} // namespace

ReportRun::ReportRun(ReportJob& job, ReportFrame& frame)
    : job_(job)
    , frame_(frame)
{
}

ReportRun::~ReportRun()
{
    if (filesOpen_)
        job_.closeFiles();
}

std::string ReportRun::progressText(int percent)
{
    static const Picture threePlaces = *Picture::parse("@n3");
    return threePlaces.format(static_cast<double>(percent)) + "% Completed";
}

bool ReportRun::openFiles()
{
    // Set before the attempt, so that abandon() also closes the files opened before the one that
    // failed.
    filesOpen_ = true;
    if (job_.openFiles(frame_))
        return true;
    abandon();
    return false;
}

void ReportRun::start()
{
    toProcess_ = job_.recordsToProcess();
    processed_ = 0;
    percent_ = 0;
    if (listener_)
        listener_(percent_, progressText(percent_));

    const Status opened = job_.openView();
    if (!opened) {
        frame_.warning(viewOpenError, opened, job_.primaryFile());
        abandon();
        return;
    }
    // The first printable record is found before a writer exists, so an empty selection ends here
    // with no page begun.
    if (readPrintable() != Read::Printable) {
        abandon();
        return;
    }
    writer_ = std::make_unique<ReportWriter>(job_.layout(), job_.bindings(), job_.title());
    state_ = State::Printing;
}

void ReportRun::cycle()
{
    if (state_ != State::Printing)
        return;
    // Each turn prints the record already read, then looks for the next, so a run still in
    // Printing has a validated record waiting for the following cycle.
    for (int i = 0; i < recordsPerCycle; ++i) {
        if (job_.beforeDetail())
            writer_->printDetail(job_.detailBand());
        switch (readPrintable()) {
        case Read::Printable:
            break;
        case Read::End:
            complete();
            return;
        case Read::Failed:
            // The pages so far would pass for the whole report: they are dropped, the warning said why.
            abandon();
            return;
        }
    }
}

void ReportRun::cancel()
{
    if (!ended())
        abandon();
}

ReportRun::Read ReportRun::readPrintable()
{
    for (;;) {
        const Status read = job_.nextRecord();
        if (!read) {
            if (read.code == ErrorCode::NoMoreRecords)
                return Read::End;
            frame_.warning(recordRetrievalError, read, job_.primaryFile());
            return Read::Failed;
        }
        // Skipped records count too, and counting before advanceProgress() keeps its divisor at 1
        // or more.
        ++processed_;
        advanceProgress();
        switch (job_.validateRecord()) {
        case RecordStatus::Print:
            return Read::Printable;
        case RecordStatus::Stop:
            return Read::End;
        case RecordStatus::Skip:
            break;
        }
    }
}

// Measured against the larger of the estimate and the records read, so a count taken before others
// added records (or a count of 0) tops out at 100 instead of overflowing or dividing by zero.
void ReportRun::advanceProgress()
{
    if (percent_ >= 100)
        return;
    // With an estimate of 200 the first record gives 100 / 200 = 0 and the listener hears nothing;
    // the second gives 1.
    const long base = std::max(toProcess_, processed_);
    const int now = static_cast<int>(std::min<long>(100, processed_ * 100 / base));
    if (now == percent_)
        return;
    percent_ = now;
    if (listener_)
        listener_(percent_, progressText(percent_));
}

void ReportRun::complete()
{
    // The writer may still call the bindings for its last footers, so it finishes before the files
    // close.
    document_ = writer_->finish();
    writer_.reset();
    state_ = State::Completed;
    if (filesOpen_) {
        job_.closeFiles();
        filesOpen_ = false;
    }
}

void ReportRun::abandon()
{
    writer_.reset();
    document_ = PageDocument {};
    state_ = State::Abandoned;
    if (filesOpen_) {
        job_.closeFiles();
        filesOpen_ = false;
    }
}

} // namespace vlm
