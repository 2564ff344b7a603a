/*
 * Gathers a client's open guides into cab2, lets the user mark some, and turns the marked ones
 * into a single factura. The mark lives in cab2's IMPRESO field: SELECCIONAR_GUIAS writes it there
 * and FACTURAR_GUIAS reads it back, so the two windows need no other exchange. Gathering then
 * rebuilds det2 and Gd_Total from the marked guides as a priced view of the bill. Processing hands
 * over the header values and the marked guides' numbers, not the lines of det2, and accepts only a
 * total other than zero, so gathering has to succeed first.
 */
#include "sales/documents/windows/facturar_guias.h"

#include <QPushButton>

#include "dictionary/document_numbering.h"
#include "dictionary/globals.h"
#include "dictionary/whole_figures.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/windows/stock_document_kind.h"

#include <cmath>

namespace vlm::sales {

namespace {

// The guides of the last 90 days are offered.
constexpr StdDate GuideDays = 90;

// Looks one record up by a single-field key: the record is cleared, the field set and the key
// read. The field and the value share the type Code, so a value of another type does not compile
// until it is converted. False means no record was read; callers that show the record clear it
// themselves then.
template <class R, class Code> bool readBy(File<R>& file, std::string_view key, Code R::*field, Code code)
{
    file.clear();
    file.rec.*field = code;
    return static_cast<bool>(file.get(key));
}

} // namespace

// Registers the files, binds the LD_ values by name and wires the buttons. cab2 and det2 are not
// in the list of files used here because admitsRequest hands them to the WorkFileRun.
FACTURAR_GUIAS::FACTURAR_GUIAS()
    : BrowseProcedure("FACTURAR_GUIAS", layout())
{
    const auto use = [this](auto&... files) { (useFile(files), ...); };
    use(art, con, tvt, uni, vnc, ven);
    bindings().addLocal("LD_SERIE", LD_SERIE);
    bindings().addLocal("LD_NUMERO", LD_NUMERO);
    bindings().addLocal("LD_FECHA", LD_FECHA);
    bindings().addLocal("LD_CONCOD", LD_CONCOD);
    bindings().addLocal("LD_CODVTA", LD_CODVTA);
    bindings().addLocal("LD_VENCOD", LD_VENCOD);
    bindings().addLocal("LD_DSCTO", LD_DSCTO);
    bindings().addLocal("LD_ORDCOM", LD_ORDCOM);
    bindings().addLocal("LD_ITEMS", LD_ITEMS);
    bindings().addLocal("Gd_Total", Gd_Total);
    // rulesRead names the line fields that the two lookup lambdas read. UNDCOD is no column of the
    // list, so a lookup that comes to need another field should have it named here too.
    addList({ .list = Lines,
        .file = BrowseFile::of(det2),
        // The copies are the station's own, apart from the shared files: their names are read one by one.
        .lookups = { BrowseLookup::of(uni, "KeyUndCod", [this] { uni.rec.UNDCOD = det2.rec.UNDCOD; }),
            BrowseLookup::of(art, "Articu06", [this] { art.rec.ARTCOD = det2.rec.ARTCOD; }) },
        .sorts = { { .key = "DetMov01" } },
        .rulesRead = FieldNames { "DET2:UNDCOD", "DET2:ARTCOD" },
        .rows = 10 });
    setCloseButton(Close);
    // The signal carries a control's number, while codeAccepted compares enum names, hence the
    // conversion through idOf.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) { codeAccepted(controls().idOf(number)); });
    // pickButton is captured by value, so each connection keeps its own button. The pairs in the
    // Control enum must stay adjacent: ClientPick + 1 is Client, ConditionPick + 1 is Condition,
    // SalesmanPick + 1 is Salesman.
    for (int pickButton : { ClientPick, ConditionPick, SalesmanPick })
        connect(control<QPushButton>(pickButton), &QPushButton::clicked, this, [this, pickButton] {
            pick(pickButton + 1); // each button stands just before its code
            // Whatever the pick answered, the client as it stands gives its defaults.
            if (pickButton == ClientPick)
                clientChosen();
            showNames();
        });
    connect(control<QPushButton>(Guides), &QPushButton::clicked, this, [this] { gatherGuides(); });
    connect(control<QPushButton>(Process), &QPushButton::clicked, this, [this] { processFactura(); });
}

FACTURAR_GUIAS::~FACTURAR_GUIAS() = default;

// Entries refer to their values by text: the LD_ names and Gd_Total must match those given to
// addLocal in the constructor, and the prefixed names are fields of the window's files.
WindowLayout FACTURAR_GUIAS::layout()
{
    return { .kind = WindowKind::Child,
        .title = "Facturar Guias",
        .controls = {
            prompt("FACTURA :"),
            entry("LD_SERIE", "@p###p").named(Serie).withTip("Serie"),
            entry("LD_NUMERO", "@p#######p").named(Number).withTip("nUMERO"),
            prompt("FECHA :"),
            entry("LD_FECHA", "@d06b").named(Date).withTip("Fecha de Ingreso"),
            prompt("CLIENTE :"),
            button("...").named(ClientPick),
            entry("LD_CONCOD", "@p####p").named(Client).withTip("Contacto"),
            entry("CON:CONRAZ", "@s80").named(ClientName).asReadOnly(),
            prompt("CONDICION :"),
            button("...").named(ConditionPick),
            entry("LD_CODVTA", "@p##p").named(Condition).withTip("Tipo de Venta"),
            entry("TVT:DESVTA", "@s40").named(ConditionName).asReadOnly(),
            prompt("VENDEDOR :"),
            button("...").named(SalesmanPick),
            entry("LD_VENCOD", "@p###p").named(Salesman).withTip("Vendedor"),
            entry("VEN:VENNOM", "@s60").named(SalesmanName).asReadOnly(),
            prompt("% DSCTO :"),
            entry("LD_DSCTO", "@n5.2").named(Discount).withTip("Porcentaje Descuento"),
            prompt("ORDEN :"),
            entry("LD_ORDCOM", "@s20").named(Order).withTip("Número de la Orden de Compra"),
            button(" Guias").named(Guides),
            button("Procesar").named(Process),
            list("DET2:ARTCOD",
                { { "Cod", "DET2:ARTCOD", "@p####p", 5 }, { "D e s c r i p c i o n", "ART:ARTNOM", "@s40", 30 },
                    { "Cantidad", "DET2:CANTID", WholeQuantityPicture, 16 }, { "Unidad", "UNI:UNDABR", "@s10", 6 },
                    { "Precio", "DET2:PRECIO", warehouse::linePricePicture(3), 10 },
                    { "Total", "DET2:TOTAL", WholeAmountPicture, 15 } })
                .named(Lines),
            button("Salir").named(Close),
            prompt("Nro Items :"),
            entry("LD_ITEMS", "@n2").named(Items).asReadOnly(),
            prompt("Total S/. :"),
            entry("Gd_Total", WholeAmountPicture).named(Total).asReadOnly(),
        } };
}

// The station's guide and line copies are this window's while it is open; another window using them
// keeps it from opening, and says so.
bool FACTURAR_GUIAS::admitsRequest()
{
    // The run is kept in a member so that it lasts as long as the window. Start and flush share
    // one status, so flush is tried only after a good start and the message told is that of the
    // step that failed.
    run_ = std::make_unique<WorkFileRun>(std::vector<FileHandle*> { &det2, &cab2 });
    Status s = run_->start();
    if (s)
        s = run_->flush();
    if (!s) {
        questionPresenter().tell({ "Facturar Guias", s.message });
        run_.reset();
        return false;
    }
    return true;
}

// The series and number are only proposals: both entries can be overtyped, and processFactura
// sends whatever they hold by then.
void FACTURAR_GUIAS::setUp()
{
    LD_FECHA = today();
    LD_SERIE = Gd_CFG_SerFA;
    LD_NUMERO = CORRELATIVO_DOCUMENTO(FacturaCode, Gd_CFG_SerFA, PeekNumber).number;
    Gd_Tipo_Contacto = "CLIENTE";
    Gd_Tipo_Transaccion = "SALIDA";
}

// The item count and the names are worked out before the base class refreshes, so that it finds
// them up to date.
void FACTURAR_GUIAS::refreshWindow()
{
    LD_ITEMS = static_cast<Long>(det2.records());
    showNames();
    BrowseProcedure::refreshWindow();
}

// Rereads the three names from the codes as they stand. A code without a record clears its record,
// so the name of the previous code cannot stay beside it.
void FACTURAR_GUIAS::showNames()
{
    if (!readBy(con, "Contac01", &Contacto::CONCOD, LD_CONCOD))
        con.clear();
    if (!readBy(tvt, "KeyCodVta", &TipoVtas::CODVTA, LD_CODVTA))
        tvt.clear();
    if (!readBy(ven, "KeyVenCod", &Vendedor::VENCOD, LD_VENCOD))
        ven.clear();
    for (int name : { ClientName, ConditionName, SalesmanName })
        bindings().display(controls().number(name));
}

// A typed code that names nothing opens its pick list; cancelled, the focus goes back to the code. 0
// is taken as it is.
void FACTURAR_GUIAS::codeAccepted(int control)
{
    // Client 0 skips every lookup and also the last branch, so it counts as known and clientChosen
    // still runs for it. A condition or salesman of 0 returns at that branch, as does any control
    // that is not one of the three codes.
    bool known = true;
    if (control == Client && LD_CONCOD != 0)
        known = readBy(con, "Contac01", &Contacto::CONCOD, LD_CONCOD);
    else if (control == Condition && LD_CODVTA != 0)
        known = readBy(tvt, "KeyCodVta", &TipoVtas::CODVTA, LD_CODVTA);
    else if (control == Salesman && LD_VENCOD != 0)
        known = readBy(ven, "KeyVenCod", &Vendedor::VENCOD, LD_VENCOD);
    else if (control != Client)
        return;
    // The pick list opens only when the lookup failed, because of the short circuit. A code picked
    // there goes on exactly like one typed correctly.
    if (!known && !pick(control)) {
        focusControl(controls().number(control));
        return;
    }
    if (control == Client)
        clientChosen();
    showNames();
}

// Calls the pick list of a code's entry; true when a record was chosen.
bool FACTURAR_GUIAS::pick(int control)
{
    // Each branch replaces the code only when the call completed and returned a record of the
    // expected type, so a cancelled list leaves the typed code in place.
    CallAnswer answer;
    if (control == Client) {
        answer = call("SELECTCONTACTO", { Request::Select, con.rec });
        if (const Contacto* chosen = answer.recordAs<Contacto>(); chosen && answer.completed())
            LD_CONCOD = chosen->CONCOD;
    } else if (control == Condition) {
        answer = call("BROWSETIPOVTAS", { Request::Select, tvt.rec });
        if (const TipoVtas* chosen = answer.recordAs<TipoVtas>(); chosen && answer.completed())
            LD_CODVTA = chosen->CODVTA;
    } else {
        answer = call("BROWSEVENDEDOR", { Request::Select, ven.rec });
        if (const Vendedor* chosen = answer.recordAs<Vendedor>(); chosen && answer.completed())
            LD_VENCOD = chosen->VENCOD;
    }
    // The code was set by the program and not typed, so its entry has to be displayed again.
    bindings().display(controls().number(control));
    return answer.completed();
}

// The client chosen brings its condition, its last-price mark and its salesman.
void FACTURAR_GUIAS::clientChosen()
{
    // Cleared before the lookup, so that a client not found does not inherit the last-price mark
    // of the one before. In that case the condition stays as it was, and likewise the salesman
    // when the client has no VenClien record.
    lastPrice_.clear();
    if (readBy(con, "Contac01", &Contacto::CONCOD, LD_CONCOD)) {
        LD_CODVTA = con.rec.CODVTA;
        lastPrice_ = std::string(con.rec.ULTPRE.view());
    }
    if (readBy(vnc, "KeyConCod", &VenClien::CONCOD, LD_CONCOD))
        LD_VENCOD = vnc.rec.VENCOD;
    for (int code : { Condition, Salesman })
        bindings().display(controls().number(code));
    // Only the first client is noted here. If client 12 is chosen first and 15 later, copyClient_
    // stays 12, and the next gathering sees the difference and empties the copy.
    if (copyClient_ == 0)
        copyClient_ = LD_CONCOD;
}

// True means refused: the message has been told and the focus moved. Callers can therefore chain
// the checks with ||, and the user hears of the first missing value only.
bool FACTURAR_GUIAS::refuseMissing(Long code, const char* caption, const char* text, int focus)
{
    if (code != 0)
        return false;
    questionPresenter().tell({ caption, text, NoticeIcon::Stop });
    focusControl(controls().number(focus));
    return true;
}

// Stops at the first line that cannot be removed and returns that status; the lines removed before
// it stay removed.
Status FACTURAR_GUIAS::emptyLines()
{
    det2.set();
    while (det2.next())
        if (Status s = det2.remove(); !s)
            return s;
    return Status::ok();
}

// Returns the marked guides in CabMov01 order. Just NROMOV, SERIE and NUMERO are carried over, so
// a caller that needs another field must have it copied here first.
std::vector<CabMov> FACTURAR_GUIAS::markedGuides()
{
    std::vector<CabMov> marked;
    cab2.set("CabMov01");
    while (cab2.next())
        if (cab2.rec.IMPRESO == "SI") {
            CabMov guide;
            guide.NROMOV = cab2.rec.NROMOV;
            guide.SERIE = cab2.rec.SERIE;
            guide.NUMERO = cab2.rec.NUMERO;
            marked.push_back(guide);
        }
    return marked;
}

// Copies the client's open guides (those of its group too) into the copy, keeping the marks while the
// client stays, lets the user mark them, then merges and prices the marked guides' lines.
void FACTURAR_GUIAS::gatherGuides()
{
    // Done first because everything below reads the LD_ values.
    syncWindow();
    if (refuseMissing(LD_CONCOD, "Cliente", " Falta ingresar el código del Cliente || ", Client))
        return;
    // These files stay open while the user marks guides, since the same set serves copying before
    // the marking window and pricing after it.
    GuideInvoiceFiles files;
    Status s = files.open();
    if (s)
        s = copyOpenGuides(files);
    // The old lines go before the marked guides are priced again; otherwise a second gathering
    // would add its lines to those of the first.
    if (s) {
        call("SELECCIONAR_GUIAS");
        s = emptyLines();
    }
    std::vector<PricingNotice> notices;
    if (s)
        s = priceMarkedLines(files, notices);
    // processFactura takes a zero total as no guides gathered, so after a failure nothing can be
    // processed until a gathering succeeds.
    if (!s)
        Gd_Total = 0;
    // Closed before any message is told, so that the files are not held open while the user reads.
    files.close();
    for (const PricingNotice& notice : notices)
        questionPresenter().tell({ notice.title, notice.message });
    if (!s)
        questionPresenter().tell({ "Guías", s.message });
    setForceRefresh(true);
    refresh();
}

// Another client's copy is emptied first; a guide already in the copy keeps its mark.
Status FACTURAR_GUIAS::copyOpenGuides(GuideInvoiceFiles& files)
{
    Status s;
    if (LD_CONCOD != copyClient_) {
        cab2.set();
        while (s && cab2.next())
            s = cab2.remove();
        copyClient_ = LD_CONCOD;
    }
    for (const CabMov& guide : openGuides(files.stock.walk, clientsInvoicedWith(LD_CONCOD), today() - GuideDays)) {
        // A failure makes the remaining guides pass by without being added, and the first error is
        // what the caller gets.
        if (!s || readBy(cab2, "CabMov01", &CabMov2::NROMOV, guide.NROMOV))
            continue;
        cab2.clear();
        cab2.rec.NROMOV = guide.NROMOV;
        cab2.rec.FECHA = guide.FECHA;
        cab2.rec.ALMCOD = guide.ALMCOD;
        cab2.rec.TRACOD = guide.TRACOD;
        cab2.rec.CONCOD = guide.CONCOD;
        cab2.rec.SERIE = guide.SERIE;
        cab2.rec.NUMERO = guide.NUMERO;
        // In this copy IMPRESO is the mark for billing: "NO" is unmarked, "SI" is marked. A guide
        // newly copied starts unmarked.
        cab2.rec.IMPRESO = "NO";
        s = cab2.add();
    }
    return s;
}

// The marked guides' lines merged and priced for the window's client, with the discount as it stands,
// into the line copy; their total shows.
Status FACTURAR_GUIAS::priceMarkedLines(GuideInvoiceFiles& files, std::vector<PricingNotice>& notices)
{
    // Merging and reading the client's prices both come before the first write, so a failure to
    // read the prices leaves det2 empty, as gatherGuides handed it over.
    std::vector<DetMov> lines = mergeGuideLines(files.stock.det, markedGuides());
    const ClientPrices prices
        = ClientPrices::read(files.stock.walk, files.stock.det, LD_CONCOD, lastPrice_, Gd_CFG_Venta);
    if (!prices.status)
        return prices.status;
    // totals works both ways: it carries the tax rate and discount into priceAndTotal and brings
    // TOTAL back. The lines get their PRECIO and TOTAL in the same call.
    CabMov totals;
    totals.INCLUYE = "SI";
    totals.PIGV = Gd_CFG_IGV;
    totals.P_DSCTO = LD_DSCTO;
    priceAndTotal(files, prices, lines, totals, notices);
    for (const DetMov& line : lines) {
        det2.clear();
        det2.rec.ARTCOD = line.ARTCOD;
        det2.rec.UNDCOD = line.UNDCOD;
        det2.rec.LINCOD = line.LINCOD;
        det2.rec.CANTID = line.CANTID;
        det2.rec.EQUIVALENCIA = line.EQUIVALENCIA;
        det2.rec.EXONERADO = line.EXONERADO;
        det2.rec.PRECIO = line.PRECIO;
        det2.rec.TOTAL = det2.rec.TOTSOL = line.TOTAL;
        if (Status s = det2.add(); !s)
            return s;
    }
    // Set only once every line has been added; an earlier return leaves it to gatherGuides to put
    // zero.
    Gd_Total = totals.TOTAL;
    return Status::ok();
}

void FACTURAR_GUIAS::processFactura()
{
    syncWindow();
    // The codes are checked in window order. The total goes in as 0 or 1 because refuseMissing
    // takes a whole number: passed directly, a total of 0.40 would be cut to 0 and refused as
    // missing.
    if (refuseMissing(LD_CONCOD, "Cliente", " Falta ingresar el código del Cliente || ", Client)
        || refuseMissing(LD_CODVTA, "Condición", " Falta ingresar la Condición de Venta || ", Condition)
        || refuseMissing(LD_VENCOD, "Vendedor", " Falta ingresar el código del Vendedor || ", Salesman)
        || refuseMissing(Gd_Total == 0 ? 0 : 1, "Guías", " Falta ingresar Guias de Remisión || ", Guides))
        return;
    if (!questionPresenter().ask({ "Confirmación", " Esta seguro de Procesar la Factura ? || " })) {
        focusControl(controls().number(Guides));
        return;
    }
    // Neither the lines nor the total shown are passed. The discount and the codes are those in
    // the window now, even if they were changed after the guides were gathered.
    GuideInvoice invoice { .fecha = LD_FECHA,
        .client = LD_CONCOD,
        .codvta = LD_CODVTA,
        .vencod = LD_VENCOD,
        .discount = LD_DSCTO,
        .ordcom = std::string(LD_ORDCOM.view()),
        .serie = LD_SERIE,
        .numero = LD_NUMERO,
        .venta = Gd_CFG_Venta,
        .almacen = Gd_CFG_Almacen,
        .igv = Gd_CFG_IGV,
        .guides = {} };
    for (const CabMov& guide : markedGuides())
        invoice.guides.push_back(guide.NROMOV);
    GuideInvoiceFiles files;
    InvoiceResult result;
    // The status of the opening is kept in the result, so a failure to open and a failure to
    // invoice are reported by the same code below.
    result.action.status = files.open();
    if (result.action.status)
        result = invoiceGuides(files, invoice);
    files.close();
    // A refusal carries its own text, which is preferred; without one the status message is told.
    // The window stays open with its entries and marks, so the user can correct and try again.
    if (!result.action.done()) {
        questionPresenter().tell(
            { "Guías", result.action.refusal.empty() ? result.action.status.message : result.action.refusal });
        return;
    }
    // Pricing notices are told only for a factura that was made, and before the closing message
    // that ends the window.
    for (const PricingNotice& notice : result.notices)
        questionPresenter().tell({ notice.title, notice.message });
    questionPresenter().tell({ ProcessedTitle, ProcessedMessage });
    procedureReturn();
}

SELECCIONAR_GUIAS::SELECCIONAR_GUIAS()
    : BrowseProcedure("SELECCIONAR_GUIAS", layout())
{
    useFile(cab2);
    useFile(con);
    useFile(tra);
    useFile(marks_);
    // Decides the colour of the series and number cells, which is why IMPRESO is among the fields
    // in rulesRead.
    const auto marked = [this] { return cab2.rec.IMPRESO == "SI"; };
    // The guide's CONCOD may carry a fraction, while the key of con takes a whole number: 125.7
    // looks up client 125.
    addList({ .list = List,
        .file = BrowseFile::of(cab2),
        .lookups = { BrowseLookup::of(
                         con, "Contac01", [this] { con.rec.CONCOD = static_cast<Long>(std::trunc(cab2.rec.CONCOD)); }),
            BrowseLookup::of(tra, "Transa01", [this] { tra.rec.TRACOD = cab2.rec.TRACOD; }) },
        .sorts = { { .key = "CabMov01", .locator = LocatorKind::Step } },
        .colours = { { "CAB2:SERIE", marked }, { "CAB2:NUMERO", marked } },
        .rulesRead = FieldNames { "CAB2:CONCOD", "CAB2:TRACOD", "CAB2:IMPRESO" },
        .rows = 10 });
    // Accepting only closes the window. Each mark is written as it is toggled, so there is nothing
    // left to save and no way to drop the changes on leaving.
    setCloseButton(Accept);
    connect(control<QPushButton>(Toggle), &QPushButton::clicked, this, [this] { toggle(); });
}

WindowLayout SELECCIONAR_GUIAS::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Seleccionar Guias",
        .controls = {
            list("CAB2:NROMOV",
                { { "# Mov.", "CAB2:NROMOV", "@p#######p", 8 }, { "Fecha", "CAB2:FECHA", "@d06b", 10 },
                    { "Ser", "CAB2:SERIE", "@p###p", 4 }, { "Numero", "CAB2:NUMERO", "@p#######p", 8 },
                    { "Alm", "CAB2:ALMCOD", "@p<<##p", 5 }, { "Transaccion", "TRA:TRANOM", "@s40", 20 },
                    { "Razon Social", "CON:CONRAZ", "@s80", 30 }, { "Marca", "CAB2:IMPRESO", "@s2", 3 } })
                .named(List),
            button("&Seleccionar").named(Toggle).withTip("Marcar / Desmarcar una Guia"),
            button("&Aceptar").named(Accept).withTip("Procesar las Guias marcadas"),
        } };
}

void SELECCIONAR_GUIAS::toggle()
{
    syncWindow();
    // The guide is read again through marks_, a second handle on the same copy, so the write does
    // not go through the handle the list browses with. An empty page has no highlighted guide, and
    // nothing happens.
    if (browseList(0).page().empty() || !readBy(marks_, "CabMov01", &CabMov2::NROMOV, cab2.rec.NROMOV))
        return;
    // "NO" becomes "SI", and whatever else the field holds becomes "NO".
    marks_.rec.IMPRESO = marks_.rec.IMPRESO == "NO" ? "SI" : "NO";
    if (Status s = marks_.put(); !s)
        questionPresenter().tell({ "Seleccionar Guias", s.message });
    // The list's own handle did not make the change, so the refresh is forced to show the new mark
    // and colours.
    setForceRefresh(true);
    refresh();
}

} // namespace vlm::sales
