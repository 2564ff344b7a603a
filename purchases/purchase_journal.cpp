/*
 * Turns the purchase headers of a date range into three-line accounting vouchers and writes them
 * as one journal text. Control runs from writePurchaseJournal, which opens the files, through
 * purchasesToJournal, which walks the headers and attaches what is looked up for each, to
 * purchaseEntries, which splits a purchase into one credit and two debits. The file buffers are
 * shared by the whole walk, so each purchase copies what it needs before the next header is read.
 * Writing starts only after the walk and every voucher have succeeded.
 */
#include "purchases/purchase_journal.h"

#include "dictionary/code_list.h"
#include "dictionary/engine/read_or_blank.h"
#include "dictionary/globals.h"
#include "purchases/catalogue.h"
#include "purchases/purchase_types.h"

#include <initializer_list>

namespace vlm::purchases {

namespace {

// The origin of the purchases journal in the accounting system, and the accounts a purchase is booked to.
constexpr const char* Origin = "22";
constexpr const char* SupplierAccount = "4211";
constexpr const char* TaxAccount = "40111";
constexpr const char* PurchasesAccount = "601";

bool booked(const CabMov& header)
{
    return header.TRACOD == Gd_CFG_Compra && codeInList(header.DOCCOD, JournalDocuments);
}

// Completes a purchase whose header is already set. A record that is merely absent is no failure:
// the flags left false choose the defaults below, and only a read that goes wrong is returned.
Status lookUp(PurchaseJournalFiles& f, JournalPurchase& purchase)
{
    const CabMov& h = purchase.header;
    const auto ofDay = [&](Dolar& r) { r.FECHA = h.FCHDOC; };
    const auto ofType = [&](Document& r) { r.DOCCOD = h.DOCCOD; };
    const auto ofCondition = [&](TipoComp& r) { r.CODCOM = h.CODCOM; };
    const auto ofSupplier = [&](Contacto& r) { r.CONCOD = supplierCode(h); };
    bool rated = false;
    bool conditioned = false;
    bool known = false;
    // The braces run all four reads, in this order, before the loop looks at a status, so a
    // failure does not prevent the later reads; the first failure in the list is the one returned.
    for (Status s : { readOrBlank(f.dol, "KeyFecha", ofDay, &rated), readOrBlank(f.doc, "Docume01", ofType),
             readOrBlank(f.tco, "KeyCodCom", ofCondition, &conditioned),
             readOrBlank(f.con, "Contac01", ofSupplier, &known) })
        if (!s)
            return s;
    purchase.rate = rated ? f.dol.rec.VENTA : 1.0;
    purchase.docType = f.doc.rec.CODSUN.str();
    purchase.dueDate = conditioned ? purchaseDueDate(f.tco.rec, h.FCHDOC) : h.FCHDOC;
    // Left empty rather than filled with a blank contact, so that purchaseEntries can tell a
    // missing supplier and skip the party fields.
    if (known)
        purchase.supplier = f.con.rec;
    return Status::ok();
}

// How a refusal names a purchase: its document and movement number.
std::string journalDocumentName(const CabMov& header)
{
    return "COMPRA " + header.DOCCOD.str() + " " + siscont::seriesNumber(header.SERIE, header.NUMERO) + " (MOVIMIENTO "
        + std::to_string(header.NROMOV) + ")";
}

} // namespace

Status PurchaseJournalFiles::open()
{
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &con, &doc, &dol, &tco })
        if (Status s = f->open(); !s)
            return s;
    return Status::ok();
}

JournalPurchases purchasesToJournal(PurchaseJournalFiles& files, StdDate from, StdDate to)
{
    JournalPurchases out;
    files.cab.clear();
    files.cab.rec.FCHDOC = from;
    files.cab.setAtPrefix("KeyFchDoc", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = files.cab.next();
        // Tested ahead of the general failure so that running out of headers ends the walk with an
        // ok status.
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read) {
            out.status = read;
            return out;
        }
        // Ending here relies on the key's date order. The test precedes the booked() filter so
        // that a header of any transaction past the range stops the walk; `to` itself is included.
        if (files.cab.rec.FCHDOC > to)
            break;
        if (!booked(files.cab.rec))
            continue;
        JournalPurchase purchase;
        purchase.header = files.cab.rec;
        if (Status s = lookUp(files, purchase); !s) {
            out.status = s;
            return out;
        }
        out.purchases.push_back(std::move(purchase));
    }
    return out;
}

