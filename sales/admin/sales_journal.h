#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/mdh_tc.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/siscont/journal_run.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::sales {

// What sets the three sales journal windows apart: the documents they take, the file they write and the
// origin of their vouchers. In each, a boleta or factura is booked as a sale (VENTAS) and a credit note
// as a note (NOTAS).
struct SalesJournal {
    std::string_view procedure;
    std::string_view title;
    std::string_view rights;
    std::string_view fileName; // where the journal is written, as the firm names it
    std::string_view codes; // the document codes taken, exactly (D7)
    std::string_view origin;
};

inline constexpr SalesJournal SalesAndNotesJournal { "WINSISCONT_VTASNC",
    "EXPORTAR VENTAS Y NOTAS DE CREDITO AL SISCONT", "WinSisCont_VtasNC", ".\\SisCont\\Ventas.txt", " BV FA NC ",
    "20" };
inline constexpr SalesJournal SalesOnlyJournal { "WINSISCONT_VENTAS", "EXPORTAR VENTAS AL SISCONT", "WinSisCont_Ventas",
    ".\\SisCont\\Ventas.txt", " BV FA ", "20" };
inline constexpr SalesJournal CreditNotesJournal { "WINSISCONT_NC", "EXPORTAR NOTAS DE CREDITO AL SISCONT",
    "WinSisCont_NC", ".\\SisCont\\Credito.txt", " NC ", "21" };

// The files the sales journal looks documents up in, and Dolar, where the accounting system's rates are
// copied first.
struct SalesJournalFiles {
    File<Contacto> con;
    File<Document> doc;
    File<Dolar> dol;
    File<TipoVtas> tvt;

    Status open();
};

// One document as the journal books it: its header as stored, annulled or not, with what the journal
// looks up for it.
struct JournalSale {
    CabMov header;
    double rate = 1.0; // the selling rate of the document's day, whatever its currency; 1 without one
    std::string docType; // the tax authority's code of its document type; blank without one
    StdDate dueDate = 0; // a sale's date plus its condition's days of credit; a note's own date
    std::optional<Contacto> client; // none when the contact is gone
};

// Whether the journal books a document as a sale (boletas, facturas) rather than as a credit note.
bool bookedAsSale(const CabMov& header);

// The entries of a boleta or factura: the client's account debited with the total, the IGV account
// credited with the IGV and carrying the sales register, the income account credited with the base.
// An annulled document is one IGV line of zeros, "ANULADA". Amounts are the document's own, in its
// currency, and the currency mark says which.
std::vector<siscont::JournalEntry> VENTAS(const JournalSale& sale, std::string_view origin);
// The entries of a credit note: the sale's sides turned, and a gloss naming the document it credits.
std::vector<siscont::JournalEntry> NOTAS(const JournalSale& sale, std::string_view origin);

// The documents of dates `from` to `to` that `journal` books, in date order: headers of the sales
// transaction with one of its codes, annulled too, whose number is their own (a draft waiting for its
// first print is left out, to be booked by a run after it). A failed read stops the walk; its status
// says so.
struct JournalSales {
    Status status;
    std::vector<JournalSale> sales;
};
JournalSales salesToJournal(const SalesJournal& journal, SalesJournalFiles& files, StdDate from, StdDate to);
// The same in two steps: the headers alone, each told to `progress` (stopped there, the walk answers
// stoppedByUser()) and the drafts left out counted in `unprinted`, then the records each one names, read
// afterwards.
Status journalHeaders(const SalesJournal& journal, StdDate from, StdDate to, std::vector<CabMov>& headers,
    PassProgress* progress = nullptr, std::size_t* unprinted = nullptr);
JournalSales salesToJournal(SalesJournalFiles& files, const std::vector<CabMov>& headers);

// The journal of the range, one voucher a document numbered from 1. A value no slot can hold refuses the
// run, naming the document; a failed read leaves `status` not ok.
struct SalesJournalRun {
    Status status;
    siscont::JournalRun run;
};
SalesJournalRun salesJournal(const SalesJournal& journal, SalesJournalFiles& files, StdDate from, StdDate to);

// One press of GRABAR: the accounting system's rates (`siscontRates`, the rows of its table) are copied
// into Dolar, then the journal of the range is written whole to `path`, its folder made when missing.
// Empty when done; otherwise what went wrong, for the user, and the previous journal is left as it was.
// What the file's code page lacks and was written as "?", and how many drafts were left out, are
// named in `note`, when given. The documents
// are walked under `progress` first: stopped there, neither the rates nor the journal are written.
std::string exportSalesJournal(const SalesJournal& journal, std::span<const MDH_TC> siscontRates, StdDate from,
    StdDate to, const std::filesystem::path& path, std::string* note = nullptr, PassProgress* progress = nullptr);

} // namespace vlm::sales
