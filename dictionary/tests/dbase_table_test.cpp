/*
 * Checks tables through two layers: DbfFile, which maps records to the Person declaration, and
 * DbfTable, which handles raw rows and columns. Most tests write through one layer and then look
 * at the bytes on disk or read through the other, so that a mistake made alike in writing and
 * reading still shows. DbfTable also plays the other program that shares a table, with columns of
 * its own choosing. Tests of refused writes compare the file before and after, because an error
 * code alone does not prove that nothing was written.
 */
#include "dbase_test_support.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/dbf_table.h"
#include "dictionary/dbase/little_endian.h"
#include "dictionary/dbase/posix_file.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace vlm; // the layouts below name the field types as the dictionary does

using vlm::DbfAccess;
using vlm::DbfCode;
using vlm::DbfColumn;

// The widths 7, 12 and 8 plus the deletion flag make a record of 28 bytes, and three columns make
// a header of 32 + 3 * 32 + 1 = 129. The tests below compute their offsets from these sizes, so a
// changed or added field means changing those too.
#define VLM_PERSON_FIELDS(X)                                                                                           \
    X(CODIGO, Real, "CODIGO=N(7.0)")                                                                                   \
    X(NOMBRES, String<12>, "")                                                                                         \
    X(FECING, Date, "")
VLM_RECORD(Person, VLM_PERSON_FIELDS)

inline constexpr vlm::FileDecl PersonOem_file { "PersonOem", "PEO", vlm::FileKind::DBase, vlm::FilePlace::Outside,
    vlm::Thread | vlm::Oem, "", nullptr, Person::fieldDefs, {} };
// Differs from PersonOem_file in the Oem flag, which selects the DOS code page for text; without
// it the text is written in Windows-1252.
inline constexpr vlm::FileDecl PersonAnsi_file { "PersonAnsi", "PEA", vlm::FileKind::DBase, vlm::FilePlace::Outside,
    vlm::Thread, "", nullptr, Person::fieldDefs, {} };

Person person(double code, const char* name, vlm::StdDate joined = 0)
{
    // A joined date of 0 stands for no date and reaches the disk as eight blanks.
    Person p;
    p.CODIGO = code;
    p.NOMBRES = name;
    p.FECING = vlm::Date { joined };
    return p;
}

// Each test works in a scratch folder. The helpers cover the two kinds of table used here: one
// laid out by the Person declaration, and one laid out by somebody else.
class DbaseTable : public vlm::testing::ScratchFolder {
protected:
    // The bytes of column NOMBRES (offset 8, after the flag and CODIGO) of record `recno`.
    std::string nameBytes(const std::filesystem::path& path, int recno, int width = 12)
    {
        // Record numbers start at 1: the name of record 1 begins at 129 + 8 = 137 and that of
        // record 2 at 165. This fits files written from the Person declaration, not those of
        // outsideTable, whose columns stand elsewhere.
        const std::string bytes = bytesOf(path);
        return bytes.substr(
            32 + 3 * 32 + 1 + static_cast<std::size_t>(recno - 1) * 28 + 8, static_cast<std::size_t>(width));
    }

    // An outside table whose columns the program that owns it chose: another order, an extra column and
    // a name column narrower than the declaration's.
    std::filesystem::path outsideTable(int nameWidth = 12)
    {
        const std::vector<DbfColumn> columns = { { "EXTRA", 'C', 5, 0, 0 }, { "FECING", 'D', 8, 0, 0 },
            { "NOMBRES", 'C', nameWidth, 0, 0 }, { "CODIGO", 'N', 7, 0, 0 } };
        auto table = vlm::DbfTable::create(file("OUTSIDE.DBF"), columns, 0x03);
        EXPECT_TRUE(table) << table.message();
        // The one record has blanks in FECING and NOMBRES. The two values set are given at the
        // full column width, the number aligned to the right, and the indexes follow the order of
        // the list above.
        vlm::DbfRow row = table->blankRow();
        row.setColumn(table->columns()[0], "keep!");
        row.setColumn(table->columns()[3], "     42");
        EXPECT_TRUE(table->append(row));
        return file("OUTSIDE.DBF");
    }
};

