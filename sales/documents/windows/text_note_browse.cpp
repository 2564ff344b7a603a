#include "sales/documents/windows/text_note_browse.h"

#include "dictionary/fixed_string.h"
#include "dictionary/whole_figures.h"
#include "sales/documents/credit_note_account.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::sales {

BROWSENC_TEXTO::BROWSENC_TEXTO()
    : TypedSaleBrowse(list())
{
}

const TypedSaleList& BROWSENC_TEXTO::list()
{
    static const TypedSaleList notes { "BROWSENC_TEXTO", "NOTAS DE CREDITO - TEXTO", "BrowseNC_Texto",
        "Access|Agregar|Cambiar|Eliminar|Imprimir|Anular", "UPDATECABNC_TEXTO", "PRINT_NC_TEXTO",
        { { "# Mov.", "CAB:NROMOV", "@p#######p", 8 }, { "Fecha", "CAB:FECHA", "@d06b", 10 },
            { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
            { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "FA", "CAB:REFCOD", "@s2", 3 },
            { "Ser", "CAB:REFSER", "@p###p", 4 }, { "Numero", "CAB:REFNUM", "@p#######p", 8 },
            { "Razon Social", "CON:CONRAZ", "@s60", 25 }, { "M", "MON:MONSIM", "@s3", 3 },
            { "SubTotal", "CAB:SUBTOT", WholeAmountPicture, 15 }, { "IGV", "CAB:IGV", WholeAmountPicture, 15 },
            { "Total", "CAB:TOTAL", WholeAmountPicture, 15 }, { "Imp", "CAB:IMPRESO", "@s2", 3 } } };
    return notes;
}

// Every credit note that moves no stock, by text or by items: each is kept to its own window's actions.
bool BROWSENC_TEXTO::listed() const
{
    return cab.rec.FECHA >= LD_FECHA && clip(cab.rec.TIPMOV.view()).empty() && cab.rec.DOCCOD == "NC";
}

// Printed or not, the note is marked annulled and gives back what it took off its receivable, at once;
// when nothing was given back the user is told why.
warehouse::ActionResult BROWSENC_TEXTO::annul(Long nromov, StdDate day)
{
    warehouse::StockFiles stock;
    ledger::LedgerFiles accounts;
    CreditEffect effect;
    effect.action.status = stock.open();
    if (effect.action.status)
        effect.action.status = accounts.open();
    if (effect.action.status)
        effect = annulCreditNote(stock, accounts, nromov, day);
    accounts.close();
    stock.close();
    if (effect.done() && !effect.notice.empty())
        questionPresenter().tell({ CreditNoticeTitle, effect.notice });
    return effect.action;
}

} // namespace vlm::sales
