#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_frame.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <optional>
#include <span>
#include <string>

namespace vlm {

// A column of a list report: its heading and the field printed under it, in the field's picture.
struct ListReportColumn {
    const char* heading;
    const char* field; // "LIN:LINCOD"
    const char* picture;
    Mils x;
    Mils width;
    ReportAlign align = ReportAlign::Left;
};

// On A4 standing: the title, the column headings on a grey band, a row a record, and the page number
// below a line at the foot of each page.
ReportLayout listLayout(const std::string& title, std::span<const ListReportColumn> columns);

// Every record of a file in the order of one key, a row each, its fields named by the file's prefix.
template <class Record> class ListReport : public ReportJob {
public:
    ListReport(std::string title, std::string key, std::span<const ListReportColumn> columns)
        : title_(std::move(title))
        , view_(file_, std::move(key))
        , layout_(listLayout(title_, columns))
    {
        bindings_.bindRecord(file_.decl().prefix, file_.rec);
    }

    std::string title() const override { return title_; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override
    {
        use_.emplace(file_.decl());
        return frame.openFile(file_);
    }
    void closeFiles() override
    {
        file_.close();
        use_.reset();
    }
    std::string primaryFile() const override { return std::string(file_.decl().label); }
    long recordsToProcess() override { return static_cast<long>(file_.records()); }
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }

private:
    std::string title_;
    File<Record> file_;
    std::optional<FileUse> use_;
    KeyOrderView<Record> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
};

} // namespace vlm