TEST_F(DbaseTable, TextRoundTripsThroughBothCodePages)
{
    struct Case {
        const vlm::FileDecl* decl;
        const char* name;
        std::string onDisk; // the 12 bytes of the column
        char languageDriver;
    };
    // The first literals are split because a hex escape takes in all the hex digits that follow
    // it: the A of AND would become part of \xA5. Each expected text is padded with blanks to 12
    // bytes, one byte per character.
    const Case cases[] = {
        { &PersonOem_file, "ÑANDÚ É",
            "\xA5"
            "AND\xE9 \x90     ",
            0x02 },
        { &PersonAnsi_file, "ÑANDÚ É",
            "\xD1"
            "AND\xDA \xC9     ",
            0x03 },
        { &PersonOem_file, "año ü", "a\xA4o \x81       ", 0x02 },
        { &PersonAnsi_file, "año ü", "a\xF1o \xFC       ", 0x03 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.decl->label) + " " + c.name);
        const auto path = file("people.dbf");
        const Person records[] = { person(7, c.name, vlm::toStdDate(2023, 5, 2)) };
        ASSERT_TRUE(vlm::DbfFile<Person>::writeAll(path, *c.decl, records));
        EXPECT_EQ(nameBytes(path, 1), c.onDisk);
        // Byte 29 of the header names the code page, 0x02 for DOS 850 and 0x03 for Windows-1252,
        // so that other programs can decode the text.
        EXPECT_EQ(bytesOf(path)[29], c.languageDriver);
        auto back = vlm::DbfFile<Person>::readAll(path, *c.decl);
        ASSERT_TRUE(back) << back.message();
        ASSERT_EQ(back->size(), 1u);
        EXPECT_EQ(back->front(), records[0]);
    }
}

TEST_F(DbaseTable, CutsTextToTheColumnAtACharacterBoundary)
{
    // The name has five letters of two UTF-8 bytes each. The cut counts characters as the column
    // stores them, so four letters stay; a cut at four UTF-8 bytes would leave two.
    const auto path = outsideTable(4);
    auto table = vlm::DbfFile<Person>::open(path, PersonOem_file);
    ASSERT_TRUE(table) << table.message();
    ASSERT_TRUE(table->append(person(1, "ÉÑÉÑÉ")));
    Person back;
    // The appended record is number 2, since outsideTable already holds one.
    ASSERT_TRUE(table->read(2, back));
    EXPECT_EQ(back.NOMBRES, "ÉÑÉÑ");
}

TEST_F(DbaseTable, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    // The eight characters take 16 bytes in UTF-8 and still all arrive in the 12-byte column. Each
    // character that cannot be mapped gives one question mark, not one for each of its bytes.
    // Windows-1252 has the euro sign and the curly quotes, so there just the unequal sign is lost.
    const Person records[] = { person(1, "5€ ≠ “x”") };
    ASSERT_TRUE(vlm::DbfFile<Person>::writeAll(file("a.dbf"), PersonOem_file, records));
    EXPECT_EQ(nameBytes(file("a.dbf"), 1), "5? ? ?x?    ");
    ASSERT_TRUE(vlm::DbfFile<Person>::writeAll(file("w.dbf"), PersonAnsi_file, records));
    EXPECT_EQ(nameBytes(file("w.dbf"), 1), "5\x80 ? \x93x\x94    ");
}

TEST_F(DbaseTable, AddsUpdatesAndDeletesInPlace)
{
    auto table = vlm::DbfFile<Person>::create(file("p.dbf"), PersonAnsi_file);
    ASSERT_TRUE(table) << table.message();
    // append returns the number of the new record, counted from 1.
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(*table->append(person(i, "uno", vlm::toStdDate(2020, 1, static_cast<unsigned>(i)))),
            static_cast<std::uint32_t>(i));
    ASSERT_TRUE(table->update(2, person(20, "dos")));
    ASSERT_TRUE(table->remove(1));

    // Removing a record sets its flag to an asterisk and leaves it in place, so the count stays 3
    // and the records after it keep their numbers.
    EXPECT_EQ(*table->count(), 3u);
    EXPECT_EQ(bytesOf(file("p.dbf"))[32 + 3 * 32 + 1], '*');
    // Filled beforehand to show that a failed read leaves the caller's record as it was.
    Person record = person(99, "sin cambio");
    EXPECT_EQ(table->read(1, record).code(), DbfCode::NotFound);
    EXPECT_EQ(record.NOMBRES, "sin cambio");
    EXPECT_EQ(table->update(1, person(5, "x")).code(), DbfCode::NotFound);
    EXPECT_EQ(table->remove(1).code(), DbfCode::NotFound);
    // A number past the end gives the same code as a deleted record.
    EXPECT_EQ(table->read(4, record).code(), DbfCode::NotFound);

    auto live = vlm::DbfFile<Person>::readAll(file("p.dbf"), PersonAnsi_file);
    ASSERT_TRUE(live) << live.message();
    ASSERT_EQ(live->size(), 2u);
    // The update gave no date, so the date that record 2 had before is gone: update takes the
    // whole record, empty fields included.
    EXPECT_EQ((*live)[0], person(20, "dos"));
    EXPECT_EQ((*live)[1], person(3, "uno", vlm::toStdDate(2020, 1, 3)));

    ASSERT_TRUE(table->empty());
    EXPECT_EQ(*table->count(), 0u);
    // What remains is the 129 bytes of the header and the end mark. Numbering then starts again at
    // 1.
    EXPECT_EQ(bytesOf(file("p.dbf")).size(), 32u + 3 * 32 + 1 + 1);
    ASSERT_EQ(*table->append(person(8, "otra vez")), 1u);
    EXPECT_EQ(vlm::DbfFile<Person>::readAll(file("p.dbf"), PersonAnsi_file)->size(), 1u);
}

