/*
 * Runs the form for one line of a stock document. Opening is refused when the line has no
 * document, the document is locked or a guide is full. The parent header is then read into cab,
 * which supplies the date, the warehouse and the document code used by the later checks. Accepting
 * an entry copies what depends on it into the line, and for a stock-out's unit also checks the
 * stock, before the line is valued and redrawn.
 */
#include "warehouse/documents/windows/stock_line_form.h"

#include "dictionary/whole_figures.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/stock_check.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/windows/stock_document_stores.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::warehouse {

namespace {

// Gives the unit lookup the unit code out of an equivalence record.
FieldValue unitOf(const Equivale& equivalence)
{
    return std::int64_t { equivalence.UNDCOD };
}

} // namespace

StockLineForm::StockLineForm(const StockDocumentKind& kind)
    : StockLineForm(kind, kind.lineFormName(), layout(),
        [](File<DetMov>& line) -> std::unique_ptr<FormStore> { return std::make_unique<StockLineStore>(line); })
{
    // A stock-out names "..." twice, once for each pick button guarded below; a stock-in names it
    // once and leaves the unit button unguarded.
    setRights(kind.lineRight, kind.outflow ? "Access|...|...|OK|Cancelar|Ayuda" : "Access|...|OK|Cancelar|Ayuda");
    guard(controls().number(ArticlePick), "...");
    if (kind.outflow)
        guard(controls().number(UnitPick), "...");
}

// Forms built this way count as Outflows, so the stock check, the average cost and the guide limit
// apply to them.
StockLineForm::StockLineForm(std::string name, WindowLayout layout, LineStoreMaker makeStore)
    : StockLineForm(Outflows, std::move(name), std::move(layout), makeStore)
{
}

StockLineForm::StockLineForm(const StockDocumentKind& kind, std::string name, WindowLayout layout,
    LineStoreMaker makeStore, const char* articlePickList)
    : UpdateForm(std::move(name), std::move(layout),
        { .insertTitle = "Agregar un Articulo",
            .changeTitle = "Cambiar un Articulo",
            .detailLines = true,
            .deleteInWindow = true,
            .deleteTitle = "Eliminar un Articulo" })
    , kind_(kind)
{
    // The maker receives the form's own det handle, so the store writes the very buffer the
    // entries edit.
    formOver(det, makeStore(det));
    useFile(alm);
    useFile(cab);
    useFile(kre);
    useFile(equ);
    lookup(
        { .entry = Article, .label = "Articulo", .pickList = articlePickList, .required = true, .button = ArticlePick },
        art, "Articu06");
    // This lookup hands det to the pick list, and unitOf takes the unit code from the equivalence
    // chosen there.
    lookupHanding({ .entry = Unit,
                      .label = "Unidad",
                      .pickList = "SELECTUNIDADES_ALMACEN",
                      .required = true,
                      .button = UnitPick },
        uni, "KeyUndCod", det, &unitOf);
}

WindowLayout StockLineForm::layout()
{
    return layout(PriceShown {});
}

WindowLayout StockLineForm::layout(const PriceShown& price, std::vector<ControlDecl> beforeNumber)
{
    std::vector<ControlDecl> general {
        prompt("ARTICULO :"),
        button("...").named(ArticlePick),
        entry("DET:ARTCOD", "@p####p").named(Article).withTip("Articulo"),
        entry("ART:ARTNOM", price.articleName).asReadOnly(),
        prompt("CANTIDAD :"),
        entry("DET:CANTID", WholePositiveQuantityPicture).named(Quantity).withTip("Cantidad"),
        prompt("UNIDAD :"),
        button("...").named(UnitPick),
        entry("DET:UNDCOD", "@p###p").named(Unit).withTip("Unidad"),
        entry("UNI:UNDNOM", price.unitName).asReadOnly(),
        prompt(price.prompt),
        entry("DET:PRECIO", price.picture).named(Cost).withTip(price.tip),
        prompt("TOTAL :"),
        entry("DET:TOTAL", WholePositiveAmountPicture).named(Total).withTip("Total"),
    };
    // The caller's extra controls land between the total and the movement number.
    for (ControlDecl& control : beforeNumber)
        general.push_back(std::move(control));
    general.push_back(prompt("MOVIMIENTO #"));
    general.push_back(entry("DET:NROMOV", "@p#######p").named(Number).asReadOnly());
    return { .kind = WindowKind::Dialog,
        .title = "Detalle del Documento",
        .controls = withGuardedFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }) };
}

