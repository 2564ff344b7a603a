/*
 * Lists the credit notes from a chosen date on, with the lines of the highlighted one, and annuls
 * a note on request. The stock browse it derives from receives the layout, rights, red columns and
 * print procedure at construction, and listed() decides which headers belong. Annulment goes
 * through that base too: annulHighlighted is handed a function that opens the files, does the work
 * and returns the outcome.
 */
#include "sales/documents/windows/credit_note_browse.h"

#include <QPushButton>

#include "dictionary/fixed_string.h"
#include "dictionary/whole_figures.h"
#include "sales/documents/credit_note_account.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::sales {

BROWSENC_ITEMS::BROWSENC_ITEMS()
    : StockDocumentBrowse(CreditNotesByItems,
        { .layout = layout(),
            .rightList = "Access|Agregar|Cambiar|Eliminar|Imprimir|Anular|Agrega Det|Cambia Det|Elimina Det",
            .redWhenAnnulled = { "CAB:DOCCOD", "CAB:SERIE", "CAB:NUMERO" },
            .printProcedure = "PRINT_NC_ITEMS" })
{
    guard(controls().number(Annul), "Anular");
    connect(control<QPushButton>(Annul), &QPushButton::clicked, this, [this] { annul(); });
}

WindowLayout BROWSENC_ITEMS::layout()
{
    std::vector<ControlDecl> controls = headerControls({ { "# Mov.", "CAB:NROMOV", "@p#######p", 8 },
        { "Fecha", "CAB:FECHA", "@d06b", 10 }, { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
        { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "FA", "CAB:REFCOD", "@s2", 3 },
        { "Ser", "CAB:REFSER", "@p###p", 4 }, { "Numero", "CAB:REFNUM", "@p#######p", 8 },
        { "Razon Social", "CON:CONRAZ", "@s60", 25 }, { "M", "MON:MONSIM", "@s3", 3 },
        { "SubTotal", "CAB:SUBTOT", WholeAmountPicture, 15 }, { "IGV", "CAB:IGV", WholeAmountPicture, 15 },
        { "Total", "CAB:TOTAL", WholeAmountPicture, 15 }, { "Imp", "CAB:IMPRESO", "@s2", 3 } });
    controls.push_back(button("An&ular").named(Annul));
    for (ControlDecl& line : lineControls("Precio", "@s50", warehouse::linePricePicture(2)))
        controls.push_back(std::move(line));
    controls.push_back(prompt("ITEMS :"));
    controls.push_back(entry("Gd_Piezas", "@n7").named(LinesCount).asReadOnly());
    controls.push_back(button("Salir").named(Close));
    controls.push_back(button("Ayuda").named(Help));
    return { .kind = WindowKind::Child, .title = "NOTAS DE CREDITO - ITEMS", .controls = std::move(controls) };
}

// Any movement of type "NC" without a direction, whatever its transaction.
bool BROWSENC_ITEMS::listed() const
{
    // Clipping drops the padding, so a TIPMOV made of blanks alone counts as no direction.
    return cab.rec.FECHA >= LD_FECHA && clip(cab.rec.TIPMOV.view()).empty() && cab.rec.DOCCOD == "NC";
}

// Printed or not, a note not yet annulled is marked annulled today and gives back what it took off its
// receivable, all at once, once the user says yes; when nothing was given back the user is told why.
void BROWSENC_ITEMS::annul()
{
    // Filled inside the callback and read after annulHighlighted returns. It is captured by
    // reference, so the callback must not be kept for later use.
    std::string notice;
    annulHighlighted([&notice](Long nromov) {
        warehouse::StockFiles stock;
        ledger::LedgerFiles accounts;
        CreditEffect effect;
        effect.action.status = stock.open();
        if (effect.action.status)
            effect.action.status = accounts.open();
        // Needs both openings to have succeeded. The call replaces the whole effect, its status
        // included; after a failed opening, the status set above is what goes back.
        if (effect.action.status)
            effect = annulCreditNote(stock, accounts, nromov, today());
        // Reached after a failed opening or a refused annulment as well as after success.
        accounts.close();
        stock.close();
        notice = effect.notice;
        return effect.action;
    });
    if (!notice.empty())
        questionPresenter().tell({ CreditNoticeTitle, notice });
}

} // namespace vlm::sales
