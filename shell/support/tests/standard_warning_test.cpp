/*
 * Checks what STANDARDWARNING shows, which button it answers with and when it ends the program.
 * The recorders in the fixture stand in for the clerk and for the program's end, so a fatal
 * warning leaves a text in a list and the test goes on. A table holds the expected wording of ids
 * 1 to 38, and further tests cover wordings that vary, unknown ids, and errors set aside with
 * RISAVEERROR. A saved error is used by the next warning in place of the one passed to it, so the
 * order of calls matters in those tests.
 */
#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "shell/support/standard_warning.h"
#include "shell/support/tests/support_test_kit.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using enum WarningButton;
using enum WarningIcon;

// The buttons of a warning are kept as an unsigned mask; a lone button has to be cast to it.
constexpr unsigned OkOnly = static_cast<unsigned>(Ok);

struct WarningCase {
    int id;
    std::string caption;
    std::string text;
    WarningIcon icon;
    unsigned buttons;
    // None means that no button is marked as the default, as in warning 7; the recorder then
    // answers Ok.
    WarningButton defaultButton;
    std::string endText; // empty: answering with the default leaves the program running
};

// Every warning raised with the file "CabMov" (trailing blanks are not part of a name), the second
// text "Linea" and a failure to find the file, then answered with its default button.
std::vector<WarningCase> everyWarning()
{
    // Written without trailing blanks, though the error the fixture passes has two at its end, so
    // a match also proves that the error text is trimmed.
    const std::string E = "No existe el archivo CabMov";
    // Closes the texts of warnings 1, 3, 4, 5 and 22, the same five that have an end text.
    const std::string toEnd = ".  Press OK to end this application.";
    // Some rows depend on the first text being CabMov. Since it is not "Down", warning 29 speaks
    // of the beginning of the file; since it is not "Put", warning 31 takes its DELETE wording;
    // since it is not empty, warning 15 gives it as the probable cause. Warning 34 shows the name
    // twice, first in lower case and then as given.
    return {
        { 1, "Invalid File", "Error: (" + E + ") accessing CabMov" + toEnd, Information, OkOnly, Ok, "Invalid File!" },
        { 2, "Invalid Key", "CabMov key file is invalid.  Do you want to rebuild the key?", Exclamation, Yes | No, Yes,
            "" },
        { 3, "Key Rebuild Error", "Error: (" + E + ") repairing key for CabMov" + toEnd, Information, OkOnly, Ok,
            "Error Rebuilding Key!" },
        { 4, "File Creation Error", "Error: (" + E + ") creating CabMov" + toEnd, Information, OkOnly, Ok,
            "File Creation Error!" },
        { 5, "File Creation Error", "Error: (" + E + ") opening created file:CabMov" + toEnd, Information, OkOnly, Ok,
            "File Creation Error!" },
        { 6, "Procedure not defined", "The Procedure CabMov has not been defined.", Information, OkOnly, Ok, "" },
        { 7, "Insert Aborted", "Unable to read keyed record.  Error: " + E + ".  Insert Aborted", Information, OkOnly,
            None, "" },
        { 8, "Range Error", "The value of CabMov must be lower than Linea.", Information, OkOnly, Ok, "" },
        { 9, "Range Error", "The value of CabMov must be higher than Linea.", Information, OkOnly, Ok, "" },
        { 10, "Range Error", "The value of CabMov must be between Linea.", Information, OkOnly, Ok, "" },
        { 11, "Field Contents Error", "The value for CabMov must be found in the Linea file.", Information, OkOnly, Ok,
            "" },
        { 12, "Referential Integrity Update Error",
            "This record is referenced from the file CabMov.  Linking field(s) have been restricted from change and "
            "have been reset to original values.",
            Information, OkOnly, Ok, "" },
        { 13, "Referential Integrity Delete Error",
            "This record is referenced from the file CabMov.  This record cannot be deleted while these references "
            "exist.",
            Information, OkOnly, Ok, "" },
        { 14, "Record Insert Error", "An error was experienced during the update of record.  Error: " + E + ".",
            Information, OkOnly, Ok, "" },
        { 15, "Update Operation Error",
            "An error (" + E
                + ") was experienced when attempting to update a record from the file.  Probable "
                  "Cause: CabMov.",
            Information, OkOnly, Ok, "" },
        { 16, "Record Update Error",
            "An error was experienced changing this record.  Do you want to try to save again?", Information,
            Yes | No | Cancel, Cancel, "" },
        { 17, "Delete Operation Error",
            "An error (" + E + ") was experienced when attempting to delete a record from the file CabMov.",
            Information, OkOnly, Ok, "" },
        { 18, "Record Update Error",
            "An error was experienced deleting this record.  Do you want to try to save again?", Information,
            Yes | No | Cancel, Cancel, "" },
        { 19, "Invalid Request",
            "This procedure was called to insert a record, however inserts are not allowed for this procedure.  "
            "Press OK to return to the calling procedure",
            Information, OkOnly, Ok, "" },
        { 20, "Invalid Request",
            "This procedure was called to change a record, however changes are not allowed for this procedure.  "
            "Press OK to return to the calling procedure",
            Information, OkOnly, Ok, "" },
        { 21, "Invalid Request",
            "This procedure was called to delete a record, however deletions are not allowed for this procedure.  "
            "Press OK to return to the calling procedure",
            Information, OkOnly, Ok, "" },
        { 22, "File Creation Not Allowed",
            "The File CabMovwas not found, and creation of the file is not allowed" + toEnd, Information, OkOnly, Ok,
            "File Creation Error!" },
        { 23, "Update Cancelled", "Are you sure you want to cancel?", Exclamation, Yes | No, No, "" },
        { 24, "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:CabMov", Information,
            OkOnly, Ok, "" },
        { 25, "Auto Increment Error", "Attempts to automatically number this record have failed.  Error: " + E + ".",
            Information, Retry | Cancel, Cancel, "" },
        { 26, "File Load Error", "CabMov File Load Error.  Error: " + E + ".", Information, OkOnly, Ok, "" },
        { 27, "Cancel Request", "Are you certain you want to stop loading CabMov?", Exclamation, Ok | Cancel, Cancel,
            "" },
        { 28, "File Load Error", "CabMov File Load Error.  The file you've requested contains no text.", Information,
            OkOnly, Ok, "" },
        { 29, "Beginning of File Error",
            "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?",
            Exclamation, Yes | No, Yes, "" },
        { 30, "File Access Error", "File (CabMov) could not be opened.  Error: " + E + ".", Information, OkOnly, Ok,
            "" },
        { 31, "Process DELETE Error",
            "An error was experienced when deleting a record from the Linea file.  Error: " + E, Information, OkOnly,
            Ok, "" },
        { 32, "Confirm Delete",
            "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.",
            Exclamation, Ok | Cancel, Cancel, "" },
        { 33, "Update Cancelled", "Do you want to save the changes to this record?", Exclamation, Yes | No | Cancel, No,
            "" },
        { 34, "Transaction Framing Error",
            "Error: (" + E + ") attempting to frame the cabmov transaction on Linea.  CabMov transaction cancelled.",
            Information, OkOnly, Ok, "" },
        { 35, "Record Retrieval Error",
            "Error: (" + E + ") attempting to access a record from the CabMov file.  Returning to previous window.",
            Information, OkOnly, Ok, "" },
        { 36, "View Open Error",
            "Error: (" + E + ") attempting to open the current VIEW. Filter and Range Limits ignored.", Information,
            OkOnly, Ok, "" },
        { 37, "Record Added", "This record has been added to the file. Do you want to add another record?", Exclamation,
            Yes | No, Yes, "" },
        { 38, "Record Was Not Updated",
            "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button "
            "or Ctrl+' to recall your changes.",
            Information, OkOnly, Ok, "" },
    };
}

