#include "sales/documents/windows/sale_line_form.h"

#include "sales/documents/credit_note_kind.h"
#include "sales/documents/sale_line_actions.h"
#include "sales/documents/sale_line_entry.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/windows/stock_document_stores.h"

namespace vlm::sales {

namespace {

using SaleLineStore = warehouse::DocumentLineStore<SaleFiles, &addSaleLine, &changeSaleLine, &deleteSaleLine>;

std::unique_ptr<FormStore> saleLineStore(File<DetMov>& line)
{
    return std::make_unique<SaleLineStore>(line);
}

} // namespace

UPDATEDETALLE_VENTAS::UPDATEDETALLE_VENTAS()
    : StockLineForm("UPDATEDETALLE_VENTAS",
        layout({ .prompt = "PRECIO :",
            .tip = "Precio",
            .picture = warehouse::linePricePicture(2),
            .articleName = "@s40",
            .unitName = "@s40" }),
        &saleLineStore)
{
    setRights("UpdateDetalle_Salidas", "Access|OK|Cancelar|Ayuda");
    useFile(pre);
}

// A locked document opens for nothing, whatever the rights; a line without a document, and what the
// document's type does not take, end at once without a word; a full document takes no new line.
bool UPDATEDETALLE_VENTAS::admitsRequest()
{
    const DetMov* handed = request().recordAs<DetMov>();
    if (!handed)
        return false;
    File<CabMov> header;
    if (!header.open())
        return true; // the form's own opening reports it
    header.rec.NROMOV = handed->NROMOV;
    if (handed->NROMOV == 0 || !header.get("CabMov01"))
        return false;
    if (auto locked = saleLockMessage(header.rec)) {
        questionPresenter().tell({ warehouse::LockTitle, *locked });
        return false;
    }
    const SaleLineRules taken = lineRulesFor(header.rec.DOCCOD.str());
    switch (originalRequest()) {
    case Request::Insert:
        return taken.add && !full(handed->NROMOV, taken.lineLimit) && !otherNoteKind(header.rec);
    case Request::Delete:
        return taken.remove;
    default:
        return true;
    }
}

// A factura's lines came from its guides: only their price may change.
void UPDATEDETALLE_VENTAS::windowOpened()
{
    if (rules().changeGoods)
        return;
    for (int goods : { Article, ArticlePick, Quantity, Unit, UnitPick })
        setControlEnabled(controls().number(goods), false);
}

// Counted from the stored lines, whoever added them; a limit of 0 is none.
bool UPDATEDETALLE_VENTAS::full(Long nromov, int limit)
{
    File<DetMov> lines;
    if (limit == 0 || !lines.open())
        return false;
    const bool reached = warehouse::linesOf(lines, nromov).size() >= static_cast<std::size_t>(limit);
    lines.close();
    if (reached)
        questionPresenter().tell({ LineLimitTitle, lineLimitMessage(limit) });
    return reached;
}

// A line would mix with the typed amounts of a credit note by text: it belongs in its own window.
bool UPDATEDETALLE_VENTAS::otherNoteKind(const CabMov& header)
{
    if (!(header.DOCCOD == "NC"))
        return false;
    File<DetMov> lines;
    if (!lines.open())
        return false; // the line's own action refuses it all the same
    const auto other = otherKindRefusal(NoteKind::ByItems, noteKind(lines, header));
    if (other)
        questionPresenter().tell({ NoteKindTitle, *other });
    return other.has_value();
}

bool UPDATEDETALLE_VENTAS::roomForAnotherLine()
{
    return !full(cab.rec.NROMOV, rules().lineLimit);
}

// The unit's factor for the article (0 when the article has no such unit); a boleta checks its stock
// in that unit, and only a line that passes takes the price list's price when it has none.
bool UPDATEDETALLE_VENTAS::takeUnit()
{
    DetMov settled = det.rec;
    settleUnit(equ, pre, settled);
    det.rec.EQUIVALENCIA = settled.EQUIVALENCIA;
    if (lineRequest() != LineRequest::Delete && !accepted(checkSaleStock({ kre, art, uni }, cab.rec, det.rec, stored_)))
        return false;
    det.rec.PRECIO = settled.PRECIO;
    return true;
}

bool UPDATEDETALLE_VENTAS::checkRecord()
{
    return accepted(checkSaleLine({ kre, art, uni }, cab.rec, det.rec, lineRequest(), stored_));
}

bool UPDATEDETALLE_VENTAS::accepted(const SaleLineCheck& check)
{
    if (check.accepted)
        return true;
    questionPresenter().tell({ warehouse::LockTitle, check.message });
    switch (check.focus) {
    case SaleLineCheck::Focus::Article:
        focusControl(controls().number(Article));
        break;
    case SaleLineCheck::Focus::Price:
        focusControl(controls().number(Cost));
        break;
    default:
        focusControl(controls().number(Quantity));
        break;
    }
    return false;
}

LineRequest UPDATEDETALLE_VENTAS::lineRequest() const
{
    switch (originalRequest()) {
    case Request::Change:
        return LineRequest::Change;
    case Request::Delete:
        return LineRequest::Delete;
    default:
        return LineRequest::Add;
    }
}

} // namespace vlm::sales
