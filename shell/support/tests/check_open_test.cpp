/*
 * Runs CHECKOPEN against a store folder in known states and checks four things: the result,
 * whether the handle is open, the warnings shown and the endings recorded. A table covers the
 * outcomes that depend on what is on disk. The tests after it look closer at rebuilt keys, warning
 * text, repeated opens and exclusive use. Recorders stand in the fixture, so a test queues its
 * answers before the call and reads what was shown after it.
 */
#include "dictionary/engine/file.h"
#include "shell/support/check_open.h"
#include "shell/support/standard_warning.h"
#include "shell/support/tests/support_test_kit.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace vlm::test {
namespace {

using enum WarningButton;

// GoogleTest builds a new fixture for each test, but the table test runs all its cases on one, so
// it resets the folder and recorders itself.
class CheckOpen : public ::testing::Test {
protected:
    InstallFolder folder;
    WarningRecorder warnings;
    EndRecorder end;

    static void storeOneNote()
    {
        File<Note> notes;
        ASSERT_TRUE(notes.open());
        notes.rec.CODE = 1;
        notes.rec.NAME = "Primera";
        ASSERT_TRUE(notes.add());
    }
    // Stores a record first, so that a rebuilt key has something to find, then drops the index
    // through the connection, leaving the table and its record in place.
    static void damageTheKeys()
    {
        storeOneNote();
        File<Note> notes;
        ASSERT_TRUE(notes.open());
        ASSERT_TRUE(notes.connection()->exec("DROP INDEX \"Note$ByName\""));
    }
};

// The form of the call: the file alone, or with create 0 or 1.
bool checkOpen(FileHandle& file, std::optional<int> create)
{
    // An absent value must reach the one-argument form, not a default: for the missing outside
    // table that form warns 30, while create 0 and 1 both warn 4.
    return create ? CHECKOPEN(file, *create) : CHECKOPEN(file);
}

TEST_F(CheckOpen, OutcomesByWhatIsFoundOnDisk)
{
    struct Case {
        const char* what;
        std::function<void()> before;
        const FileDecl* decl;
        std::optional<int> create;
        std::deque<WarningButton> answers;
        bool opened;
        std::vector<int> warned;
        std::vector<std::string> ends;
    };
    // For a missing Note file the three forms end alike, with the file open and no warning. Only
    // the damaged-key cases queue an answer, and there Yes or No alone decides between open and
    // ended.
    const Case cases[] = {
        { "missing and creatable, create 1", [] {}, &Note_file, 1, {}, true, {}, {} },
        { "missing and creatable, file alone", [] {}, &Note_file, std::nullopt, {}, true, {}, {} },
        { "missing and creatable, create 0", [] {}, &Note_file, 0, {}, true, {}, {} },
        { "present", storeOneNote, &Note_file, 1, {}, true, {}, {} },
        { "missing outside table, create 0", [] {}, &Outside_file, 0, {}, false, { 4 }, { "File Creation Error!" } },
        { "missing outside table, create 1", [] {}, &Outside_file, 1, {}, false, { 4 }, { "File Creation Error!" } },
        { "missing outside table, file alone", [] {}, &Outside_file, std::nullopt, {}, false, { 30 },
            { "Disk Error" } },
        { "declared with another layout", storeOneNote, &OldNote_file, 1, {}, false, { 1 }, { "Invalid File!" } },
        { "damaged keys, rebuild accepted", damageTheKeys, &Note_file, 1, { Yes }, true, { 2 }, {} },
        { "damaged keys, rebuild declined", damageTheKeys, &Note_file, 1, { No }, false, { 2 }, { "Invalid Key!" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's handle is gone by now, as it lives in the loop body. The recorders
        // are cleared after the setup step, so that only the call under test counts.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        c.before();
        warnings.shown.clear();
        warnings.answers = c.answers;
        end.ends.clear();

        File<Note> file(*c.decl);
        EXPECT_EQ(checkOpen(file, c.create), c.opened);
        EXPECT_EQ(file.isOpen(), c.opened);
        EXPECT_EQ(warnings.ids(), c.warned);
        EXPECT_EQ(end.ends, c.ends);
        if (c.decl == &Outside_file) {
            EXPECT_FALSE(folder.holdsAStore()) << "an outside table is never created";
        }
    }
}

TEST_F(CheckOpen, AcceptedRebuildLeavesKeysThatFindRecords)
{
    damageTheKeys();
    warnings.answers = { Yes };
    File<Note> notes;
    ASSERT_TRUE(CHECKOPEN(notes, 1));
    ASSERT_EQ(warnings.shown.size(), 1u);
    EXPECT_EQ(warnings.shown[0].text, "Note.tps key file is invalid.  Do you want to rebuild the key?");
    // Stored as "Primera" and sought as "primera": the rebuilt key must still match without regard
    // to case.
    notes.rec.NAME = "primera";
    EXPECT_TRUE(notes.get("ByName"));
    EXPECT_EQ(notes.rec.CODE, 1);
}

TEST_F(CheckOpen, AFileCreatedWhenMissingIsEmptyAndUsable)
{
    File<Note> notes;
    ASSERT_TRUE(CHECKOPEN(notes, 1));
    EXPECT_EQ(notes.records(), 0);
    notes.rec.CODE = 3;
    EXPECT_TRUE(notes.add());
    EXPECT_TRUE(warnings.shown.empty());
}

TEST_F(CheckOpen, TheWarningNamesTheFileAndTheFailure)
{
    File<Note> outside(Outside_file);
    CHECKOPEN(outside, 0);
    ASSERT_EQ(warnings.shown.size(), 1u);
    const std::string& text = warnings.shown[0].text;
    // A search limited to position 0 tests the beginning of the text. The error number is left out
    // of the comparison.
    EXPECT_EQ(text.rfind("Error: (", 0), 0u) << text;
    EXPECT_NE(text.find(") creating Outside.tps.  Press OK to end this application."), std::string::npos) << text;
    EXPECT_EQ(text.find("(2)"), std::string::npos) << "the engine's number is support's: " << text;
}

TEST_F(CheckOpen, AFileAlreadyOpenCountsAsOpened)
{
    File<Note> notes;
    ASSERT_TRUE(CHECKOPEN(notes, 1));
    EXPECT_TRUE(CHECKOPEN(notes, 1));
    EXPECT_TRUE(warnings.shown.empty());
    EXPECT_TRUE(end.ends.empty());
}

TEST_F(CheckOpen, AFileInExclusiveUseElsewhereEndsWithADiskError)
{
    File<Note> first;
    // This handle stays in scope with the file open, which is what makes the exclusive open below
    // fail.
    ASSERT_TRUE(CHECKOPEN(first, 1));
    File<Note> second;
    EXPECT_FALSE(CHECKOPEN(second, 1, OpenMode::Exclusive));
    EXPECT_EQ(warnings.ids(), std::vector<int> { 30 });
    EXPECT_EQ(warnings.shown[0].text.rfind("File (Note.tps) could not be opened.  Error: ", 0), 0u)
        << warnings.shown[0].text;
    EXPECT_EQ(end.ends, std::vector<std::string> { "Disk Error" });
}

TEST_F(CheckOpen, AFileCreatedForExclusiveUseIsHeldExclusively)
{
    File<Note> work;
    ASSERT_TRUE(CHECKOPEN(work, 1, OpenMode::Exclusive));
    // Opened directly, not through CHECKOPEN, so the test sees the error code itself.
    File<Note> other;
    EXPECT_EQ(other.open().code, ErrorCode::AccessDenied);
}

} // namespace
} // namespace vlm::test