class StandardWarnings : public ::testing::Test {
protected:
    WarningRecorder warnings;
    EndRecorder end;
    // The two trailing blanks are deliberate input: the expected texts do not have them.
    const Status missing = Status::error(ErrorCode::FileMissing, "No existe el archivo CabMov  ");
};

TEST_F(StandardWarnings, EachWarningShowsItsWordingButtonsAndDefaultAndEndsTheProgramOnlyWhenFatal)
{
    for (const WarningCase& c : everyWarning()) {
        SCOPED_TRACE("warning " + std::to_string(c.id));
        // The recorders gather entries across the loop, so both are emptied for each id; otherwise
        // the count of one below would fail from the second warning on.
        warnings.shown.clear();
        end.ends.clear();

        const WarningButton pressed = STANDARDWARNING(c.id, "CabMov   ", "Linea", missing);

        // Must be an ASSERT: front() on an empty list is undefined, and this leaves the test
        // before reaching it.
        ASSERT_EQ(warnings.shown.size(), 1u);
        const ShownWarning& shown = warnings.shown.front();
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.buttons, c.buttons);
        EXPECT_EQ(shown.defaultButton, c.defaultButton);
        EXPECT_EQ(pressed, c.defaultButton == None ? Ok : c.defaultButton);
        // Compares the whole list, so an extra or missing end fails too. Warning 1 must leave
        // exactly "Invalid File!"; warning 2, answered Yes by default, must leave nothing.
        EXPECT_EQ(end.ends, c.endText.empty() ? std::vector<std::string> {} : std::vector<std::string> { c.endText });
    }
}

