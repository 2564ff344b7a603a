#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/rv435mm.h"
#include "dictionary/std_date.h"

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
};

// The rows of a run and the documents they come from, in date order; a read that fails is the status.
struct ProfitRows {
    Status status;
    std::vector<RV435MM> rows;
    std::vector<CabMov> documents;
};
ProfitRows profitRows(const ProfitRequest& request);

// What an export came to: empty `failure` when the file was written and its documents marked; the name
// under which a month's file that already held rows was kept; what the code page could not hold.
struct ProfitExport {
    std::string failure;
    std::string keptFile;
    std::string note;
    std::size_t rows = 0;
};

// Writes the month's file `fileName` (as the firm names it) with the rows `built`, then marks their
// documents as sent in one transaction that re-reads each header and writes only its three marks. A
// month's file that already holds rows is kept beside the new one under a name with the run's date and
// time. A value a column cannot hold, a failed write or mark, or a document another station sent
// meanwhile: nothing is marked and the month's file is as it was.
ProfitExport sendToProfit(std::string_view fileName, const ProfitRows& built, const ProfitRequest& request);

// One press of EXPORTAR: the rows of the run, sent.
ProfitExport exportToProfit(std::string_view fileName, const ProfitRequest& request);

} // namespace vlm::sales
