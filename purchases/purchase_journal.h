#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/siscont/journal_run.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vlm::purchases {

// The file the purchases journal is written to, in the installation folder.
inline constexpr const char* PurchaseJournalName = ".\\SisCont\\Compras.txt";
// The document codes the journal books: boletas, facturas and tickets. Credit and debit notes are not.
inline constexpr const char* JournalDocuments = " BV FA TK ";

// The files the purchases journal reads.
struct PurchaseJournalFiles {
    File<CabMov> cab;
    File<Contacto> con;
    File<Document> doc;
    File<Dolar> dol;
    File<TipoComp> tco;

    Status open();
};

// One purchase as the journal books it: its header as stored, annulled or not, with what the journal
// looks up for it.
struct JournalPurchase {
    CabMov header;
    double rate = 1.0; // the selling rate of the document's day, whatever its currency; 1 without one
    std::string docType; // the tax authority's code of its document type; blank without one
    StdDate dueDate = 0; // its date plus the condition's days of credit; its date without a condition
    std::optional<Contacto> supplier; // none when the contact is gone
};

// The purchases of document dates `from` to `to` in date order: headers of the purchase transaction
// whose document code is one of JournalDocuments, entered line by line or by their amounts. Headers
// without a document date are never booked. A read that fails stops the walk; its status says so and
// the purchases read so far are not to be written.
struct JournalPurchases {
    Status status;
    std::vector<JournalPurchase> purchases;
};
JournalPurchases purchasesToJournal(PurchaseJournalFiles& files, StdDate from, StdDate to);

// The three entries that book a purchase, in this order: the supplier's account credited with the
// total; the IGV account debited with the IGV, carrying the purchase register (a boleta's IGV is not
// deductible: that line books zero and registers the total); the purchases account debited with the
// base (a boleta's total). Amounts are the header's own, in its currency.
std::vector<siscont::JournalEntry> purchaseEntries(const JournalPurchase& purchase);

// The journal of the purchases of document dates `from` to `to`, one voucher a purchase. A value no
// slot can hold refuses the run (naming the purchase); a failed read leaves `status` not ok.
struct PurchaseJournalRun {
    Status status;
    siscont::JournalRun run;
};
PurchaseJournalRun purchaseJournal(PurchaseJournalFiles& files, StdDate from, StdDate to);

// Writes the journal of the range as the whole file at `path`, its folder made when missing. Empty when
// written; otherwise what went wrong, and the file holds the previous run. A name written with letters
// the file's code page lacks (as "?") is named in `note`, when given.
std::string writePurchaseJournal(
    const std::filesystem::path& path, StdDate from, StdDate to, std::string* note = nullptr);

} // namespace vlm::purchases