TEST_F(StandardWarnings, WordingsThatDependOnTheTextOrTheErrorFollowThemExactly)
{
    struct Case {
        int id;
        std::string text1;
        Status error;
        std::string caption;
        std::string textStart;
    };
    const Status conflict = Status::error(ErrorCode::ChangedByOther, "Cambiado por otra estación");
    // With an empty first text, warning 15 reports a change by another station both for no error
    // and for ChangedByOther, but a missing file gets the general wording. The words "Down" and
    // "Put" are matched by case: "Down   " still counts once its blanks are dropped, while "down"
    // and "PUT" fall to the other wording.
    const Case cases[] = {
        { 15, "", Status::ok(), "Update Operation Error", "This record was changed by another station." },
        { 15, "", conflict, "Update Operation Error", "This record was changed by another station." },
        { 15, "", missing, "Update Operation Error", "An error (No existe" },
        { 29, "Down", missing, "End of File Error", "The end of the viewed file" },
        { 29, "Down   ", missing, "End of File Error", "The end of the viewed file" },
        { 29, "down", missing, "Beginning of File Error", "The beginning of the viewed file" },
        { 31, "Put", missing, "Process PUT Error", "An error was experienced when making changes to the Linea file." },
        { 31, "PUT", missing, "Process DELETE Error", "An error was experienced when deleting a record" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text1 + "' error " + std::to_string(c.error.number()));
        warnings.shown.clear();
        STANDARDWARNING(c.id, c.text1, "Linea", c.error);
        ASSERT_EQ(warnings.shown.size(), 1u);
        EXPECT_EQ(warnings.shown.front().caption, c.caption);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(warnings.shown.front().text.rfind(c.textStart, 0), 0u) << warnings.shown.front().text;
    }
}

TEST_F(StandardWarnings, DecliningTheKeyRebuildEndsTheProgramAndAcceptingAnswersYes)
{
    // The answers are taken in order: No for the first call, Yes for the second.
    warnings.answers = { No, Yes };
    EXPECT_EQ(STANDARDWARNING(2, "CabMov"), No);
    EXPECT_EQ(end.ends, std::vector<std::string> { "Invalid Key!" });
    EXPECT_EQ(STANDARDWARNING(2, "CabMov"), Yes);
    // Pins the number behind Yes, so that reordering the buttons cannot change it unnoticed.
    EXPECT_EQ(static_cast<int>(Yes), 2);
    // Still the one end from the first call: accepting the rebuild added none.
    EXPECT_EQ(end.ends.size(), 1u);
}

TEST_F(StandardWarnings, AnIdOutsideTheTableShowsNothing)
{
    // 0 and 39 lie just outside the table's 1 to 38, on either side.
    for (int id : { 0, 39, -1, 1000 })
        EXPECT_EQ(STANDARDWARNING(id, "CabMov"), None) << id;
    EXPECT_TRUE(warnings.shown.empty());
    EXPECT_TRUE(end.ends.empty());
}

