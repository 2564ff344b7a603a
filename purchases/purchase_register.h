#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/regcom.h"
#include "dictionary/records/repregcv.h"
#include "dictionary/work_file_run.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm::purchases {

// The purchase register and the purchase exports read the same documents, turn them into soles by the
// same rule and differ only in which date they walk and how they fill the table.

// The document types a register lists.
inline constexpr const char* RegisterDocuments = " FA NC ND TK BV ";
// The name an annulled document carries in every register and export.
inline constexpr const char* AnnulledName = "ANULADO";
// The name of the closing row of the exports.
inline constexpr const char* TotalsRowName = "TOTAL S/.";
// The spreadsheet table of the register and the exports.
inline constexpr const char* RegisterTableName = ".\\EXCEL\\RegCom.dbf";
inline constexpr const char* RegisterExported = "     SE HA CREADO EL ARCHIVO EN .\\EXCEL\\REGCOM.DBF ||";
inline constexpr const char* RegisterStopped = "PROCESO DETENIDO: NO SE CREO EL ARCHIVO";

// Which date the documents are walked and chosen by: the supplier's document date (documents without
// one are never listed) or the date the purchase was entered.
enum class RegisterDate { Document, Entry };

// A document's amounts in soles.
struct RegisterAmounts {
    Real BIOG = 0;
    Real BIOE = 0;
    Real IGV = 0;
    Real BV = 0;
    Real TOTAL = 0;
};

// The amounts of one purchase document in soles. A boleta shows its total in BV; a dollar document has
// each product with the rate rounded to the cent on its own, its IGV worked out again from the IGV
// percent (not the stored IGV) and its total the sum of the three rounded figures; a credit note lowers
// the bases, IGV and total (not BV).
RegisterAmounts registerAmounts(const CabMov& header);

// One document of the register with its supplier as the contact file holds it (blank when missing).
struct RegisterRow {
    CabMov header;
    String<11> ruc;
    String<80> name;
    RegisterAmounts amounts;

    bool annulled() const { return header.FLGANU == "SI"; }
};

struct RegisterRows {
    std::vector<RegisterRow> rows;
    std::string error; // a read that failed: nothing is to be written
};

// The purchase documents (transaction `Gd_CFG_Compra`, type one of RegisterDocuments, annulled ones
// too) whose chosen date lies from `from` to `to`, both included, in that date's order. Each document
// read is told to `progress`; stopped there, the rows hold the documents read before.
RegisterRows purchaseRegisterRows(RegisterDate by, StdDate from, StdDate to, PassProgress* progress = nullptr);

// How a caller puts the rows in the spreadsheet table.
struct RegisterTableOptions {
    RegisterDate by;
    // The exports keep an annulled document's tax number; the register leaves it out.
    bool rucOfAnnulled;
    // The exports close with a row summing the documents not annulled.
    bool totalsRow;
};
// The register's "DOS" mode, for the outside print program.
inline constexpr RegisterTableOptions RegisterForPrintProgram { RegisterDate::Document, false, false };
inline constexpr RegisterTableOptions ExportByDocumentDate { RegisterDate::Document, true, true };
inline constexpr RegisterTableOptions ExportByEntryDate { RegisterDate::Entry, true, true };

std::vector<REGCOM> registerTable(const std::vector<RegisterRow>& rows, const RegisterTableOptions& options);

// Walks, fills and replaces the whole table in one step (its folder made when missing), so a table never
// holds the rows of two runs. Empty when written; otherwise what went wrong, and the table holds what it
// held before. Characters the code page lacks are named in `note`, when given. Stopped through
// `progress`, it writes nothing.
std::string writeRegisterTable(const RegisterTableOptions& options, StdDate from, StdDate to,
    const std::filesystem::path& table, std::string* note = nullptr, PassProgress* progress = nullptr);

// A row of the register's work file, which its report prints.
RepRegCV registerWorkRow(const RegisterRow& row);

// Fills the register's work file with the documents of the range by document date, for one run of its
// report; the run keeps the file until the report has ended. Refused, writing nothing, while another
// window uses the file; stopped through `progress`, it writes nothing either.
Status fillRegisterWorkFile(
    WorkFileRun& run, File<RepRegCV>& work, StdDate from, StdDate to, PassProgress* progress = nullptr);

} // namespace vlm::purchases
