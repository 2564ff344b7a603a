#pragma once

#include "dictionary/engine/file_use.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"
#include "warehouse/documents/document_print.h"
#include "warehouse/documents/stock_files.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::warehouse {

// What tells the prints of one movement document apart: their layout, whether the first print gives
// the document its legal number, and the words and caption that refuse a document printed before.
struct MovementPrint {
    std::string_view procedure;
    std::string_view printedMessage;
    bool takeNumber = false;
    ReportLayout (*layout)() = nullptr;
    std::string_view printedCaption = LockTitle;
    // The steps of a kind of document that prints by rules of its own (its refusals in its own words);
    // the steps every document shares when empty.
    PrintStart (*steps)(StockFiles& files, Long nromov) = nullptr;
    // A document whose body is a text of its header prints one detail band, with no line, when it has
    // no lines (as a view joining its lines from the header gives one row).
    bool bodyInHeader = false;
};

// One movement document on paper, line by line in their key order under its header. Before anything
// is read for the pages the document passes the print steps (lock, true totals stored, marked printed
// and numbered when it has lines); a document without lines keeps its new totals and prints nothing,
// unless its kind marks it without lines: it prints one empty line under its header then.
// Every line reads its article and unit; the header's contact, document type, currency, transaction,
// warehouse and purchase condition are read once; whatever is missing prints blank.
class MovementPrintJob : public ReportJob {
public:
    MovementPrintJob(const MovementPrint& print, Long nromov);

    // The document as the clerk knows it ("BOLETA DE VENTA 001-0000045"), once its header is read.
    std::string title() const override;
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "DetMov"; }
    long recordsToProcess() override { return static_cast<long>(lines_.size()); }
    Status openView() override;
    Status nextRecord() override;
    bool beforeDetail() override;

protected:
    bool open(ReportFrame& frame, FileHandle& file);
    // What a kind of document reads once its header stands printed, before the first line.
    virtual void headerPrinted() { }
    // The print steps; a kind with effects beyond the document (its receivable) runs its own.
    virtual PrintStart printSteps(StockFiles& files, Long nromov);

    ReportBindings bindings_;
    CabMov CAB;
    DetMov DET;

private:
    bool passPrintSteps();
    void readHeaderRecords();

    MovementPrint print_;
    Long nromov_;
    ReportLayout layout_;

    StockFiles stock_;
    File<Almacen> ALM;
    File<Articulo> ART;
    File<Contacto> CON;
    File<Document> DOC;
    File<Moneda> MON;
    File<TipoComp> TCO;
    File<Transac> TRA;
    File<Unidades> UNI;
    std::vector<FileHandle*> opened_;
    std::vector<std::unique_ptr<FileUse>> uses_;

    String<60> LD_OBSERVACION;
    Real LD_TOTAL = 0;
    std::vector<DetMov> lines_;
    std::size_t next_ = 0;
};

} // namespace vlm::warehouse
