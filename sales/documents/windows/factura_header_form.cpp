/*
 * Edits a factura's header and keeps it in step with the guide it invoices. The form checks the
 * guide as its number is typed and takes the client from it; at OK, FacturaHeaderStore writes the
 * header, links the guide and rebuilds the lines in one transaction. Form and store each hold the
 * guide reference as it stood at opening, which windowOpened must set before the first write.
 * Pricing notices wait in the store until answerRecord shows them.
 */
#include "sales/documents/windows/factura_header_form.h"

#include "dictionary/document_numbering.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/fixed_string.h"
#include "dictionary/globals.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/sale_line_actions.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/standard_warning.h"
#include "warehouse/documents/movement_rules.h"
#include "warehouse/documents/windows/stock_document_stores.h"
#include "warehouse/documents/windows/stock_header_form.h"

namespace vlm::sales {

using warehouse::readForDisplay;

// A factura's header written with its guide's link and, when due, its lines rebuilt from the guide, in
// one transaction; what pricing has to say waits until it is committed.
class FacturaHeaderStore final : public warehouse::StockHeaderStore {
public:
    explicit FacturaHeaderStore(File<CabMov>& header)
        : StockHeaderStore(header, static_cast<warehouse::HeaderChange>(&changeSaleHeader))
        , header_(header)
    {
    }

    Status open() override
    {
        // The base opens first, and the guide's files are tried only if it succeeds; the first
        // failure is the one returned.
        if (Status s = StockHeaderStore::open(); !s)
            return s;
        return files_.open();
    }
    void remember(const DocumentRef& previous) { previous_ = previous; }
    // Moving the list out leaves it empty, so a second call gives no notice twice.
    std::vector<PricingNotice> takeNotices() { return std::move(notices_); }

    IntegrityResult update() override
    {
        return withGuide([this] { return StockHeaderStore::update(); });
    }
    IntegrityResult writeNumbered() override
    {
        return withGuide([this] { return StockHeaderStore::writeNumbered(); });
    }

private:
    // Wraps either way of writing the header, so that a changed and a newly numbered factura go
    // through the same linking. The write comes first because linking needs the movement number,
    // which is read from the header afterwards.
    template <class Write> IntegrityResult withGuide(Write write)
    {
        // The header is written through header_, while linking works through the buffers in
        // files_. Naming them all makes their changes stand or fall together; a return before the
        // commit leaves none of them committed.
        Transaction tx({ &header_, &files_.stock.cab, &files_.stock.det, &files_.fvg });
        if (!tx.started())
            return { IntegrityOutcome::Failed, 16, {}, tx.status() };
        IntegrityResult written = write();
        if (!written.done())
            return written;
        InvoiceResult linked = linkAndRebuild(files_, header_.rec.NROMOV, previous_);
        if (!linked.action.done())
            return warehouse::asIntegrity(linked.action);
        if (Status s = tx.commit(); !s)
            return { IntegrityOutcome::Failed, 16, {}, s };
        // Moved on only after the commit. Had it changed earlier, a retry after a failed write
        // would take the new guide for the old one and lose sight of the one to compare with.
        previous_ = DocumentRef::referenceOf(header_.rec);
        notices_ = std::move(linked.notices);
        return written;
    }