TEST_F(DbaseTable, KeepsTheColumnsItDoesNotKnowAndFindsItsOwnByName)
{
    const auto path = outsideTable();
    auto table = vlm::DbfFile<Person>::open(path, PersonAnsi_file);
    ASSERT_TRUE(table) << table.message();
    Person record;
    ASSERT_TRUE(table->read(1, record));
    // CODIGO is the first field of the declaration but the fourth column of this table, so
    // matching by position would read EXTRA here.
    EXPECT_EQ(record.CODIGO, 42);
    ASSERT_TRUE(table->update(1, person(43, "Pérez", vlm::toStdDate(2001, 2, 3))));
    // The raw layer shows all four columns, among them EXTRA, which Person has no field for and
    // which an update must carry over.
    auto raw = vlm::DbfTable::open(path, DbfAccess::ReadOnly);
    ASSERT_TRUE(raw);
    const vlm::DbfRow row = *raw->read(1);
    EXPECT_EQ(row.column(raw->columns()[0]), "keep!");
    EXPECT_EQ(row.column(raw->columns()[1]), "20010203");
    EXPECT_EQ(row.column(raw->columns()[2]), "P\xE9rez       ");
    EXPECT_EQ(row.column(raw->columns()[3]), "     43");
}

TEST_F(DbaseTable, SeesRecordsTheOtherProgramAddsMeanwhile)
{
    const auto path = outsideTable();
    auto ours = vlm::DbfFile<Person>::open(path, PersonAnsi_file);
    auto theirs = vlm::DbfTable::open(path, DbfAccess::ReadWrite);
    ASSERT_TRUE(ours && theirs);
    // This append happens after ours was opened, when the table held one record. Had ours kept the
    // count from then, its own append would take number 2 and overwrite this record.
    ASSERT_TRUE(theirs->append(theirs->blankRow()));
    EXPECT_EQ(*ours->count(), 2u);
    EXPECT_EQ(*ours->append(person(3, "tres")), 3u);
    EXPECT_EQ(*theirs->count(), 3u);
}

TEST_F(DbaseTable, RefusesWhatItCannotDoWithAClearCode)
{
    EXPECT_EQ(vlm::DbfFile<Person>::open(file("none.dbf"), PersonAnsi_file).code(), DbfCode::Missing);

    const auto path = outsideTable();
    // Opening succeeds, because reading is allowed; the refusal comes with the first write.
    auto readOnly = vlm::DbfFile<Person>::open(path, PersonAnsi_file, DbfAccess::ReadOnly);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->append(person(1, "x")).code(), DbfCode::Denied);

    // A column that is missing or of another type makes open fail. A different order, an extra
    // column or a narrower name does not, as the tests on outsideTable show.
    const std::vector<std::vector<DbfColumn>> foreignLayouts = {
        { { "CODIGO", 'N', 7, 0, 0 }, { "FECING", 'D', 8, 0, 0 } }, // no NOMBRES
        { { "CODIGO", 'N', 7, 0, 0 }, { "NOMBRES", 'N', 12, 0, 0 }, { "FECING", 'D', 8, 0, 0 } }, // NOMBRES a number
        { { "CODIGO", 'C', 7, 0, 0 }, { "NOMBRES", 'C', 12, 0, 0 }, { "FECING", 'D', 8, 0, 0 } }, // CODIGO text
        { { "CODIGO", 'N', 7, 0, 0 }, { "NOMBRES", 'C', 12, 0, 0 }, { "FECING", 'C', 8, 0, 0 } }, // FECING text
    };
    for (const auto& columns : foreignLayouts) {
        ASSERT_TRUE(vlm::DbfTable::create(file("foreign.dbf"), columns, 0x03));
        auto opened = vlm::DbfFile<Person>::open(file("foreign.dbf"), PersonAnsi_file);
        EXPECT_EQ(opened.code(), DbfCode::LayoutMismatch) << opened.message();
    }
}

