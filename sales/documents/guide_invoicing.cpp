/*
 * Keeps guides and facturas pointing at each other while a factura is made from guides, changes
 * its guide, is printed or is annulled. A guide names its factura in its reference fields, and a
 * blank reference code means it is still to be invoiced. A factura made here from several guides
 * also has one link row per guide, filed under a number that changes at its first print. Guides
 * are mostly read and written through `walk`, so that `cab` can serve the factura. The functions
 * given a GuideInvoiceFiles expect it to be open.
 */
#include "sales/documents/guide_invoicing.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/fixed_string.h"
#include "dictionary/legal_number.h"
#include "dictionary/movement_number.h"
#include "dictionary/numbered_codes.h"
#include "dictionary/picture.h"
#include "masters/economic_groups.h"
#include "sales/documents/boleta_header.h"
#include "warehouse/documents/document_lookup.h"
#include "warehouse/documents/document_print.h"
#include "warehouse/documents/line_dates.h"

#include <map>

namespace vlm::sales {

using warehouse::ActionResult;
using warehouse::failedAction;

namespace {

ActionResult refused(std::string message)
{
    ActionResult result;
    result.refusal = std::move(message);
    return result;
}

// Starts from a fresh result, so pricing notices gathered before the failure do not travel with an
// action that was not carried out.
InvoiceResult undone(ActionResult action)
{
    InvoiceResult result;
    result.action = std::move(action);
    return result;
}

// Pads the series to three digits and the number to seven: code "FA", series 1 and number 123 read
// "FA 001-0000123".
std::string named(const DocumentRef& ref)
{
    return ref.code + " " + Picture::parse("@p###p")->format(ref.serie) + "-"
        + Picture::parse("@p#######p")->format(ref.numero);
}

// The three fields change together; an empty `ref` blanks REFCOD, which is what makes a guide open
// again.
void setReference(CabMov& header, const DocumentRef& ref)
{
    header.REFCOD = ref.code;
    header.REFSER = ref.serie;
    header.REFNUM = ref.numero;
}

// A guide is open when it is an outgoing movement of the guide type, not annulled, and names no
// document yet. A blank annulment flag counts as not annulled.
bool isOpenGuide(const CabMov& header)
{
    return clip(header.TIPMOV.view()) == "SALIDA" && header.FLGANU != "SI" && header.DOCCOD == GuideDocCode
        && header.REFCOD.blank();
}

// Reads the document a reference names (the first under its identity) into `cab`; false when missing
// or unreadable (`status` tells which).
bool readNamed(File<CabMov>& cab, const DocumentRef& ref, Status& status)
{
    const warehouse::FoundDocument found = warehouse::firstDocument(cab, ref.code, ref.serie, ref.numero);
    status = found.status;
    // A good status with movement 0 means that the search ran but found nothing.
    return found.status && found.nromov != 0;
}

// Points the guides a reference names that name `from` at `to` (blank to free them). Guides entered
// before either was printed may share a number: each one that names `from` follows.
Status repoint(File<CabMov>& cab, const DocumentRef& guide, const DocumentRef& from, const DocumentRef& to)
{
    // Record numbers are gathered first and written afterwards, because the reread and put below
    // use the same cursor and would disturb a walk still under way.
    std::vector<std::int64_t> named;
    cab.clear();
    cab.rec.DOCCOD = guide.code;
    cab.rec.SERIE = guide.serie;
    cab.rec.NUMERO = guide.numero;
    cab.setAtPrefix("KeyDocumento", 3, PrefixEdge::BeforeFirst);
    Status s;
    // The key puts equal identities side by side, so the first header of another type, series or
    // number ends the walk. Guides that share the number but name some other document are passed
    // over.
    while ((s = cab.next()) && DocumentRef::identityOf(cab.rec) == guide)
        if (DocumentRef::referenceOf(cab.rec) == from)
            named.push_back(cab.currentRecord());
    // The walk may end on another identity or at the end of the file; any other status is a real
    // failure.
    if (!s && s.code != ErrorCode::NoMoreRecords)
        return s;
    for (std::int64_t record : named) {
        if (s = warehouse::reread(cab, record); !s)
            return s;
        setReference(cab.rec, to);
        if (s = cab.put(); !s)
            return s;
    }
    return Status::ok();
}

// The link rows of a factura under the number its links carry.
std::vector<FactGuia> linksOf(File<FactGuia>& fvg, const std::string& code, Long serie, Long number)
{
    std::vector<FactGuia> rows;
    // Rows are copied out before anything is done with them, so a caller can remove or move links
    // without upsetting this walk.
    fvg.clear();
    fvg.rec.DOCCOD = code;
    fvg.rec.SERIE = serie;
    fvg.rec.NUMERO = number;
    fvg.setAtPrefix("KeyFactura_Guia", 3, PrefixEdge::BeforeFirst);
    while (fvg.next() && fvg.rec.DOCCOD == code && fvg.rec.SERIE == serie && fvg.rec.NUMERO == number)
        rows.push_back(fvg.rec);
    return rows;
}

DocumentRef guideOf(const FactGuia& row)
{
    return { std::string(clip(row.REFCOD.view())), row.REFSER, row.REFNUM };
}

// Adds a link row; one already there stays as it is.
Status addLink(File<FactGuia>& fvg, const FactGuia& row)
{
    fvg.rec = row;
    Status s = fvg.add();
    return s.code == ErrorCode::DuplicateKey ? Status::ok() : s;
}

// Leaves the cursor on the header it read, so the caller can change the buffer and put it back.
Status readHeader(File<CabMov>& cab, Long nromov)
{
    cab.clear();
    cab.rec.NROMOV = nromov;
    return cab.get("CabMov01");
}

// Removes the movement's stored lines, then adds the given ones under the header's movement number
// and dates. An empty `lines` therefore just clears the movement. It has no transaction of its
// own: a failure halfway relies on the caller not committing.
Status replaceLines(warehouse::StockFiles& files, const CabMov& header, std::span<const DetMov> lines)
{
    for (const warehouse::StoredLine& old : warehouse::linesOf(files.det, header.NROMOV)) {
        if (Status s = warehouse::reread(files.det, old.record); !s)
            return s;
        if (Status s = files.det.remove(); !s)
            return s;
    }
    for (const DetMov& line : lines) {
        files.det.rec = line;
        files.det.rec.NROMOV = header.NROMOV;
        warehouse::dateLine(files.det.rec, header);
        if (Status s = files.det.add(); !s)
            return s;
    }
    return Status::ok();
}

// The guide's lines as a factura's, priced for the factura's client; the totals go to `factura`.
std::vector<DetMov> pricedCopies(
    GuideInvoiceFiles& files, Long guide, CabMov& factura, std::vector<PricingNotice>& notices, Status& status)
{
    std::vector<DetMov> lines;
    for (const warehouse::StoredLine& stored : warehouse::linesOf(files.stock.det, guide)) {
        // The whole stored line is copied, so fields that pricing does not set keep the guide's
        // values; only the movement number becomes the factura's.
        DetMov line = stored.line;
        line.NROMOV = factura.NROMOV;
        lines.push_back(line);
    }
    const Long client = contactOf(factura);
    const ClientPrices prices = ClientPrices::read(
        files.stock.walk, files.stock.det, client, lastPriceMark(files.con, client), factura.TRACOD);
    status = prices.status;
    // When the price history cannot be read the lines go back unpriced, so the caller must test
    // `status` before storing them.
    if (status)
        priceAndTotal(files, prices, lines, factura, notices);
    return lines;
}

} // namespace

Status GuideInvoiceFiles::open()
{
    // The braces run all six opens before the loop looks at the first result, so the status
    // returned is the first failure in this order, though later files may have been opened.
    for (Status s : { stock.open(), fvg.open(), con.open(), pre.open(), art.open(), ccc.open() })
        if (!s)
            return s;
    return Status::ok();
}

void GuideInvoiceFiles::close()
{
    stock.close();
    fvg.close();
    con.close();
    pre.close();
    art.close();
    ccc.close();
}

// The code is clipped here and in identityOf, so that references and identities compare equal
// whatever padding the fields hold.
DocumentRef DocumentRef::referenceOf(const CabMov& header)
{
    return { std::string(clip(header.REFCOD.view())), header.REFSER, header.REFNUM };
}

DocumentRef DocumentRef::identityOf(const CabMov& header)
{
    return { std::string(clip(header.DOCCOD.view())), header.SERIE, header.NUMERO };
}

// An unprinted factura files its links under its negated movement number, since its NUMERO may
// still change: movement 812 gives -812, and once it has taken number 105 it gives 105.
Long linkNumber(const CabMov& factura)
{
    return tookItsNumber(factura) ? factura.NUMERO : -factura.NROMOV;
}

// Accepts a guide that is free, or one that already names `self` while the factura's reference has
// not changed. Any other reference on the guide means it is invoiced. `cab` is left on the guide
// that was read, and its movement number is returned even for a refused one.
GuideCheck checkGuideReference(
    File<CabMov>& cab, const DocumentRef& reference, const DocumentRef& previous, const DocumentRef& self)
{
    GuideCheck check;
    Status s;
    if (!readNamed(cab, reference, s)) {
        // This state carries no message, so a caller that refuses on it must word the refusal
        // itself.
        check.state = GuideState::Missing;
        return check;
    }
    check.nromov = cab.rec.NROMOV;
    if (cab.rec.FLGANU == "SI") {
        check.state = GuideState::Annulled;
        check.message = " LA GUIA " + named(reference) + " ESTA ANULADA || ";
    } else if (!cab.rec.REFCOD.blank() && (reference != previous || DocumentRef::referenceOf(cab.rec) != self)) {
        check.state = GuideState::Invoiced;
        check.message = " LA GUIA " + named(reference) + " YA ESTA FACTURADA EN "
            + named(DocumentRef::referenceOf(cab.rec)) + " || ";
    }
    return check;
}

// Ties a stored factura to the guide its reference names. It checks the guide, frees the one named
// before, marks the new one and, when needed, replaces the factura's lines and totals. `previous`
// is the reference held before the change, with an empty code when there was none.
InvoiceResult linkAndRebuild(GuideInvoiceFiles& files, Long nromov, const DocumentRef& previous)
{
    InvoiceResult result;
    result.nromov = nromov;
    warehouse::StockFiles& stock = files.stock;
    Transaction tx({ &stock.cab, &stock.det, &files.fvg });
    if (!tx.started())
        return undone(failedAction(tx.status()));
    if (Status s = readHeader(stock.cab, nromov); !s)
        return undone(failedAction(s));
    // A copy is taken because the buffer is read again further down, while this one collects the
    // new totals.
    CabMov factura = stock.cab.rec;
    const DocumentRef self = DocumentRef::identityOf(factura);
    const DocumentRef reference = DocumentRef::referenceOf(factura);
    const GuideCheck guide = checkGuideReference(stock.walk, reference, previous, self);
    if (guide.state == GuideState::Missing)
        return undone(refused(" LA GUIA " + named(reference) + " NO EXISTE || "));
    if (!guide.message.empty())
        return undone(refused(guide.message));
    // An unchanged reference keeps the lines as they stand, with any edits made to them; a changed
    // one, or a factura still without lines, takes the guide's.
    const bool rebuild = reference != previous || warehouse::linesOf(stock.det, nromov).empty();
    // Only guides that name this factura are freed, so an earlier guide since tied to another
    // document keeps that tie.
    if (reference != previous && !previous.code.empty())
        if (Status s = repoint(stock.walk, previous, self, {}); !s)
            return undone(failedAction(s));
    // The guide is read again by movement number, because freeing the previous one may have moved
    // `walk`.
    if (Status s = readHeader(stock.walk, guide.nromov); !s)
        return undone(failedAction(s));
    setReference(stock.walk.rec, self);
    if (Status s = stock.walk.put(); !s)
        return undone(failedAction(s));
    if (rebuild) {
        Status s;
        // The old lines go first, so that the factura's own earlier prices never price it again.
        if (s = replaceLines(stock, factura, {}); !s)
            return undone(failedAction(s));
        const std::vector<DetMov> lines = pricedCopies(files, guide.nromov, factura, result.notices, s);
        // The new lines are written only if pricing succeeded, and `s` holds whichever of the two
        // steps failed.
        if (!s || !(s = replaceLines(stock, factura, lines)))
            return undone(failedAction(s));
        // The header is read afresh and receives just the seven amounts, so the rest of the stored
        // record stays as it was.
        if (s = readHeader(stock.cab, nromov); !s)
            return undone(failedAction(s));
        CabMov& stored = stock.cab.rec;
        for (auto field : { &CabMov::BI, &CabMov::BIOG, &CabMov::BIOE, &CabMov::DESCUENTO, &CabMov::SUBTOT,
                 &CabMov::IGV, &CabMov::TOTAL })
            stored.*field = factura.*field;
        if (s = stock.cab.put(); !s)
            return undone(failedAction(s));
    }
    if (Status s = tx.commit(); !s)
        return undone(failedAction(s));
    return result;
}

// Annuls the movement first, then frees each guide that still names the factura, all before one
// commit. The link rows themselves stay in place.
ActionResult annulFactura(GuideInvoiceFiles& files, Long nromov, StdDate day)
{
    warehouse::StockFiles& stock = files.stock;
    Transaction tx({ &stock.cab, &stock.det, &stock.kre, &files.fvg });
    if (!tx.started())
        return failedAction(tx.status());
    ActionResult result = warehouse::annul(stock, nromov, day, warehouse::HeaderLock::AnnulledOnly);
    if (!result.done())
        return result;
    if (Status s = readHeader(stock.cab, nromov); !s)
        return failedAction(s);
    const CabMov factura = stock.cab.rec;
    const DocumentRef self = DocumentRef::identityOf(factura);
    std::vector<DocumentRef> guides;
    // linkNumber picks the number the rows are filed under, so this finds them whether or not the
    // factura has been printed.
    for (const FactGuia& row : linksOf(files.fvg, self.code, self.serie, linkNumber(factura)))
        guides.push_back(guideOf(row));
    // A factura entered by hand has no link rows: its reference is its one guide.
    if (factura.CODCOM != 1 && !factura.REFCOD.blank())
        guides.push_back(DocumentRef::referenceOf(factura));
    for (const DocumentRef& guide : guides)
        if (Status s = repoint(stock.walk, guide, self, {}); !s)
            return failedAction(s);
    if (Status s = tx.commit(); !s)
        return failedAction(s);
    return result;
}

// Run as a print effect, once the factura has its legal number. For example, movement 812 entered
// as number 100 and printed as 105 has its link rows moved from -812 to 105, and the guides that
// named 100 now name 105.
ActionResult carryGuideLinks(const CabMov& printed, Long previousNumber)
{
    File<CabMov> cab;
    File<FactGuia> fvg;
    if (Status s = cab.open(); !s)
        return failedAction(s);
    if (Status s = fvg.open(); !s)
        return failedAction(s);
    const DocumentRef now = DocumentRef::identityOf(printed);
    // Guides name the factura by the number it showed before, not by the negative number of the
    // link rows, so the old identity is rebuilt from `previousNumber`.
    DocumentRef before = now;
    before.numero = previousNumber;
    // Before its first print a factura's links stand under its movement number; a reprint finds none
    // there, its links already under the number it keeps.
    std::vector<DocumentRef> guides;
    for (const FactGuia& row : linksOf(fvg, now.code, now.serie, -printed.NROMOV)) {
        guides.push_back(guideOf(row));
        if (row.NUMERO == now.numero)
            continue;
        // The row is found again by its full key, so that the cursor stands on it when it is
        // removed.
        fvg.rec = row;
        if (Status s = fvg.get("KeyFactura_Guia"); !s)
            return failedAction(s);
        if (Status s = fvg.remove(); !s)
            return failedAction(s);
        // The number is part of the key the links are found by, so the row is added anew under the
        // legal number after the old one is gone.
        FactGuia moved = row;
        moved.NUMERO = now.numero;
        if (Status s = addLink(fvg, moved); !s)
            return failedAction(s);
    }
    if (printed.CODCOM != 1 && !printed.REFCOD.blank())
        guides.push_back(DocumentRef::referenceOf(printed));
    for (const DocumentRef& guide : guides)
        if (Status s = repoint(cab, guide, before, now); !s)
            return failedAction(s);
    return {};
}

// Gives the members of the client's first economic group, or the client alone when it has no group
// or the group turns out empty. The result therefore holds at least one client.
std::vector<Long> clientsInvoicedWith(Long client)
{
    const std::vector<Long> groups = masters::groupsOfClient(client);
    if (groups.empty())
        return { client };
    std::vector<Long> clients;
    for (const masters::GroupMember& member : masters::membersOfGroup(groups.front()).members)
        clients.push_back(member.client);
    if (clients.empty())
        clients.push_back(client);
    return clients;
}

// Guides come out client by clients' order, and a client listed twice would bring its guides
// twice. A guide dated exactly `from` is included.
std::vector<CabMov> openGuides(File<CabMov>& cab, std::span<const Long> clients, StdDate from)
{
    std::vector<CabMov> guides;
    for (Long client : clients) {
        cab.clear();
        cab.rec.CONCOD = client;
        cab.setAtPrefix("CabMov03", 1, PrefixEdge::BeforeFirst);
        while (cab.next() && contactOf(cab.rec) == client)
            if (cab.rec.FECHA >= from && isOpenGuide(cab.rec))
                guides.push_back(cab.rec);
    }
    return guides;
}

// Adds up equal articles across the guides, keeping different units apart: 10 and 5 of one article
// in the same unit become a single line of 15, while 2 in another unit stay on their own line. No
// price is copied, so the lines must be priced before they are stored.
std::vector<DetMov> mergeGuideLines(File<DetMov>& det, std::span<const CabMov> guides)
{
    std::vector<DetMov> merged;
    std::map<std::pair<Long, Long>, std::size_t> at;
    for (const CabMov& guide : guides)
        for (const warehouse::StoredLine& stored : warehouse::linesOf(det, guide.NROMOV)) {
            // The position offered is the one a new line will take at the end of `merged`. These
            // positions hold only until the sort below.
            const auto [where, added] = at.try_emplace({ stored.line.ARTCOD, stored.line.UNDCOD }, merged.size());
            if (!added) {
                merged[where->second].CANTID += stored.line.CANTID;
                continue;
            }
            DetMov line;
            line.LINCOD = stored.line.LINCOD;
            line.ARTCOD = stored.line.ARTCOD;
            line.CANTID = stored.line.CANTID;
            line.UNDCOD = stored.line.UNDCOD;
            line.EQUIVALENCIA = stored.line.EQUIVALENCIA;
            line.EXONERADO = stored.line.EXONERADO;
            merged.push_back(line);
        }
    // Read as the work file reads them: by line code, then article.
    std::stable_sort(merged.begin(), merged.end(), [](const DetMov& a, const DetMov& b) {
        return std::pair(std::string(a.LINCOD.view()), a.ARTCOD) < std::pair(std::string(b.LINCOD.view()), b.ARTCOD);
    });
    return merged;
}

// Prices come before totals, since the totals are summed from the priced lines. Both change only
// memory; storing them is left to the caller.
void priceAndTotal(GuideInvoiceFiles& files, const ClientPrices& prices, std::vector<DetMov>& lines, CabMov& header,
    std::vector<PricingNotice>& notices)
{
    for (DetMov& line : lines)
        prices.price(files.pre, files.art, line, notices);
    warehouse::recomputeTotals(header, lines);
}

// Makes one factura from several guides: header, merged and priced lines, the reference on each
// guide and one link row per guide. The new movement number is returned only after the commit.
InvoiceResult invoiceGuides(GuideInvoiceFiles& files, const GuideInvoice& invoice)
{
    InvoiceResult result;
    warehouse::StockFiles& stock = files.stock;
    Transaction tx({ &stock.cab, &stock.det, &files.fvg, &files.ccc });
    if (!tx.started())
        return undone(failedAction(tx.status()));
    std::vector<CabMov> guides;
    // Each guide is checked again inside the transaction, because it may have been invoiced or
    // annulled since the user picked it. One that is no longer open refuses the whole factura.
    for (Long nromov : invoice.guides) {
        Status s = readHeader(stock.walk, nromov);
        if (!s && s.code != ErrorCode::KeyNotFound)
            return undone(failedAction(s));
        // The guide is named in the message only when its header was read; for a missing one the
        // movement number is all there is to show.
        if (!s || !isOpenGuide(stock.walk.rec))
            return undone(refused(" LA GUIA DEL MOVIMIENTO " + std::to_string(nromov)
                + (s ? " (" + named(DocumentRef::identityOf(stock.walk.rec)) + ")" : std::string())
                + " YA NO ESTA PENDIENTE DE FACTURAR || "));
        guides.push_back(stock.walk.rec);
    }
    const MovementNumber next = nextMovementNumber(stock.cab, files.ccc);
    if (!next.status)
        return undone(failedAction(next.status));
    if (const std::string full = numberRefusal(CabMov_file, next.number); !full.empty())
        return undone(refused(full));

    CabMov header;
    header.NROMOV = next.number;
    header.FECHA = header.FCHDOC = invoice.fecha;
    header.TRACOD = invoice.venta;
    header.CONCOD = invoice.client;
    header.DOCCOD = FacturaCode;
    header.SERIE = invoice.serie;
    header.NUMERO = invoice.numero;
    header.MONCOD = "MN";
    header.ALMCOD = invoice.almacen;
    header.INCLUYE = "SI";
    header.P_DSCTO = invoice.discount;
    header.PIGV = invoice.igv;
    header.TIPMOV = "SALIDA";
    // This value tells annulFactura and carryGuideLinks to rely on the link rows alone, and not to
    // add the header's reference as one more guide.
    header.CODCOM = 1;
    header.CODVTA = invoice.codvta;
    header.VENCOD = invoice.vencod;
    header.FLGANU = header.IMPRESO = header.SISCONT_TRANSFERIDO = "NO";
    header.REFCOD = GuideDocCode;
    // The header has room for a single reference and takes the last guide; the link rows hold them
    // all. The test also keeps back() off an empty list.
    if (!guides.empty()) {
        header.REFSER = guides.back().SERIE;
        header.REFNUM = guides.back().NUMERO;
    }
    header.ORDCOM = invoice.ordcom;

    std::vector<DetMov> lines = mergeGuideLines(stock.det, guides);
    // Prices are read before the new header and lines are stored, so the factura cannot serve as
    // its own price history.
    const ClientPrices prices = ClientPrices::read(
        stock.walk, stock.det, invoice.client, lastPriceMark(files.con, invoice.client), invoice.venta);
    if (!prices.status)
        return undone(failedAction(prices.status));
    priceAndTotal(files, prices, lines, header, result.notices);

    stock.cab.rec = header;
    if (Status s = stock.cab.add(); !s)
        return undone(failedAction(s));
    if (Status s = replaceLines(stock, header, lines); !s)
        return undone(failedAction(s));
    const DocumentRef self = DocumentRef::identityOf(header);
    for (const CabMov& guide : guides) {
        // `walk` has moved since the guides were checked, so each one is read again before its
        // reference is written.
        if (Status s = readHeader(stock.walk, guide.NROMOV); !s)
            return undone(failedAction(s));
        setReference(stock.walk.rec, self);
        if (Status s = stock.walk.put(); !s)
            return undone(failedAction(s));
        FactGuia row;
        row.DOCCOD = FacturaCode;
        row.SERIE = header.SERIE;
        // The row takes linkNumber and not NUMERO, because carryGuideLinks looks for the rows of
        // an unprinted factura under its negated movement number.
        row.NUMERO = linkNumber(header);
        row.REFCOD = GuideDocCode;
        row.REFSER = guide.SERIE;
        row.REFNUM = guide.NUMERO;
        if (Status s = addLink(files.fvg, row); !s)
            return undone(failedAction(s));
    }
    if (Status s = tx.commit(); !s)
        return undone(failedAction(s));
    result.nromov = header.NROMOV;
    return result;
}

} // namespace vlm::sales