    File<CabMov>& header_;
    GuideInvoiceFiles files_;
    DocumentRef previous_;
    std::vector<PricingNotice> notices_;
};

UPDATECABECERA_FACTURAS::UPDATECABECERA_FACTURAS()
    : SaleHeaderForm("UPDATECABECERA_FACTURAS", layout(), "UpdateCabecera_Salidas")
{
    // The plain pointer is taken before ownership passes to the form, as the unique_ptr is empty
    // after the move. It stays usable only while the form keeps this store.
    auto store = std::make_unique<FacturaHeaderStore>(cab);
    store_ = store.get();
    formOver(cab, std::move(store));
    useFile(guide_);
    keepHistoryOnNames({ Date, Warehouse, DocumentCode, Series, DocumentNumber, GuideCode, GuideSeries, GuideNumber,
        Contact, Condition, Discount, Salesman, Order });
}

WindowLayout UPDATECABECERA_FACTURAS::layout()
{
    using namespace warehouse;
    std::vector<ControlDecl> general = numberAndDateRows(Number, Date);
    appendRows(general, warehouseRows());
    appendRows(general, legalDocumentRows(DocumentCode, DocumentPick, Series, DocumentNumber));
    appendRows(general, referenceRows("GUIA REMISION :"));
    appendRows(general, contactRows(ContactKind, ContactPick, Contact));
    appendRows(general,
        codeRows({ "CONDICION :", ConditionPick, Condition, "CAB:CODVTA", "@p##p", "Condicion", "TVT:DESVTA" }));
    appendRows(general,
        { prompt("% DSCTO :"), entry("CAB:P_DSCTO", "@n5.2").named(Discount).withTip("Porcentaje Descuento") });
    appendRows(general,
        codeRows({ "VENDEDOR :", SalesmanPick, Salesman, "CAB:VENCOD", "@p###p", "Vendedor", "VEN:VENNOM", "@s60" }));
    appendRows(general,
        { prompt("ORDEN :"), entry("CAB:ORDCOM", "@s20").named(Order).withTip("Número de la Orden de Compra") });
    return movementHeaderLayout(Sheet, std::move(general));
}

// A printed factura carries its legal number; one made from several guides keeps the lines they gave
// it. Neither opens, and the user is told before any right is asked.
bool UPDATECABECERA_FACTURAS::admitsRequest()
{
    // With no header handed over there is nothing to lock, and the request goes on.
    const CabMov* handed = request().recordAs<CabMov>();
    if (!handed)
        return true;
    if (handed->IMPRESO == "SI") {
        questionPresenter().tell({ warehouse::LockTitle, PrintedFacturaMessage });
        return false;
    }
    if (handed->CODCOM == 1) {
        questionPresenter().tell({ GuideFacturaTitle, GuideFacturaMessage });
        return false;
    }
    return true;
}

void UPDATECABECERA_FACTURAS::primeFields()
{
    BoletaSettings settings = BoletaSettings::configured();
    // Replaced before the number is peeked, so that both the header and the numbering use the
    // factura series.
    settings.serie = Gd_CFG_SerFA;
    primeNewBoleta(cab.rec, settings, today(), CORRELATIVO_DOCUMENTO(FacturaCode, settings.serie, PeekNumber).number);
    // These values are set after primeNewBoleta so that nothing it fills can overwrite them. The
    // guide's code and series are offered ready, and the zero number is left for the user to type.
    cab.rec.DOCCOD = FacturaCode;
    cab.rec.FCHDOC = cab.rec.FECHA;
    cab.rec.REFCOD = GuideDocCode;
    cab.rec.REFSER = Gd_CFG_SerGR;
    cab.rec.REFNUM = 0;
}

void UPDATECABECERA_FACTURAS::windowOpened()
{
    // Only a change has an earlier guide to compare with; any other request starts from an empty
    // reference. The store gets the same value for its linking.
    previous_ = originalRequest() == Request::Change ? DocumentRef::referenceOf(cab.rec) : DocumentRef {};
    store_->remember(previous_);
}

bool UPDATECABECERA_FACTURAS::checkEntry(int control)
{
    // Other controls pass at once; the guide is read only when its number is the entry being
    // checked.
    return control != GuideNumber || takeGuide();
}

// The guide named gives the factura its client, and the client an empty condition and salesman. A
// guide that is not there, annulled, or invoiced by another factura is refused where it was typed.
bool UPDATECABECERA_FACTURAS::takeGuide()
{
    // The earlier reference and the factura's own identity go along so that a guide already tied
    // to this factura can be told from one invoiced by another. The guide is read into guide_,
    // whose record is used below.
    const GuideCheck check
        = checkGuideReference(guide_, DocumentRef::referenceOf(cab.rec), previous_, DocumentRef::identityOf(cab.rec));
    // Done before the guide is judged, so the document date follows the factura's date even when
    // the guide is refused.
    cab.rec.FCHDOC = cab.rec.FECHA;
    if (check.state == GuideState::Missing) {
        STANDARDWARNING(11, "Guia Remision", "CabMov");
        return false;
    }
    if (check.state != GuideState::Open) {
        questionPresenter().tell({ warehouse::LockTitle, check.message });
        return false;
    }
    // The client must be in the header before applyClientDefaults, which works from that header to
    // fill an empty condition and salesman.
    cab.rec.CONCOD = guide_.rec.CONCOD;
    applyClientDefaults(con, vnc, cab.rec);
    setForceRefresh(true);
    refresh();
    return true;
}

bool UPDATECABECERA_FACTURAS::checkRecord()
{
    // A deletion skips the question, since the condition no longer matters.
    return originalRequest() == Request::Delete || conditionAgreed();
}

// A condition other than the client's own goes on only when the user says so; No stays on it.
bool UPDATECABECERA_FACTURAS::conditionAgreed()
{
    con.clear();
    con.rec.CONCOD = contactOf(cab.rec);
    // A client that cannot be read leaves nothing to compare, so the condition passes unasked, as
    // does an equal one. With 1 on the client, a factura with 1 goes on silently and one with 2
    // brings the question.
    if (!con.get("Contac01") || cab.rec.CODVTA == con.rec.CODVTA)
        return true;
    tvt.clear();
    tvt.rec.CODVTA = cab.rec.CODVTA;
    // Read just for its description, which is clipped of padding before it goes into the question.
    readForDisplay(tvt, "KeyCodVta");
    const std::string text = " LA CONDICION DE VENTA : " + std::string(clip(tvt.rec.DESVTA.view())) + " || "
        + " NO CORRESPONDE A ESTE CLIENTE || " + " ESTA SEGURO DE CONTINUAR ? || ";
    if (questionPresenter().ask({ ConditionTitle, text }))
        return true;
    // Returning false keeps the record from being accepted, and the cursor goes to the field in
    // question.
    focusControl(controls().number(Condition));
    return false;
}

// Pricing's notices come once the factura and its lines are written.
std::any UPDATECABECERA_FACTURAS::answerRecord()
{
    // The notices are taken from the store here, before the base gives the form's answer.
    for (const PricingNotice& notice : store_->takeNotices())
        questionPresenter().tell({ notice.title, notice.message });
    return UpdateForm::answerRecord();
}

} // namespace vlm::sales