TEST_F(DbaseTable, AnExportMakesItsMissingFolder)
{
    // The folder EXCEL does not exist yet; writeAll has to create it before it can write the
    // table.
    const auto path = file("EXCEL") / "Clientes.dbf";
    const Person records[] = { person(1, "uno") };
    ASSERT_TRUE(vlm::DbfFile<Person>::writeAll(path, PersonOem_file, records));
    EXPECT_EQ(vlm::DbfFile<Person>::readAll(path, PersonOem_file)->size(), 1u);
}

// One table written under several names (an export and its copy): when any name cannot take it (a
// folder stands there), or the folder's new names cannot be made to last, every file keeps what it held
// (the last one replaced too) and one that did not exist is not made.
TEST_F(DbaseTable, ATableWrittenUnderSeveralNamesIsWrittenEverywhereOrNowhere)
{
    struct Case {
        const char* what;
        int blocked; // the name a folder takes, -1 for none
        bool existed[3];
        bool syncFails = false; // the folder's sync after every name is in place
    };
    const std::vector<Case> cases {
        { "the last name blocked, the others replaced first", 2, { true, true, false } },
        { "the middle name blocked, the first one new", 1, { false, false, true } },
        { "the first name blocked", 0, { false, true, true } },
        { "nothing blocked", -1, { true, false, true } },
        { "the folder's sync failing once every file is in place", -1, { true, false, true }, true },
    };
    const Person before[] = { person(1, "antes") };
    const Person after[] = { person(2, "AÑADIDO Ñ"), person(-3, "después") };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, since the entries are counted at the end and
        // leftovers of the case before would spoil the sum.
        std::filesystem::remove_all(file("EXCEL"));
        std::filesystem::create_directories(file("EXCEL"));
        const std::filesystem::path paths[]
            = { file("EXCEL") / "MovCaja.dbf", file("EXCEL") / "CJA01SOL.DBF", file("EXCEL") / "CJA01DOL.DBF" };
        std::string held[3];
        for (int i = 0; i < 3; ++i) {
            if (i == c.blocked)
                std::filesystem::create_directories(paths[i]);
            else if (c.existed[i]) {
                // The earlier contents are written one file at a time and their bytes kept, so
                // that a refused write can be checked byte for byte.
                ASSERT_TRUE(vlm::DbfFile<Person>::writeAll(paths[i], PersonOem_file, before));
                held[i] = bytesOf(paths[i]);
            }
        }
        // Set just before the call under test, because the writes that prepare the folder come
        // earlier and could use up the failure. It goes back to 0 at once so that later writes are
        // not affected.
        vlm::failingFolderSyncCountdown() = c.syncFails ? 1 : 0;
        const auto status = vlm::DbfFile<Person>::writeAll(paths, PersonOem_file, after);
        vlm::failingFolderSyncCountdown() = 0;
        const bool refused = c.blocked >= 0 || c.syncFails;
        long entries = 0; // what the folder should hold: the blocking folder and the files
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(paths[i].filename().string());
            if (i == c.blocked)
                EXPECT_TRUE(std::filesystem::is_directory(paths[i]));
            else if (!refused)
                EXPECT_EQ(vlm::DbfFile<Person>::readAll(paths[i], PersonOem_file)->size(), 2u);
            else if (c.existed[i])
                EXPECT_EQ(bytesOf(paths[i]), held[i]);
            else
                EXPECT_FALSE(std::filesystem::exists(paths[i]));
            // Adds one for each name that should be present. With the middle name blocked and just
            // the last file there before, that is the blocking folder plus the old file, so 2;
            // with nothing refused it is 3.
            entries += i == c.blocked || !refused || c.existed[i];
        }
        // The message has to name the file that stood in the way, as the user gave several. A
        // failed sync concerns the folder, so there the status alone is checked.
        if (c.blocked >= 0) {
            EXPECT_FALSE(status);
            EXPECT_NE(status.message().find(paths[c.blocked].filename().string()), std::string::npos)
                << status.message();
        } else if (c.syncFails) {
            EXPECT_FALSE(status);
        } else {
            EXPECT_TRUE(status) << status.message();
        }
        // Counting all entries also catches files under names the test does not know, such as a
        // temporary copy.
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(file("EXCEL")), std::filesystem::directory_iterator()),
            entries)
            << "no temporary or kept file is left behind";
    }
}

