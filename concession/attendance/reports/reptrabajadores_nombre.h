#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/std_date.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"
#include "shell/support/report/report_procedure.h"

#include <optional>
#include <string>

namespace vlm::concession {

// "REPORTE DE TRABAJADORES AL : <date> - <time>", as the list states when it was printed.
std::string workersListTitle(StdDate day, StdTime time);

// Every worker, active or not, by type and then by name, with the count of each type. Blank types come
// first, and a type outside the form's own three is a group of its own.
class WorkersByTypeReport final : public ReportJob {
public:
    WorkersByTypeReport(StdDate day, StdTime time);

    std::string title() const override { return LD_TITULO1; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Trabajad"; }
    long recordsToProcess() override;
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }

    static ReportLayout makeLayout();

private:
    std::string LD_TITULO1;
    File<Trabajad> TRB;
    std::optional<FileUse> trbUse_;
    KeyOrderView<Trabajad> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
};

// The list as the menu starts it: it asks for its own right before it reads a worker.
class REPTRABAJADORES_NOMBRE final : public ReportProcedure {
public:
    REPTRABAJADORES_NOMBRE();
};

} // namespace vlm::concession
