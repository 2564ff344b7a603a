/*
 * Holds the numbered warnings as a table built at compile time and looks them up by id. The ids
 * run from 1 without gaps, so a lookup is a bounds check and an index rather than a search, and a
 * compile-time check keeps the order honest. The wordings stay raw here: placeholders are still in
 * the text, and where a row has a second wording both are stored with the condition that chooses
 * between them. Filling in, choosing and ending the program are left to whoever receives the row.
 */
#include "shell/support/warning_table.h"

#include <array>

namespace vlm {

namespace {

using enum WarningButton;
using enum WarningIcon;

// A single button needs the cast, because a scoped enum does not convert to the unsigned mask by
// itself; combinations get their unsigned from the | operators. The value is 1.
constexpr unsigned OkOnly = static_cast<unsigned>(Ok);
// 2 | 4 gives 6. Each button has a bit of its own, so a mask can be tested one button at a time.
constexpr unsigned YesNo = Yes | No;
// The first | joins two buttons into the unsigned 6, so the second one uses the overload that
// takes an unsigned on its left: 6 | 64 gives 70.
constexpr unsigned YesNoCancel = Yes | No | Cancel;
// 1 | 64 gives 65. The mask does not say which button is the default; each row names that
// separately, and the rows using this mask choose Cancel, the answer that does not go ahead.
constexpr unsigned OkCancel = Ok | Cancel;
// 16 | 64 gives 80.
constexpr unsigned RetryCancel = Retry | Cancel;

// The texts are English on purpose: the firm's people know them in this wording, beside the Spanish
// business messages.
constexpr std::array<WarningRow, 38> rows { {
    { 1, "Invalid File", "Error: ({E}) accessing {1}.  Press OK to end this application.", Information, OkOnly, Ok,
        WarningEnd::Always, "Invalid File!" },
    { 2, "Invalid Key", "{1} key file is invalid.  Do you want to rebuild the key?", Exclamation, YesNo, Yes,
        WarningEnd::OnNo, "Invalid Key!" },
    { 3, "Key Rebuild Error", "Error: ({E}) repairing key for {1}.  Press OK to end this application.", Information,
        OkOnly, Ok, WarningEnd::Always, "Error Rebuilding Key!" },
    { 4, "File Creation Error", "Error: ({E}) creating {1}.  Press OK to end this application.", Information, OkOnly,
        Ok, WarningEnd::Always, "File Creation Error!" },
    { 5, "File Creation Error", "Error: ({E}) opening created file:{1}.  Press OK to end this application.",
        Information, OkOnly, Ok, WarningEnd::Always, "File Creation Error!" },
    { 6, "Procedure not defined", "The Procedure {1} has not been defined.", Information, OkOnly, Ok },
    { 7, "Insert Aborted", "Unable to read keyed record.  Error: {E}.  Insert Aborted", Information, OkOnly, None },
    { 8, "Range Error", "The value of {1} must be lower than {2}.", Information, OkOnly, Ok },
    { 9, "Range Error", "The value of {1} must be higher than {2}.", Information, OkOnly, Ok },
    { 10, "Range Error", "The value of {1} must be between {2}.", Information, OkOnly, Ok },
    { 11, "Field Contents Error", "The value for {1} must be found in the {2} file.", Information, OkOnly, Ok },
    { 12, "Referential Integrity Update Error",
        "This record is referenced from the file {1}.  Linking field(s) have been restricted from change and have "
        "been reset to original values.",
        Information, OkOnly, Ok },
    { 13, "Referential Integrity Delete Error",
        "This record is referenced from the file {1}.  This record cannot be deleted while these references exist.",
        Information, OkOnly, Ok },
    { 14, "Record Insert Error", "An error was experienced during the update of record.  Error: {E}.", Information,
        OkOnly, Ok },
    { 15, "Update Operation Error", "This record was changed by another station.", Information, OkOnly, Ok,
        WarningEnd::Never, {}, WarningCondition::ConflictOrNoError, "Update Operation Error",
        "An error ({E}) was experienced when attempting to update a record from the file.  Probable Cause: {1}." },
    { 16, "Record Update Error", "An error was experienced changing this record.  Do you want to try to save again?",
        Information, YesNoCancel, Cancel },
    { 17, "Delete Operation Error",
        "An error ({E}) was experienced when attempting to delete a record from the file {1}.", Information, OkOnly,
        Ok },
    { 18, "Record Update Error", "An error was experienced deleting this record.  Do you want to try to save again?",
        Information, YesNoCancel, Cancel },
    { 19, "Invalid Request",
        "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press "
        "OK to return to the calling procedure",
        Information, OkOnly, Ok },
    { 20, "Invalid Request",
        "This procedure was called to change a record, however changes are not allowed for this procedure.  Press "
        "OK to return to the calling procedure",
        Information, OkOnly, Ok },
    { 21, "Invalid Request",
        "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press "
        "OK to return to the calling procedure",
        Information, OkOnly, Ok },
    { 22, "File Creation Not Allowed",
        "The File {1}was not found, and creation of the file is not allowed.  Press OK to end this application.",
        Information, OkOnly, Ok, WarningEnd::Always, "File Creation Error!" },
    { 23, "Update Cancelled", "Are you sure you want to cancel?", Exclamation, YesNo, No },
    { 24, "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:{1}", Information, OkOnly,
        Ok },
    { 25, "Auto Increment Error", "Attempts to automatically number this record have failed.  Error: {E}.", Information,
        RetryCancel, Cancel },
    { 26, "File Load Error", "{1} File Load Error.  Error: {E}.", Information, OkOnly, Ok },
    { 27, "Cancel Request", "Are you certain you want to stop loading {1}?", Exclamation, OkCancel, Cancel },
    { 28, "File Load Error", "{1} File Load Error.  The file you've requested contains no text.", Information, OkOnly,
        Ok },
    { 29, "End of File Error",
        "The end of the viewed file was encountered.  Do you want to start again from the beginning?", Exclamation,
        YesNo, Yes, WarningEnd::Never, {}, WarningCondition::FirstTextIsDown, "Beginning of File Error",
        "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?" },
    { 30, "File Access Error", "File ({1}) could not be opened.  Error: {E}.", Information, OkOnly, Ok },
    { 31, "Process PUT Error", "An error was experienced when making changes to the {2} file.  Error: {E}", Information,
        OkOnly, Ok, WarningEnd::Never, {}, WarningCondition::FirstTextIsPut, "Process DELETE Error",
        "An error was experienced when deleting a record from the {2} file.  Error: {E}" },
    { 32, "Confirm Delete",
        "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", Exclamation,
        OkCancel, Cancel },
    { 33, "Update Cancelled", "Do you want to save the changes to this record?", Exclamation, YesNoCancel, No },
    { 34, "Transaction Framing Error",
        "Error: ({E}) attempting to frame the {L} transaction on {2}.  {1} transaction cancelled.", Information, OkOnly,
        Ok },
    { 35, "Record Retrieval Error",
        "Error: ({E}) attempting to access a record from the {1} file.  Returning to previous window.", Information,
        OkOnly, Ok },
    { 36, "View Open Error", "Error: ({E}) attempting to open the current VIEW. Filter and Range Limits ignored.",
        Information, OkOnly, Ok },
    { 37, "Record Added", "This record has been added to the file. Do you want to add another record?", Exclamation,
        YesNo, Yes },
    { 38, "Record Was Not Updated",
        "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or "
        "Ctrl+' to recall your changes.",
        Information, OkOnly, Ok },
} };

// A warning is found by its id as an index.
static_assert([] {
    // The row at index i must carry id i + 1: index 0 holds 1 and index 37 holds 38. A skipped,
    // repeated or swapped id breaks the match and stops the build. So does a table with fewer rows
    // than its declared size, since the unfilled places at the end have id 0. To add a warning,
    // append it with the next id and raise the array's size.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id != static_cast<int>(i) + 1)
            return false;
    // The lambda is called on the spot inside static_assert, so the whole walk happens during
    // compilation and costs nothing at run time.
    return true;
}());

} // namespace

// The pointer leads into the constant table, which lives as long as the program: the caller may
// keep it and must not delete it. The same goes for the string views in the row, which refer to
// literals.
const WarningRow* findWarning(int id)
{
    // Zero, negative ids and ids past the last row, such as 39, end here. The size is cast to int
    // so that the comparison stays signed.
    if (id < 1 || id > static_cast<int>(rows.size()))
        return nullptr;
    // Id 12 reads index 11. The subtraction cannot go below zero because ids under 1 have already
    // been turned away, and the check on the table guarantees that the row found carries the id
    // asked for.
    return &rows[static_cast<std::size_t>(id - 1)];
}

} // namespace vlm