// For a factura with SUBTOT 100, IGV 18 and TOTAL 118, the supplier is credited 118 against debits
// of 18 and 100. For a boleta of 118 the debits are 0 and 118, so the voucher balances there too.
std::vector<siscont::JournalEntry> purchaseEntries(const JournalPurchase& purchase)
{
    const CabMov& h = purchase.header;
    const bool boleta = h.DOCCOD == "BV";
    siscont::JournalEntry common;
    common.origin = Origin;
    common.voucherDate = h.FCHDOC;
    // Every currency code other than MN is booked as D.
    common.currency = h.MONCOD == "MN" ? "S" : "D";
    common.rate = purchase.rate;
    common.docType = purchase.docType;
    common.docNumber = siscont::seriesNumber(h.SERIE, h.NUMERO);
    common.dueDate = purchase.dueDate;
    if (purchase.supplier) {
        common.partyCode = siscont::partyCode(*purchase.supplier);
        common.partyName = purchase.supplier->CONRAZ.str();
    }
    // Taken after the supplier block, so code, tax number, name and gloss all stay blank together
    // when there is no supplier. The three entries are copies of `common`, which must therefore be
    // complete before the first of them is made.
    common.partyRuc = common.partyCode;
    common.indicator = "1";
    common.gloss = common.partyName;

    siscont::JournalEntry supplier = common;
    supplier.account = SupplierAccount;
    supplier.amount = h.TOTAL;
    supplier.side = siscont::Side::Credit;
    supplier.registerDate = h.FCHDOC;

    siscont::JournalEntry tax = common;
    tax.account = TaxAccount;
    tax.side = siscont::Side::Debit;
    tax.registerMark = "C";
    tax.registerDate = h.FCHDOC;
    if (boleta) {
        tax.amount = 0;
        // Position decides the register column: a boleta fills only the second, other documents
        // the first, third and fifth. The rest stay without a value, which is not the same as
        // zero.
        tax.registerAmounts = { std::nullopt, h.TOTAL, std::nullopt, std::nullopt, std::nullopt };
    } else {
        tax.amount = h.IGV;
        tax.registerAmounts = { h.BIOG, std::nullopt, h.BIOE, std::nullopt, h.IGV };
    }

    siscont::JournalEntry purchases = common;
    purchases.account = PurchasesAccount;
    purchases.amount = boleta ? h.TOTAL : h.SUBTOT;
    purchases.side = siscont::Side::Debit;
    return { supplier, tax, purchases };
}

PurchaseJournalRun purchaseJournal(PurchaseJournalFiles& files, StdDate from, StdDate to)
{
    PurchaseJournalRun out;
    const JournalPurchases read = purchasesToJournal(files, from, to);
    out.status = read.status;
    if (!read.status)
        return out;
    // A refused voucher ends the loop but leaves `status` ok; the refusal stays in `run`, so
    // callers have to check both.
    for (const JournalPurchase& purchase : read.purchases)
        if (!out.run.addVoucher(purchaseEntries(purchase), journalDocumentName(purchase.header)))
            break;
    return out;
}

std::string writePurchaseJournal(const std::filesystem::path& path, StdDate from, StdDate to, std::string* note)
{
    PurchaseJournalFiles files;
    if (Status opened = files.open(); !opened)
        return opened.message;
    const PurchaseJournalRun journal = purchaseJournal(files, from, to);
    if (!journal.status)
        return journal.status.message;
    if (journal.run.refused())
        return journal.run.refusal();
    const DbfStatus written = siscont::writeJournal(path, journal.run);
    if (!written)
        return written.message();
    if (note)
        *note = written.note();
    return {};
}

} // namespace vlm::purchases