TEST_F(DbaseTable, ReadsButDoesNotWriteTablesOfLaterDialects)
{
    const auto path = file("p.dbf");
    const Person records[] = { person(1, "uno") };
    ASSERT_TRUE(vlm::DbfFile<Person>::writeAll(path, PersonAnsi_file, records));
    std::string bytes = bytesOf(path);
    // Just the version byte changes, so the records stay readable and the refusal below can come
    // from nothing else.
    bytes[0] = 0x8B; // dBase IV with memo
    writeBytes(path, bytes);
    EXPECT_EQ(vlm::DbfFile<Person>::readAll(path, PersonAnsi_file)->front(), records[0]);
    // open asks for write access unless told otherwise, which is why it fails where readAll
    // succeeds.
    EXPECT_EQ(vlm::DbfFile<Person>::open(path, PersonAnsi_file).code(), DbfCode::LayoutMismatch);
    EXPECT_EQ(bytesOf(path), bytes);
}

TEST_F(DbaseTable, WritesNothingWhenARecordDoesNotFit)
{
    const auto path = file("p.dbf");
    const Person first[] = { person(1, "uno") };
    ASSERT_TRUE(vlm::DbfFile<Person>::writeAll(path, PersonAnsi_file, first));
    const std::string before = bytesOf(path);

    // The first record fits and the second, with eight digits for a column of seven, does not. The
    // old file must survive whole, so a writer may not replace it before it has accepted the last
    // record.
    const Person tooWide[] = { person(2, "dos"), person(12345678, "ocho cifras") };
    const auto status = vlm::DbfFile<Person>::writeAll(path, PersonAnsi_file, tooWide);
    EXPECT_EQ(status.code(), DbfCode::BadValue);
    EXPECT_NE(status.message().find("CODIGO"), std::string::npos) << status.message();
    EXPECT_EQ(bytesOf(path), before);

    auto table = vlm::DbfFile<Person>::open(path, PersonAnsi_file);
    ASSERT_TRUE(table);
    // The minus sign takes a place too: -1234567 has seven digits but needs eight characters.
    EXPECT_EQ(table->append(person(-1234567, "x")).code(), DbfCode::BadValue);
    EXPECT_EQ(table->update(1, person(1e9, "x")).code(), DbfCode::BadValue);
    EXPECT_EQ(bytesOf(path), before);
    // Person has no keys, so the table is the one file that belongs in the folder.
    const auto files
        = std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST_F(DbaseTable, RefusesDamagedAndForeignFiles)
{
    const auto path = file("p.dbf");
    const Person records[] = { person(1, "uno"), person(2, "dos") };
    ASSERT_TRUE(vlm::DbfFile<Person>::writeAll(path, PersonAnsi_file, records));
    const std::string good = bytesOf(path);
    // Overwrites bytes in a copy of the good file without changing its length, so each case has a
    // single fault.
    const auto patched
        = [&](std::size_t at, std::string bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The offsets follow the header: the record count at 4, the header length at 8, the record
    // length at 10, the first column's width at 32 + 16 and the terminator at 128. Records start
    // at 129, where CODIGO follows the flag at + 1 and FECING stands at + 20. A width of 0xF0 is
    // 240, far more than the 28 bytes of a record, and cutting 20 of the 186 bytes leaves nine
    // bytes of record 2.
    const Case cases[] = {
        { "empty file", "" },
        { "cut inside the header", good.substr(0, 40) },
        { "cut inside the records", good.substr(0, good.size() - 20) },
        { "a record count past the end", patched(4, std::string("\xFF\xFF\xFF\xFF", 4)) },
        { "a header length past the end", patched(8, "\xFF\xFF") },
        { "a record length the columns do not fill", patched(10, "\x40") },
        { "a column wider than the record", patched(32 + 16, "\xF0") },
        { "no column terminator", patched(32 * 4, "X") },
        { "a picture", "\x89PNG\r\n\x1A\n" + std::string(100, '\0') },
        { "a text file", "CODIGO;NOMBRES\n1;uno\n2;dos\n" },
        { "a number column holding letters", patched(32 * 4 + 1 + 1, "abcdefg") },
        { "a date column holding no date", patched(32 * 4 + 1 + 20, "2024XX01") },
    };
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        auto read = vlm::DbfFile<Person>::readAll(path, PersonAnsi_file);
        // Files that were never tables get the same code as broken ones, and so do bad values
        // inside an otherwise sound table.
        EXPECT_EQ(read.code(), DbfCode::Damaged) << c.what;
        // The file by the name the user knows, never by this machine's folders.
        EXPECT_NE(read.message().find(path.filename().string()), std::string::npos) << c.what << ": " << read.message();
        EXPECT_EQ(read.message().find(path.parent_path().string()), std::string::npos)
            << c.what << ": " << read.message();
    }
}

// A form reads a record, changes one field and writes it back. The outside table may hold more than the
// declaration's fields can: a wider name, a number with more digits than a double keeps, a byte the code
// page leaves undefined. The columns the user did not change keep their bytes; a changed one is written.
TEST_F(DbaseTable, AnUpdateLeavesTheColumnsItDoesNotChangeAsTheyWere)
{
    const std::vector<DbfColumn> columns
        = { { "NOMBRES", 'C', 20, 0, 0 }, { "CODIGO", 'N', 20, 0, 0 }, { "FECING", 'D', 8, 0, 0 } };
    auto raw = vlm::DbfTable::create(file("OUTSIDE.DBF"), columns, 0x03);
    ASSERT_TRUE(raw) << raw.message();
    vlm::DbfRow row = raw->blankRow();
    // Both values fill their 20 bytes exactly. Reading cuts the name to the 12 characters of the
    // field and rounds the 19 digits to a double, so writing back what was read would destroy
    // both.
    const std::string name = "Distribuidora \x81Sur 1";
    const std::string code = " 1234567890123456789";
    row.setColumn(raw->columns()[0], name);
    row.setColumn(raw->columns()[1], code);
    row.setColumn(raw->columns()[2], "20240105");
    ASSERT_TRUE(raw->append(row));

    auto table = vlm::DbfFile<Person>::open(file("OUTSIDE.DBF"), PersonAnsi_file);
    ASSERT_TRUE(table) << table.message();
    Person record;
    ASSERT_TRUE(table->read(1, record));
    // Makes sure that the record really holds the shortened name; otherwise the checks below would
    // prove nothing.
    ASSERT_EQ(record.NOMBRES, "Distribuidor");
    record.FECING = vlm::Date { vlm::toStdDate(2024, 2, 6) };
    ASSERT_TRUE(table->update(1, record));
    // The raw handle has been open since the table was created and still sees what the other one
    // wrote.
    vlm::DbfRow after = *raw->read(1);
    EXPECT_EQ(after.column(raw->columns()[0]), name);
    EXPECT_EQ(after.column(raw->columns()[1]), code);
    EXPECT_EQ(after.column(raw->columns()[2]), "20240206");

    record.NOMBRES = "Otro nombre";
    record.CODIGO = 7;
    ASSERT_TRUE(table->update(1, record));
    after = *raw->read(1);
    // A changed value fills the whole column: blanks replace the rest of the old name, so that no
    // part of it stays behind the new one.
    EXPECT_EQ(after.column(raw->columns()[0]), "Otro nombre         ");
    EXPECT_EQ(after.column(raw->columns()[1]), std::string(19, ' ') + "7");
}

// After every kind of write the file is what a dBase reader requires: the header's record count (deleted
// records included), today's date, the header and record lengths and the column descriptors as written,
// the records after them and one end mark right after the last record.
TEST_F(DbaseTable, HeaderAndEndMarkFollowEveryWrite)
{
    const auto path = file("p.dbf");
    auto table = vlm::DbfFile<Person>::create(path, PersonOem_file);
    ASSERT_TRUE(table) << table.message();
    const std::size_t headerLength = 32 + 3 * 32 + 1;
    // The first eight bytes hold the version, the date and the record count, which may change with
    // a write. From byte 8 to the end of the header nothing may.
    const std::string descriptors = bytesOf(path).substr(8, headerLength - 8);
    const std::size_t recordLength = 1 + 7 + 12 + 8;
    struct Step {
        const char* what;
        std::function<vlm::DbfStatus()> write;
        std::uint32_t count;
    };
    // The steps build on each other, so their order matters: each count is the total after that
    // step and the ones before it. The calls that return a record number are reduced to their
    // status to fit the one signature.
    const Step steps[] = {
        { "append", [&] { return table->append(person(1, "uno")).status(); }, 1 },
        { "append", [&] { return table->append(person(2, "dos")).status(); }, 2 },
        { "update", [&] { return table->update(1, person(11, "ÑUÑOA")); }, 2 },
        { "remove", [&] { return table->remove(2); }, 2 },
        { "append after a deletion", [&] { return table->append(person(3, "tres")).status(); }, 3 },
        { "empty", [&] { return table->empty(); }, 0 },
        { "append to an emptied table", [&] { return table->append(person(4, "cuatro")).status(); }, 1 },
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(step.write()) << step.what;
        const std::string bytes = bytesOf(path);
        // After the first append this is 129 + 28 + 1 = 158. A second end mark, or one left
        // between records, would make the file longer.
        ASSERT_EQ(bytes.size(), headerLength + step.count * recordLength + 1) << step.what;
        EXPECT_EQ(bytes[0], 0x03) << step.what;
        const auto ymd = vlm::fromStdDate(vlm::today());
        // The year is stored as one byte counted from 1900, so 2024 is 124. The cast keeps values
        // above 127 from turning negative where char is signed.
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), static_cast<int>(ymd.year()) - 1900) << step.what;
        EXPECT_EQ(static_cast<unsigned char>(bytes[2]), static_cast<unsigned>(ymd.month())) << step.what;
        EXPECT_EQ(static_cast<unsigned char>(bytes[3]), static_cast<unsigned>(ymd.day())) << step.what;
        EXPECT_EQ(vlm::le::get32(bytes, 4), step.count) << step.what;
        EXPECT_EQ(bytes.substr(8), descriptors + bytes.substr(headerLength)) << step.what;
        EXPECT_EQ(bytes.back(), '\x1A') << step.what;
        // Stops before the last byte, which is the end mark and not a flag.
        for (std::size_t at = headerLength; at + 1 < bytes.size(); at += recordLength)
            EXPECT_TRUE(bytes[at] == ' ' || bytes[at] == '*') << step.what << ": deletion flag at " << at;
    }
    const std::string bytes = bytesOf(path);
    // Numbers are aligned to the right and text to the left, and the missing date is blank.
    EXPECT_EQ(bytes.substr(headerLength, recordLength), std::string(" ") + "      4" + "cuatro      " + "        ");
}

