#include "sales/documents/reports/credit_note_print.h"

#include "shell/support/process/question_presenter.h"
#include "shell/support/report/report_frame.h"

namespace vlm::sales {

CreditNotePrintJob::CreditNotePrintJob(const warehouse::MovementPrint& print, Long nromov)
    : SalePrintJob(print, nromov)
{
}

// The accounts are open before the print steps run, as the application writes them in their
// transaction.
bool CreditNotePrintJob::openFiles(ReportFrame& frame)
{
    return open(frame, accounts_.ccc) && open(frame, accounts_.dcc) && SalePrintJob::openFiles(frame);
}

warehouse::PrintStart CreditNotePrintJob::printSteps(warehouse::StockFiles& files, Long nromov)
{
    CreditEffect applied;
    warehouse::PrintStart start
        = FirstPrint(files, nromov, CreditNoteItemsPrint, creditNoteEffects(accounts_, applied));
    if (start.result.done() && !applied.notice.empty())
        questionPresenter().tell({ CreditNoticeTitle, applied.notice });
    return start;
}

} // namespace vlm::sales
