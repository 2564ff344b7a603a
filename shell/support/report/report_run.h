#pragma once

#include "shell/support/report/page_document.h"
#include "shell/support/report/report_job.h"

#include <functional>
#include <memory>
#include <string>

namespace vlm {

class ReportFrame;
class ReportWriter;

// One run of a report from its files to its pages, in the steps a progress window drives: open the
// files, start (read up to the first printable record), then cycles of a few records each until the
// records end or the user cancels. Between cycles the window can repaint and hear Cancel.
class ReportRun {
public:
    static constexpr int recordsPerCycle = 25;

    enum class State {
        Idle, // not started
        Printing, // records remain
        Completed, // every record printed: the document is ready
        Abandoned, // cancelled, empty, or failed: no pages
    };

    using ProgressListener = std::function<void(int percent, const std::string& text)>;

    ReportRun(ReportJob& job, ReportFrame& frame);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Called with the new percentage and its text ("  7% Completed") whenever the whole percentage
    // changes, and once with 0 when the run starts.
    void onProgress(ProgressListener listener) { listener_ = std::move(listener); }

    // False when a file could not be opened; the run is then abandoned.
    bool openFiles();
    // Opens the view and reads up to the first record to print. An empty selection abandons the run
    // without a word.
    void start();
    // Prints up to recordsPerCycle records.
    void cycle();
    // The pages produced so far are discarded.
    void cancel();

    State state() const { return state_; }
    bool ended() const { return state_ == State::Completed || state_ == State::Abandoned; }
    // 1 when the report reached its end, 2 otherwise.
    int response() const { return state_ == State::Completed ? 1 : 2; }
    int percent() const { return percent_; }
    long recordsProcessed() const { return processed_; }
    // The pages of a completed run; empty otherwise.
    PageDocument takeDocument() { return std::move(document_); }

    static std::string progressText(int percent);

private:
    enum class Read { Printable, End, Failed };

    Read readPrintable();
    void advanceProgress();
    void complete();
    void abandon();

    ReportJob& job_;
    ReportFrame& frame_;
    ProgressListener listener_;
    std::unique_ptr<ReportWriter> writer_;
    PageDocument document_;
    State state_ = State::Idle;
    bool filesOpen_ = false;
    long toProcess_ = 0;
    long processed_ = 0;
    int percent_ = 0;
};

} // namespace vlm
