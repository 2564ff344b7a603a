#pragma once

#include "dictionary/fixed_string.h"
#include "dictionary/records/repregcv.h"
#include "shell/support/query/date_range_window.h"

#include <any>
#include <filesystem>
#include <string>
#include <string_view>

namespace vlm {

// What tells one register window from another: its names, the table the outside print program prints
// ("DOS") with how it is written and told, and the report the preview prints ("WINDOWS") with how its
// work file is filled and the range it is handed.
struct RegisterWindowKind {
    const char* procedure;
    const char* rightName;
    const char* title;
    std::string_view table; // as the firm's paths are written
    // Empty when the table was written; else why not.
    std::string (*writeTable)(const std::filesystem::path& table, StdDate from, StdDate to, PassProgress* progress);
    // What a table that could not be written is told as, before the reason.
    std::string (*tableNotWritten)(const std::filesystem::path& table);
    int printProgramMode;
    const char* writingCaption; // the title of what the writing of the table tells
    const char* report;
    Status (*fillWorkFile)(WorkFileRun& run, File<RepRegCV>& work, StdDate from, StdDate to, PassProgress* progress);
    std::any (*reportRange)(StdDate from, StdDate to);
};

// A register of a range. "DOS" writes the register's table and starts the outside print program on it;
// "WINDOWS" prints the register through the preview. The window stays open for another run.
class RegisterWindow : public DateRangeWindow {
public:
    enum RegisterControl { Mode = FirstOwnControl, FromEntry = From, ToEntry = To, Print = Run };

    explicit RegisterWindow(const RegisterWindowKind& kind);

protected:
    void setUp() override;
    void runOver(StdDate from, StdDate to) override;

private:
    void printForPrintProgram(StdDate from, StdDate to);
    void printInPreview(StdDate from, StdDate to);

    const RegisterWindowKind& kind_;
    String<10> LD_MODO;
};

} // namespace vlm
