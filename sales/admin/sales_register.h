#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/status.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/regvta.h"
#include "dictionary/records/repregcv.h"
#include "dictionary/std_date.h"
#include "dictionary/work_file_run.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vlm::sales {

// The document codes the sales register lists (D7).
inline constexpr const char* RegisterCodes = " BV FA NC ND ";

// A document's amounts in soles as the register states them. A dollar document's bases are converted
// at its own selling rate and its IGV worked out again from its taxed base and rate, each to the cent,
// and its total is the sum of those three; a credit note's four are negative.
struct RegisterAmounts {
    double biog = 0;
    double bioe = 0;
    double igv = 0;
    double total = 0;
};
RegisterAmounts registerAmounts(const CabMov& header);

// One document of the register: its header as stored, the client's tax number and name (blank when the
// client is gone), its amounts in soles (zero when annulled) and the retention withheld on it: the
// amortizations of its "RE" lines dated in the range, in its account's currency, as the ledger keeps them.
struct RegisterRow {
    CabMov header;
    bool annulled = false;
    std::string ruc;
    std::string name;
    RegisterAmounts amounts;
    double retention = 0;
};

// The sales register of dates `from` to `to`: headers of the sales transaction with one of the
// register's codes, annulled too, in date order, each handed to `take`. A draft waiting for its first
// print is no issued document: it is left out and counted in `unprinted`, when given. A read that fails,
// or a refusal of `take`, stops the walk and is answered, as a stop asked through `progress` is
// (stoppedByUser()).
Status walkSalesRegister(StdDate from, StdDate to, const std::function<Status(const RegisterRow& row)>& take,
    PassProgress* progress = nullptr, std::size_t* unprinted = nullptr);

// The register's row of a document for the spreadsheet table: an annulled one named "ANULADO" with no
// tax number and zero amounts.
REGVTA registerTableRow(const RegisterRow& row);

// What a caller puts in the spreadsheet table besides a row per document.
struct RegisterTableOptions {
    // A row per line after its document: the article's name and the line's total as stored.
    bool lines = false;
    // A closing "TOTAL S/." row with the sums of the documents not annulled.
    bool totalsRow = false;
};
// The table the outside print program prints the register from: the documents alone.
inline constexpr RegisterTableOptions RegisterForPrintProgram { false, false };
inline constexpr RegisterTableOptions ExportByDocument { false, true };
inline constexpr RegisterTableOptions ExportWithLines { true, true };

// Writes the register of the range as the spreadsheet table at `path` (its folder made when missing),
// in one step, with what `options` ask. Empty when written; else why not, and the previous table
// stays. A value a column cannot hold names the document and the column (D40). What the code page
// could not hold, and how many drafts were left out, are noted in `note`. Stopped through `progress`, it writes
// nothing.
std::string exportSalesRegister(const std::filesystem::path& path, StdDate from, StdDate to,
    const RegisterTableOptions& options, std::string* note = nullptr, PassProgress* progress = nullptr);

// A work-file row naming a document: its date, type, series and number, and its client's code.
RepRegCV documentWorkRow(const CabMov& header);

// The register's row of a document for its printed report: the series and number as numbers, an
// annulled one with its client's code (its report prints the tax number), "ANULADO" as its name and
// its mark, and zero amounts.
RepRegCV registerWorkRow(const RegisterRow& row);

// Fills the register's work file with the documents of the range for one run of its report; the run
// keeps the file until the report has ended. Refused, writing nothing, while another window uses it or
// when stopped through `progress`.
Status fillSalesRegisterWorkFile(
    WorkFileRun& run, File<RepRegCV>& work, StdDate from, StdDate to, PassProgress* progress = nullptr);

} // namespace vlm::sales
