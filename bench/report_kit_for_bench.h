#pragma once

// A report run below its window, as the benchmarks time it: options answered at once, no progress
// shown, the pages kept in memory as for the preview, and any warning a failure of the run.

#include "dictionary/engine/file_handle.h"
#include "shell/support/report/report_frame.h"
#include "shell/support/report/report_kit.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vlm::bench {

class OpeningFrame : public ReportFrame {
public:
    void warning(int number, const Status& error, std::string_view file) override
    {
        throw std::runtime_error(
            "warning " + std::to_string(number) + " on " + std::string(file) + ": " + error.message);
    }
    bool openFile(FileHandle& file) override { return file.open().isOk(); }
};

class KeepingKit : public ReportKit {
public:
    std::optional<PrintOptions> askPrintOptions(const PrintOptions& initial) override { return initial; }
    void openProgress() override { }
    void showProgress(int, const std::string&) override { }
    bool cancelRequested() override { return false; }
    void closeProgress() override { }
    void display(PageDocument pages) override { document = std::move(pages); }
    void print(const PageDocument&, const PrintOptions&) override { }

    PageDocument document;
};

} // namespace vlm::bench