// A line without a document ends at once, without a word; a locked document opens for nothing; a full
// guide takes no new line.
bool StockLineForm::admitsRequest()
{
    const DetMov* handed = request().recordAs<DetMov>();
    if (!handed || handed->NROMOV == 0)
        return false;
    // The check uses a handle of its own, so the form's cab buffer is left untouched.
    File<CabMov> header;
    if (!header.open())
        return true; // the form's own opening reports it
    header.rec.NROMOV = handed->NROMOV;
    if (header.get("CabMov01") && refuseLocked(header.rec))
        return false;
    // guideFull comes last because it tells the user when the guide is full; changes, deletions
    // and other documents must not set off that message.
    const bool full = originalRequest() == Request::Insert && kind_.outflow && header.rec.DOCCOD == GuideCode
        && guideFull(handed->NROMOV);
    header.close();
    return !full;
}

// Counted from the stored lines, whoever added them.
bool StockLineForm::guideFull(Long nromov)
{
    File<DetMov> lines;
    if (!lines.open())
        return false;
    // With 14 lines stored one more fits; with 15 the guide is full.
    const bool full = linesOf(lines, nromov).size() >= GuideLineLimit;
    lines.close();
    if (full)
        questionPresenter().tell({ LimitTitle, guideLimitMessage() });
    return full;
}

bool StockLineForm::prepareRecords()
{
    const DetMov* handed = request().recordAs<DetMov>();
    // The header is read before the base class prepares the line, because primeFields copies its
    // date. A missing header leaves cab cleared instead of holding an earlier record.
    cab.rec.NROMOV = handed ? handed->NROMOV : 0;
    if (!cab.get("CabMov01"))
        cab.clear();
    if (!UpdateForm::prepareRecords())
        return false;
    // The line is kept as it was before editing, for the stock check to set against the edited
    // one. It is set for a change only.
    if (originalRequest() == Request::Change)
        stored_ = det.rec;
    return true;
}

void StockLineForm::primeFields()
{
    det.rec.FECHA = cab.rec.FECHA;
}

// Tests the limit again between one added line and the next, this time with the header already in
// cab.
bool StockLineForm::roomForAnotherLine()
{
    return !(kind_.outflow && cab.rec.DOCCOD == GuideCode && guideFull(cab.rec.NROMOV));
}

bool StockLineForm::checkEntry(int control)
{
    switch (control) {
    case Article:
        // The line keeps its own copy of the article's line code and exemption, taken from the
        // record the article lookup found.
        det.rec.LINCOD = art.rec.LINCOD;
        det.rec.EXONERADO = art.rec.EXONERADO;
        break;
    case Unit:
        // A refused unit returns before value(), so the line is not valued again.
        if (!takeUnit())
            return false;
        break;
    default:
        break;
    }
    // Reached for every other accepted entry, so a new quantity or price also brings the line's
    // values up to date.
    value();
    return true;
}

// The unit's factor for the article (0 when the article has no such unit); a stock-out checks the
// stock in that unit and, without a price, takes the unit's average cost.
bool StockLineForm::takeUnit()
{
    // Article and unit together form the key, so both must be set before the read.
    equ.rec.ARTCOD = det.rec.ARTCOD;
    equ.rec.UNDCOD = det.rec.UNDCOD;
    det.rec.EQUIVALENCIA = equ.get("KeyControl") ? equ.rec.EQUIVALENCIA : 0.0;
    if (!kind_.outflow)
        return true;
    if (!stockAvailable())
        return false;
    // Only a price of zero is filled in; one already typed or stored stays when the unit changes.
    if (det.rec.PRECIO == 0)
        primeOutflowPrice(kre, cab.rec, det.rec);
    return true;
}

bool StockLineForm::stockAvailable()
{
    const StockCheck check = checkOutflow({ kre, art, uni }, cab.rec.ALMCOD, det.rec, stored_);
    if (check.accepted)
        return true;
    questionPresenter().tell({ LockTitle, check.message });
    // The focus goes to the article when the check names it and otherwise to the quantity, even
    // though the check was set off by the unit entry.
    focusControl(controls().number(check.focus == StockCheck::Focus::Article ? Article : Quantity));
    return false;
}

void StockLineForm::setLineValues()
{
    valueLine(cab.rec, det.rec);
}

void StockLineForm::value()
{
    // The values are worked out before the refresh, so the redrawn window shows the new figures.
    setLineValues();
    setForceRefresh(true);
    refresh();
}

} // namespace vlm::warehouse
