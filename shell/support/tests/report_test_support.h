#pragma once

#include "dictionary/engine/file_handle.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_frame.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_kit.h"
#include "shell/support/report/report_layout.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm::test {

// A row of the in-memory view the report tests print.
struct SaleRow {
    std::string region;
    std::string client;
    double amount = 0;
};

// A report over rows held in memory: everything a concrete report does, with switches to make it
// fail where a real one can.
class RowsJob : public ReportJob {
public:
    RowsJob(ReportLayout layout, std::vector<SaleRow> rows)
        : layout_(std::move(layout))
        , rows_(std::move(rows))
    {
        bindings_.bind("REGION", [this] { return ReportValue(current_.region); });
        bindings_.bind("CLIENT", [this] { return ReportValue(current_.client); });
        bindings_.bind("AMOUNT", [this] { return ReportValue(current_.amount); });
    }

    std::string title() const override { return "Ventas"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame&) override
    {
        ++opened;
        return !openFails;
    }
    void closeFiles() override { ++closed; }
    std::string primaryFile() const override { return "Ventas"; }
    long recordsToProcess() override { return estimate ? *estimate : static_cast<long>(rows_.size()); }
    Status openView() override
    {
        next_ = 0;
        return viewError;
    }
    Status nextRecord() override
    {
        if (failAt && next_ == *failAt)
            return Status::error(ErrorCode::FileSystemError, "disco");
        if (next_ >= rows_.size())
            return Status::error(ErrorCode::NoMoreRecords, "fin");
        current_ = rows_[next_++];
        ++reads;
        return Status::ok();
    }
    RecordStatus validateRecord() override { return test ? test(current_) : RecordStatus::Print; }
    bool beforeDetail() override { return current_.client != leaveOutDetailOf; }
    std::size_t detailBand() override { return bandOf ? bandOf(current_) : 0; }

    std::optional<long> estimate;
    std::optional<std::size_t> failAt;
    Status viewError;
    bool openFails = false;
    std::function<RecordStatus(const SaleRow&)> test;
    std::string leaveOutDetailOf = "\x01";
    std::function<std::size_t(const SaleRow&)> bandOf;
    int opened = 0;
    int closed = 0;
    int reads = 0;

private:
    ReportLayout layout_;
    ReportBindings bindings_;
    std::vector<SaleRow> rows_;
    std::size_t next_ = 0;
    SaleRow current_;
};

struct Warning {
    int number;
    int code;
    std::string file;
    bool operator==(const Warning&) const = default;
};

// Remembers the warnings a run raised; opens files straight through the engine.
class RecordingFrame : public ReportFrame {
public:
    void warning(int number, const Status& error, std::string_view file) override
    {
        warnings.push_back({ number, error.number(), std::string(file) });
    }
    bool openFile(FileHandle& file) override { return file.open().isOk(); }

    std::vector<Warning> warnings;
};

// Answers the print options as scripted, presses Cancel when told to and keeps what would be shown.
class ScriptedKit : public ReportKit {
public:
    std::optional<PrintOptions> askPrintOptions(const PrintOptions& initial) override
    {
        ++asked;
        offered = initial;
        return answer;
    }
    void openProgress() override { ++progressOpened; }
    void showProgress(int percent, const std::string& text) override { progress.push_back({ percent, text }); }
    bool cancelRequested() override { return ++cycles > cancelAfterCycles; }
    void closeProgress() override { ++progressClosed; }
    void display(PageDocument pages) override { displayed.push_back(std::move(pages)); }
    void print(const PageDocument& pages, const PrintOptions& options) override
    {
        printed.push_back(pages);
        printedWith = options;
    }

    std::optional<PrintOptions> answer = PrintOptions {};
    int cancelAfterCycles = 1 << 30;
    int asked = 0;
    PrintOptions offered;
    int cycles = 0;
    int progressOpened = 0;
    int progressClosed = 0;
    std::vector<std::pair<int, std::string>> progress;
    std::vector<PageDocument> displayed;
    std::vector<PageDocument> printed;
    PrintOptions printedWith;
};

// A kit for reports a window runs through the registry (ReportProcedure::useKit): each run makes its
// own kit and drops it, so what the previews would show is kept in the test's `shown`.
class KeepingKit : public ScriptedKit {
public:
    explicit KeepingKit(std::vector<PageDocument>& shown)
        : shown_(shown)
    {
    }
    void display(PageDocument pages) override { shown_.push_back(std::move(pages)); }

private:
    std::vector<PageDocument>& shown_;
};

// A one-line detail with the client and the amount; nothing around it.
inline ReportLayout detailOnlyLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::Letter, PaperOrientation::Portrait, 500, 500, 500 };
    layout.detail.height = 200;
    layout.detail.controls = {
        ReportControl::field(0, 0, 3000, "CLIENT", "@s20"),
        ReportControl::field(3000, 0, 1000, "AMOUNT", "@n9.2", ReportAlign::Right),
    };
    return layout;
}

inline std::vector<SaleRow> rowsNamed(int count)
{
    std::vector<SaleRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({ "R", "C" + std::to_string(i), double(i) });
    return rows;
}

} // namespace vlm::test