TEST_F(StandardWarnings, ASavedErrorFeedsExactlyOneWarningThenTheCurrentErrorIsShownAgain)
{
    // Saved before either warning. Both calls below pass the missing file error, yet the first
    // must show the duplicate key, and only the second the error it was given.
    RISAVEERROR(Status::error(ErrorCode::DuplicateKey, "Clave repetida NOT:ByCode"));
    ::testing::internal::CaptureStderr();
    STANDARDWARNING(14, {}, {}, missing);
    STANDARDWARNING(14, {}, {}, missing);
    // The clerk reads the failure; its number is support's, on the error output.
    const std::string forSupport = ::testing::internal::GetCapturedStderr();
    // The number in brackets goes to the error output only; the texts the clerk sees, checked
    // below, end without it.
    EXPECT_NE(forSupport.find("aviso 14: Clave repetida NOT:ByCode (40)"), std::string::npos) << forSupport;
    EXPECT_NE(forSupport.find("aviso 14: No existe el archivo CabMov (2)"), std::string::npos) << forSupport;
    ASSERT_EQ(warnings.shown.size(), 2u);
    EXPECT_EQ(warnings.shown[0].text,
        "An error was experienced during the update of record.  Error: Clave repetida NOT:ByCode.");
    EXPECT_EQ(warnings.shown[1].text,
        "An error was experienced during the update of record.  Error: No existe el archivo CabMov.");
}

TEST_F(StandardWarnings, ASavedErrorIsUsedUpEvenByAWarningThatShowsNothing)
{
    RISAVEERROR(Status::error(ErrorCode::DuplicateKey, "Clave repetida"));
    // Id 99 is outside the table, so nothing is shown, but the saved error is spent all the same.
    STANDARDWARNING(99);
    STANDARDWARNING(14);
    ASSERT_EQ(warnings.shown.size(), 1u);
    // With no saved error left and none passed, the place for the error stays blank. Had the save
    // survived, the text would end in "Clave repetida."
    EXPECT_EQ(warnings.shown[0].text, "An error was experienced during the update of record.  Error: .");
}

// The error text keeps its width, but what it drops are whole phrases.
TEST_F(StandardWarnings, TheErrorTextIsCutToItsWidthBetweenPhrases)
{
    // The room is 150 characters. The opening words (38) and this name (100) make 138, so the
    // limit falls inside the phrase after the colon, and that phrase is dropped whole along with
    // the colon. In the row without marks, 13 characters and 140 x's make 153, so the cut goes
    // back to the last blank. A single word of 400 has no such place and is cut at 150 exactly.
    const std::string server(100, 's');
    struct Case {
        const char* what;
        std::string message;
        std::string shown;
    } cases[] = {
        { "one word longer than the room", std::string(400, 'e'), std::string(150, 'e') },
        { "a lost connection to a server of a long name",
            "Se perdió la conexión con el servidor " + server + ": la acción no se guardó y puede intentarse de nuevo",
            "Se perdió la conexión con el servidor " + server },
        { "words without marks", "UNO DOS TRES " + std::string(140, 'x'), "UNO DOS TRES" },
        { "a text that fits", "NO HAY PERMISO", "NO HAY PERMISO" },
    };
    for (const Case& c : cases) {
        warnings.shown.clear();
        STANDARDWARNING(26, "X", {}, Status::error(ErrorCode::FileSystemError, c.message));
        ASSERT_EQ(warnings.shown.size(), 1u);
        EXPECT_EQ(warnings.shown[0].text, "X File Load Error.  Error: " + c.shown + ".") << c.what;
    }
}

TEST_F(StandardWarnings, SavingAnErrorUndoesTheTransactionItBroke)
{
    // Declared before notes so that it is destroyed after it.
    InstallFolder folder;
    File<Note> notes;
    ASSERT_TRUE(notes.open());
    {
        Transaction tx({ &notes });
        ASSERT_TRUE(tx.started());
        notes.rec.CODE = 7;
        ASSERT_TRUE(notes.add());
        // Passing the transaction makes saving the error also undo it, so the note added just
        // above must be gone when the records are counted.
        RISAVEERROR(Status::error(ErrorCode::DuplicateKey, "Clave repetida"), &tx);
    }
    EXPECT_EQ(notes.records(), 0);
    // No error is passed here, so the text in brackets can only come from the save: the error has
    // to outlast both the undoing and the transaction object.
    STANDARDWARNING(17, "Note");
    ASSERT_EQ(warnings.shown.size(), 1u);
    EXPECT_NE(warnings.shown[0].text.find("(Clave repetida)"), std::string::npos) << warnings.shown[0].text;
}

} // namespace
} // namespace vlm::test
