/*
 * Turns the sale documents of a date range into vouchers and writes them to the journal file.
 * journalHeaders gathers the headers, salesToJournal looks up rate, document type, due date and
 * client for each, and journalOf makes a voucher through VENTAS or NOTAS and adds it to the run.
 * The lookups share the records of one SalesJournalFiles, which has to be open first and is
 * overwritten from sale to sale, so each JournalSale keeps its own values. Failures travel as
 * Status until exportSalesJournal turns them into text.
 */
#include "sales/admin/sales_journal.h"

#include "dictionary/engine/read_or_blank.h"
#include "dictionary/fixed_string.h"
#include "dictionary/pass_stopped.h"
#include "dictionary/siscont/rate_copy.h"
#include "sales/admin/own_numbers.h"
#include "sales/admin/sales_admin_rules.h"
#include "sales/admin/sales_selection.h"
#include "sales/documents/boleta_header.h"

#include <initializer_list>

namespace vlm::sales {

namespace {

// The accounts a sale is booked to: the clients' receivables, the IGV and the sales income.
constexpr const char* JournalReceivableAccount = "1211";
// Also the account of the single line an annulled document leaves.
constexpr const char* JournalTaxAccount = "40111";
constexpr const char* JournalIncomeAccount = "701";
// The gloss is kept to the 40 characters the firm's journal always gave it; the line takes 30 of them.
constexpr std::size_t JournalGlossWidth = 40;

siscont::Side otherSide(siscont::Side side)
{
    return side == siscont::Side::Debit ? siscont::Side::Credit : siscont::Side::Debit;
}

// The entries of one document: `receivableSide` is the side of the client's account, the tax and income
// lines take the other.
std::vector<siscont::JournalEntry> saleVoucher(
    const JournalSale& sale, std::string_view origin, std::string gloss, siscont::Side receivableSide)
{
    const CabMov& h = sale.header;
    siscont::JournalEntry common;
    common.origin = origin;
    common.voucherDate = h.FECHA;
    common.currency = h.MONCOD == "MN" ? "S" : "D"; // D41: the amounts stay the document's own
    common.rate = sale.rate;
    common.docType = sale.docType;
    common.docNumber = siscont::seriesNumber(h.SERIE, h.NUMERO);
    common.dueDate = sale.dueDate;
    // Without a client the party's code, name and tax number stay as the entry was built, and the
    // voucher is still made.
    if (sale.client) {
        common.partyCode = siscont::partyCode(*sale.client);
        common.partyName = sale.client->CONRAZ.str();
    }
    common.partyRuc = common.partyCode;
    common.indicator = "2";
    common.gloss = clipToWidth(gloss, JournalGlossWidth);

    // An annulled document gives one line of zero, on the credit side whatever `receivableSide`
    // says, so its number still appears in the register.
    if (h.FLGANU == "SI") {
        siscont::JournalEntry annulled = common;
        annulled.account = JournalTaxAccount;
        annulled.amount = 0;
        annulled.side = siscont::Side::Credit;
        annulled.registerMark = "V";
        annulled.registerDate = h.FECHA;
        // The zeros stand where a live document has BIOG, BIOE and IGV; the second and fourth
        // places are unset in both cases, not zero.
        annulled.registerAmounts = { 0.0, std::nullopt, 0.0, std::nullopt, 0.0 };
        annulled.gloss = "ANULADA";
        return { annulled };
    }

    // The voucher balances when TOTAL is SUBTOT plus IGV. For 118 = 100 + 18 a sale debits the
    // client 118 and credits tax 18 and income 100; a note swaps the sides.
    siscont::JournalEntry receivable = common;
    receivable.account = JournalReceivableAccount;
    receivable.amount = h.TOTAL;
    receivable.side = receivableSide;
    receivable.registerDate = h.FECHA;

    siscont::JournalEntry tax = common;
    tax.account = JournalTaxAccount;
    tax.amount = h.IGV;
    tax.side = otherSide(receivableSide);
    // Only the tax line carries the register mark and amounts, so the document counts once in the
    // register.
    tax.registerMark = "V";
    tax.registerDate = h.FECHA;
    tax.registerAmounts = { h.BIOG, std::nullopt, h.BIOE, std::nullopt, h.IGV };

    siscont::JournalEntry income = common;
    income.account = JournalIncomeAccount;
    income.amount = h.SUBTOT;
    income.side = otherSide(receivableSide);
    return { receivable, tax, income };
}

std::string clientName(const JournalSale& sale)
{
    return sale.client ? sale.client->CONRAZ.str() : std::string();
}

Status lookUpSale(SalesJournalFiles& f, JournalSale& sale)
{
    const CabMov& h = sale.header;
    const bool asSale = bookedAsSale(h);
    bool rated = false;
    bool conditioned = false;
    bool known = false;
    // The list is built before the loop starts, so all four reads run even when the first fails;
    // the first failure in this order is the one returned. The flags tell a row found from one
    // left blank.
    for (Status s : { readOrBlank(
                          f.dol, "KeyFecha", [&](Dolar& r) { r.FECHA = h.FECHA; }, &rated),
             readOrBlank(f.doc, "Docume01", [&](Document& r) { r.DOCCOD = h.DOCCOD; }),
             // A note falls due on its own day: no condition is read for it.
             asSale ? readOrBlank(
                 f.tvt, "KeyCodVta", [&](TipoVtas& r) { r.CODVTA = h.CODVTA; }, &conditioned)
                    : Status::ok(),
             readOrBlank(
                 f.con, "Contac01", [&](Contacto& r) { r.CONCOD = contactOf(h); }, &known) })
        if (!s)
            return s;
    // A day without a rate is booked at 1.0.
    sale.rate = rated ? f.dol.rec.VENTA : 1.0;
    sale.docType = f.doc.rec.CODSUN.str();
    // A note, or a sale whose condition is not found, falls due on the document's own day.
    sale.dueDate = conditioned ? dueDate(f.tvt.rec, h.FECHA) : h.FECHA;
    // Copied, because the next sale reads into the same record.
    if (known)
        sale.client = f.con.rec;
    return Status::ok();
}

// How a refusal names a document: its type, series and number, and its movement number.
std::string journalDocumentName(const CabMov& header)
{
    return "EL DOCUMENTO " + header.DOCCOD.str() + " " + siscont::seriesNumber(header.SERIE, header.NUMERO)
        + " (MOVIMIENTO " + std::to_string(header.NROMOV) + ")";
}

} // namespace

Status SalesJournalFiles::open()
{
    // Stops at the first file that does not open, without trying the rest.
    for (FileHandle* f : std::initializer_list<FileHandle*> { &con, &doc, &dol, &tvt })
        if (Status s = f->open(); !s)
            return s;
    return Status::ok();
}

bool bookedAsSale(const CabMov& header)
{
    // journalOf books whatever fails this test as a credit note, so a new sale type added to a
    // journal's codes needs adding here too.
    return header.DOCCOD == "BV" || header.DOCCOD == "FA";
}

std::vector<siscont::JournalEntry> VENTAS(const JournalSale& sale, std::string_view origin)
{
    return saleVoucher(sale, origin, clientName(sale), siscont::Side::Debit);
}

std::vector<siscont::JournalEntry> NOTAS(const JournalSale& sale, std::string_view origin)
{
    const CabMov& h = sale.header;
    // The reference comes ahead of the name, so when saleVoucher clips the gloss to 40 characters
    // it is the end of the name that goes.
    const std::string credited
        = h.REFCOD.padded() + " " + siscont::seriesNumber(h.REFSER, h.REFNUM) + " " + clientName(sale);
    return saleVoucher(sale, origin, credited, siscont::Side::Credit);
}

Status journalHeaders(const SalesJournal& journal, StdDate from, StdDate to, std::vector<CabMov>& headers,
    PassProgress* progress, std::size_t* unprinted)
{
    File<NroLegal> taken;
    return walkSaleHeaders(bookedSales(from, to, std::string(journal.codes), progress), [&](const CabMov& header) {
        Status read;
        // Three outcomes: a header to book is kept as its paper carries it, a good read without
        // one is only counted, and a failed read hands its status back to the walk.
        if (const std::optional<CabMov> paper = asItsPaperCarries(taken, header, read))
            headers.push_back(*paper);
        else if (read && unprinted)
            ++*unprinted;
        return read;
    });
}

JournalSales salesToJournal(SalesJournalFiles& files, const std::vector<CabMov>& headers)
{
    JournalSales out;
    for (const CabMov& header : headers) {
        JournalSale sale;
        sale.header = header;
        // Sales looked up before the failure stay in the list, but journalOf does not use them
        // once the status is bad.
        if (out.status = lookUpSale(files, sale); !out.status)
            return out;
        out.sales.push_back(std::move(sale));
    }
    return out;
}

JournalSales salesToJournal(const SalesJournal& journal, SalesJournalFiles& files, StdDate from, StdDate to)
{
    std::vector<CabMov> headers;
    if (Status walked = journalHeaders(journal, from, to, headers); !walked)
        return { walked, {} };
    return salesToJournal(files, headers);
}

namespace {

SalesJournalRun journalOf(const SalesJournal& journal, const JournalSales& read)
{
    SalesJournalRun out;
    out.status = read.status;
    if (!read.status)
        return out;
    for (const JournalSale& sale : read.sales) {
        const auto entries = bookedAsSale(sale.header) ? VENTAS(sale, journal.origin) : NOTAS(sale, journal.origin);
        // A voucher the run refuses ends the loop while `status` stays good, since that speaks
        // only for the reads. The name is passed along to identify the document.
        if (!out.run.addVoucher(entries, journalDocumentName(sale.header)))
            break;
    }
    return out;
}

} // namespace

SalesJournalRun salesJournal(const SalesJournal& journal, SalesJournalFiles& files, StdDate from, StdDate to)
{
    return journalOf(journal, salesToJournal(journal, files, from, to));
}

std::string exportSalesJournal(const SalesJournal& journal, std::span<const MDH_TC> siscontRates, StdDate from,
    StdDate to, const std::filesystem::path& path, std::string* note, PassProgress* progress)
{
    SalesJournalFiles files;
    // All four files are needed from here on: the rate copy writes through files.dol and the
    // lookups read every one.
    if (Status opened = files.open(); !opened)
        return opened.message;
    // The documents are walked before the rates are copied: a walk stopped midway leaves the rates too.
    std::vector<CabMov> headers;
    std::size_t unprinted = 0;
    // A walk stopped midway gives its own message bare, as it is not a reading error.
    if (Status walked = journalHeaders(journal, from, to, headers, progress, &unprinted); !walked)
        return wasStopped(walked) ? walked.message : "NO SE PUDO LEER LAS VENTAS: " + walked.message;
    // This has to come before salesToJournal, which takes each sale's rate from the same
    // files.dol; the other way round the sales would be booked without the rates just copied.
    const siscont::RateCopy copy = siscont::copyRates(siscontRates, files.dol);
    if (!copy.status)
        return "NO SE COPIARON LOS TIPOS DE CAMBIO DEL SISCONT: " + copy.status.message;
    const SalesJournalRun journalRun = journalOf(journal, salesToJournal(files, headers));
    if (!journalRun.status)
        return "NO SE PUDO LEER LAS VENTAS: " + journalRun.status.message;
    const DbfStatus written = siscont::writeJournal(path, journalRun.run);
    if (!written)
        return written.message();
    // Filled only once the journal is written, joining the count of documents left out with the
    // writer's own note.
    if (note)
        *note = withUnprintedLeftOut(unprinted, written.note());
    // An empty text means success; every other return is a message to show.
    return {};
}

} // namespace vlm::sales
