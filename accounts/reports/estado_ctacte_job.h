#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/moneda.h"
#include "shell/support/report/document_lines_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_files.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <memory>
#include <vector>

namespace vlm::accounts {

// The statement of one account: the client, the document, the debt with what was paid and what is
// left as the account stores them, and one line per collection in the order they were stored. An
// account without collections prints one empty line, so the statement is never a bare header.
class EstadoCtaCteJob final : public ReportJob {
public:
    explicit EstadoCtaCteJob(Long nromov);

    std::string title() const override { return "Estado de Cuenta Corriente"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "CCtaCte"; }
    long recordsToProcess() override { return 500; }
    Status openView() override;
    Status nextRecord() override;
    bool beforeDetail() override;

    static ReportLayout makeLayout();

private:
    void readClient();

    Long nromov_;
    File<CCtaCte> CCC;
    File<DCtaCte> DCC;
    File<Contacto> CON;
    File<Moneda> MON;
    File<Banco> BAN;
    ReportFiles files_;
    DocumentLinesView<DCtaCte, Long> collections_;
    ReportLayout layout_;
    ReportBindings bindings_;
};

} // namespace vlm::accounts
