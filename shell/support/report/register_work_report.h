#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/repregcv.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <optional>
#include <string>

namespace vlm {

// A report over the rows a register or commission window left in the station's RepRegCV work file, in
// date order (rows of one date in the order they were added), each with its client or supplier read by
// its code (a blank contact when gone). The amounts of the documents not annulled are bound as
// "LD_COUNTED:<field>" (zero for an annulled one), which the reports' totals add up.
class RegisterWorkReport : public ReportJob {
public:
    RegisterWorkReport(std::string title, ReportLayout layout);

    std::string title() const override { return title_; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "RepRegCV"; }
    long recordsToProcess() override { return static_cast<long>(REG.records()); }
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;

protected:
    // The report's own files, opened after the work file and the contacts.
    virtual bool openOwnFiles(ReportFrame&) { return true; }
    virtual void closeOwnFiles() { }
    ReportBindings& ownBindings() { return bindings_; }

    File<RepRegCV> REG;
    File<Contacto> CON;

private:
    std::string title_;
    std::optional<FileUse> regUse_;
    std::optional<FileUse> conUse_;
    KeyOrderView<RepRegCV> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
};

} // namespace vlm
