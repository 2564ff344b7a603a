#pragma once

#include "accounts/account_lines.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/repcxc01.h"
#include "dictionary/work_file_run.h"

#include <optional>
#include <string>
#include <string_view>

namespace vlm::accounts {

// A collection-day line of the account report work file carries this in RC2:DETALLE: it is a note
// under the client's name, never an account, whatever its due date says.
inline constexpr std::string_view CollectionDayMark = "COBRANZA";
bool isCollectionDay(const RepCxC01& row);

enum class DateWalk {
    DueDate, // accounts due in the range
    IssueDate, // accounts issued in the range, whatever their due date
};

// What one IMPRIMIR of an account report window asks for. Zero or blank filters take everything.
struct AccountSelection {
    std::string kind { PayableKind };
    Long contact = 0;
    std::string document;
    std::string currency;
    Real minimumBalance = 0; // compared to the cent: an account owing exactly this much is listed
    Long from = 0;
    Long to = 0;
    DateWalk walk = DateWalk::DueDate;
    Long salesman = 0; // receivables only: the salesman of the account's sale
    // The collector's windows: economic group and weekday filters, the run's list of clients in the
    // Kardex work file and each client's collection-day lines (receivables only).
    bool collection = false;
    Long group = 0;
    std::string weekday; // "LUNES" ... "DOMINGO"; blank every day
    Long today = 0; // the day "DIAS" counts from
};

// One run of the account reports: the selected accounts (and, for the collector, the clients with their
// collection days) written into the station's work files, which stay taken until the run is
// destroyed, after its reports have read them.
class AccountReportRun {
public:
    // Empties the work files and writes the selection. Refused with AccessDenied when another report
    // holds a work file (fileInUse() names it): nothing is written then and the previous rows stay.
    Status fill(const AccountSelection& selection);
    const std::string& fileInUse() const { return fileInUse_; }
    int accountsWritten() const { return accounts_; }
    int clientsWritten() const { return clients_; }

private:
    File<RepCxC01> rep_;
    File<Kardex> kar_;
    // The collector's runs take the client list too; the others leave it to whoever else uses it.
    std::optional<WorkFileRun> run_;
    std::string fileInUse_;
    int accounts_ = 0;
    int clients_ = 0;
};

} // namespace vlm::accounts
