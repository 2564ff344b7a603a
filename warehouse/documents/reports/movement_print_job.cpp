#include "warehouse/documents/reports/movement_print_job.h"

#include "dictionary/fixed_string.h"
#include "dictionary/globals.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/report/report_frame.h"
#include "shell/support/standard_warning.h"
#include "warehouse/documents/document_print.h"
#include "warehouse/documents/movement_rules.h"

#include <cmath>

namespace vlm::warehouse {

namespace {

constexpr int ProcessPutError = 31;

template <class R> void readOrBlank(File<R>& file, std::string_view key)
{
    if (!file.get(key))
        file.clear();
}

// "OBSERVACION : " and the observation, cut to what the foot of a guide holds; blank without one.
std::string observationLine(const Memo& observation)
{
    const std::string_view text = clip(observation.view());
    if (text.empty())
        return {};
    return "OBSERVACION : " + std::string(text);
}

} // namespace

MovementPrintJob::MovementPrintJob(const MovementPrint& print, Long nromov)
    : print_(print)
    , nromov_(nromov)
    , layout_(print.layout())
{
    bindings_.bindRecord("CAB", CAB);
    bindings_.bindRecord("DET", DET);
    bindings_.bindRecord("ALM", ALM.rec);
    bindings_.bindRecord("ART", ART.rec);
    bindings_.bindRecord("CON", CON.rec);
    bindings_.bindRecord("DOC", DOC.rec);
    bindings_.bindRecord("MON", MON.rec);
    bindings_.bindRecord("TCO", TCO.rec);
    bindings_.bindRecord("TRA", TRA.rec);
    bindings_.bindRecord("UNI", UNI.rec);
    bindings_.bind("LD_OBSERVACION", [this] { return ReportValue(LD_OBSERVACION.str()); });
    bindings_.bind("LD_TOTAL", [this] { return ReportValue(LD_TOTAL); });
    // The firm's own address, as the configuration holds it now.
    bindings_.bind("Gd_CFG_Direccion", [] { return ReportValue(Gd_CFG_Direccion.str()); });
}

bool MovementPrintJob::open(ReportFrame& frame, FileHandle& file)
{
    uses_.push_back(std::make_unique<FileUse>(file.decl()));
    opened_.push_back(&file);
    return frame.openFile(file);
}

bool MovementPrintJob::openFiles(ReportFrame& frame)
{
    for (FileHandle* file :
        std::initializer_list<FileHandle*> { &stock_.cab, &stock_.det, &ALM, &ART, &CON, &DOC, &MON, &TCO, &TRA, &UNI })
        if (!open(frame, *file))
            return false;
    return passPrintSteps();
}

void MovementPrintJob::closeFiles()
{
    for (FileHandle* file : opened_)
        file->close();
    opened_.clear();
    uses_.clear();
}

PrintStart MovementPrintJob::printSteps(StockFiles& files, Long nromov)
{
    return print_.steps ? print_.steps(files, nromov) : startPrint(files, nromov, print_.takeNumber);
}

// The steps run when the files are open, before the first line is read for the pages: the first line
// printed is then already the line of a document marked printed (and numbered), in one transaction
// with its true totals.
bool MovementPrintJob::passPrintSteps()
{
    const PrintStart start = printSteps(stock_, nromov_);
    if (!start.result.refusal.empty()) {
        const bool printed = start.result.refusal == PrintedMessage;
        questionPresenter().tell(printed
                ? ProcessNotice { std::string(print_.printedCaption), std::string(print_.printedMessage) }
                : ProcessNotice { start.refusalTitle, start.result.refusal });
        return false;
    }
    if (!start.result.status) {
        warnWithoutEnding(ProcessPutError, {}, "CabMov", start.result.status);
        return false;
    }
    if (!start.notice.empty())
        questionPresenter().tell({ start.noticeTitle, start.notice });
    CAB = start.header;
    lines_ = start.lines;
    if (lines_.empty() && (print_.bodyInHeader || start.marked))
        lines_.emplace_back();
    LD_TOTAL = CAB.TOTAL;
    LD_OBSERVACION = observationLine(CAB.Observacion);
    readHeaderRecords();
    headerPrinted();
    return true;
}

std::string MovementPrintJob::title() const
{
    std::string_view name = clip(DOC.rec.DOCNOM.view());
    if (name.empty())
        name = clip(CAB.DOCCOD.view()); // a type without a name: its code, never the report's own name
    const auto padded = [](Long value, std::size_t width) {
        const std::string digits = std::to_string(value);
        return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
    };
    return std::string(name) + " " + padded(CAB.SERIE, 3) + "-" + padded(CAB.NUMERO, 7);
}

void MovementPrintJob::readHeaderRecords()
{
    // The header keeps the contact code as a real number; the contact's is whole. A missing contact
    // blanks its observations with the rest.
    CON.rec.CONCOD = static_cast<Long>(std::trunc(CAB.CONCOD));
    readOrBlank(CON, "Contac01");
    DOC.rec.DOCCOD = CAB.DOCCOD;
    readOrBlank(DOC, "Docume01");
    MON.rec.MONCOD = CAB.MONCOD;
    readOrBlank(MON, "Moneda01");
    TRA.rec.TRACOD = CAB.TRACOD;
    readOrBlank(TRA, "Transa01");
    ALM.rec.ALMCOD = CAB.ALMCOD;
    readOrBlank(ALM, "Almace01");
    TCO.rec.CODCOM = CAB.CODCOM;
    readOrBlank(TCO, "KeyCodCom");
}

Status MovementPrintJob::openView()
{
    next_ = 0;
    return Status::ok();
}

Status MovementPrintJob::nextRecord()
{
    if (next_ >= lines_.size())
        return Status::error(ErrorCode::NoMoreRecords, "DetMov");
    DET = lines_[next_++];
    return Status::ok();
}

bool MovementPrintJob::beforeDetail()
{
    UNI.rec.UNDCOD = DET.UNDCOD;
    readOrBlank(UNI, "KeyUndCod");
    ART.rec.ARTCOD = DET.ARTCOD;
    readOrBlank(ART, "Articu06");
    return true;
}

} // namespace vlm::warehouse
