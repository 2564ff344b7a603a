#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/vendedor.h"
#include "shell/support/report/register_work_report.h"

#include <optional>

namespace vlm::sales {

// What a commission window hands its report (D1): the salesman, the filter and the range of the run.
struct CommissionReportRequest {
    Long salesman = 0;
    String<10> mode;
    StdDate from = 0;
    StdDate to = 0;
};

// The documents a commission window left in the station's work file, by date, each with its client's
// name, and on every page the sum of the amounts printed from the first page to the end of that page
// with the salesman's commission on that sum, to the cent (D35): the last page's are the run's.
// Annulled documents print marked and add nothing.
//
// The run reads a row before it decides whether the page has room for it, so a page's footer is
// placed once the next page's first row is already read: the sum printed is kept apart from the sum
// read, and catches up when that row is printed or when the rows end.
class REPCOMISIONES final : public RegisterWorkReport {
public:
    explicit REPCOMISIONES(CommissionReportRequest request);

    static ReportLayout makeLayout();
    const std::string& heading1() const { return LD_TITULO1; }
    const std::string& heading2() const { return LD_TITULO2; }

    Status openView() override;
    Status nextRecord() override;
    bool beforeDetail() override;

protected:
    bool openOwnFiles(ReportFrame& frame) override;
    void closeOwnFiles() override;

private:
    CommissionReportRequest request_;
    File<Vendedor> VEN;
    std::optional<FileUse> venUse_;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
    Real LD_PORCE = 0;
    Real read_ = 0; // the amounts of the rows read so far, the one about to print included
    Real LD_TOTAL = 0; // the amounts of the rows printed so far
};

} // namespace vlm::sales