// The other program cuts the table short while this one holds it open (a failed pack, a full disk): every
// read and write reports it, and nothing is written into what is left.
TEST_F(DbaseTable, ATableCutShortWhileOpenIsReportedAndLeftAlone)
{
    const auto path = file("p.dbf");
    const Person records[] = { person(1, "uno"), person(2, "dos"), person(3, "tres") };
    ASSERT_TRUE(vlm::DbfFile<Person>::writeAll(path, PersonAnsi_file, records));
    auto table = vlm::DbfFile<Person>::open(path, PersonAnsi_file);
    ASSERT_TRUE(table) << table.message();
    // Keeps the header, record 1 and half of record 2, 171 bytes in all, while the header still
    // claims three records.
    const std::string cut = bytesOf(path).substr(0, 32 + 3 * 32 + 1 + 28 + 14);
    writeBytes(path, cut);

    Person record;
    EXPECT_EQ(table->count().code(), DbfCode::Damaged);
    // Record 1 is still whole, but reading it is refused as well: the file's length is checked
    // against the header's count, not just the place of the wanted record.
    EXPECT_EQ(table->read(1, record).code(), DbfCode::Damaged);
    EXPECT_EQ(table->append(person(4, "cuatro")).code(), DbfCode::Damaged);
    EXPECT_EQ(table->update(1, person(5, "cinco")).code(), DbfCode::Damaged);
    EXPECT_EQ(table->remove(1).code(), DbfCode::Damaged);
    EXPECT_EQ(vlm::DbfFile<Person>::readAll(path, PersonAnsi_file).code(), DbfCode::Damaged);
    EXPECT_EQ(bytesOf(path), cut);
}

} // namespace
