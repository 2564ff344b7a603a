#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/rv435mm.h"
#include "dictionary/std_date.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::sales {

// The document codes PROFIT takes: boletas and facturas (D7).
inline constexpr const char* ProfitCodes = " BV FA ";

// The month's file as the firm names it: .\PROFIT\RV435, the month of `day` in two digits and ".DBF".
// The month is the one of the day the export window opened, whatever range it exports.
std::string profitFileName(StdDate day);

// The articles' names of a document's lines as PROFIT's description holds them: each name after a
// blank, the whole cut to the column's 35 characters.
std::string profitDescription(const std::vector<std::string>& articleNames);

// The row of one document numbered `registro`, at the selling rate `rate` of its day. A document in
// soles gives its own amounts as soles and each divided by the rate as dollars; a document in another
// currency gives its amounts as dollars and each times the rate as soles; both to the cent (a rate of 0
// gives 0, D5). An annulled document keeps its identity, rate and currency, with zero amounts.
RV435MM profitRow(
    const CabMov& header, double rate, const Contacto& client, std::string_view description, Long registro);

// The column of `row` its declared width cannot hold, or empty when every value fits (D40).
std::string profitColumnThatDoesNotFit(const RV435MM& row);

// The steps of one run, in their order. A run killed at any of them leaves the next run to finish or
// undo what it began, so that PROFIT holds every document once.
enum class ProfitStep {
    RunHeld, // no other run can start on the installation
    LeftoversMended, // what a killed run left in the PROFIT folder is in place or gone
    Scanned, // the rows are built; nothing is written yet
    HeadersMarked, // inside the transaction: the documents that still stand are marked, the run written down
    FileWritten, // the new file is complete under its pending name; the marks are not committed
    Committed, // the marks are committed; the new file is still under its pending name
    PreviousKept, // the month's file that held rows is under its dated name; the new one is not in place
    InPlace, // the new file is the month's file; the store still counts the run as stopped
};

// One run of the export: the documents dated `from` to `to` not sent before, numbered from
// `firstRegister`, marked as sent on `day` at `time`.
struct ProfitRequest {
    StdDate from = 0;
    StdDate to = 0;
    Long firstRegister = 0;
    StdDate day = 0;
    StdTime time = 0;
    // Told of each document read; stopped there, the run writes and marks nothing. Not owned.
    PassProgress* progress = nullptr;
    // Told as the run reaches each step (a test stops or kills a run there); may be empty.
    std::function<void(ProfitStep)> reached = nullptr;

    void reach(ProfitStep step) const
    {
        if (reached)
            reached(step);
    }
};

// The rows of a run and the documents they come from, in date order; a read that fails is the status.
// Drafts waiting for their first print are left out, unmarked, and counted.
struct ProfitRows {
    Status status;
    std::vector<RV435MM> rows;
    std::vector<CabMov> documents;
    std::size_t unprinted = 0;
};
ProfitRows profitRows(const ProfitRequest& request);

// What an export came to: empty `failure` when the file was written and its documents marked; the name
// under which a month's file that already held rows was kept; what the code page could not hold; each
// document left out because another station changed or deleted it while the run read, in a sentence.
struct ProfitExport {
    std::string failure;
    std::string keptFile;
    std::string note;
    std::vector<std::string> leftOut = {};
    std::size_t rows = 0;
    std::size_t unprinted = 0; // drafts left out until their first print
};

// The text a second run is refused with while another run goes on.
extern const char* const ProfitRunInUse;

// One press of EXPORTAR, the only run on the installation while it lasts: what a killed run left is put
// right, the documents are read, each read again inside the transaction that marks it and left out
// (unmarked, named) when another station changed it since, the month's file is written complete under
// a pending name, the marks committed, and the file put in place. A month's file that already held
// rows is kept beside the new one under a name with the run's date and time. A value a column cannot
// hold, or a failed write or mark: nothing is marked and the month's file is as it was.
ProfitExport exportToProfit(std::string_view fileName, const ProfitRequest& request);

} // namespace vlm::sales
