/*
 * Feeds damaged table, key and text files to the dBase readers and checks that each call comes
 * back with either a success or an error that has a message. A good table and its key file are
 * written once and kept as byte strings, and each round then puts a mutated copy on disk and reads
 * it. The offsets handed to the mutator point at counts, lengths and sizes, the numbers that steer
 * how far a reader goes.
 */
#include "dbase_test_support.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/text_file.h"

#include <gtest/gtest.h>

namespace {

using namespace vlm; // the layouts below name the field types as the dictionary does

#define VLM_FUZZ_FIELDS(X)                                                                                             \
    X(FECHA, Date, "")                                                                                                 \
    X(NOMBRE, String<10>, "")                                                                                          \
    X(TC, Real, "TC=N(12.7)")                                                                                          \
    X(CUENTA, Long, "")
VLM_RECORD(FuzzRow, VLM_FUZZ_FIELDS)
inline constexpr KeyDef FuzzRow_keys[] = { dbaseKey("TC1", Dup, "TC1=D[FECHA]", asc(FuzzRow::F::FECHA)) };
inline constexpr FileDecl FuzzRow_file { "FuzzRow", "FUZ", FileKind::DBase, FilePlace::Outside, Thread | Oem, "",
    nullptr, FuzzRow::fieldDefs, FuzzRow_keys };

template <class T> void expectExplained(const DbfResult<T>& result)
{
    // A success passes too, since a changed byte may fall where it leaves the file readable.
    if (!result) {
        EXPECT_FALSE(result.message().empty());
    }
}

class DbaseFuzz : public vlm::testing::ScratchFolder {
protected:
    DbaseFuzz()
        : ScratchFolder(true)
    {
    }
};

TEST_F(DbaseFuzz, ReadersSurviveDamagedAndForeignFiles)
{
    std::vector<FuzzRow> rows;
    for (int i = 0; i < 120; ++i) {
        FuzzRow row;
        // The 120 rows share 40 dates, so each key value occurs three times and the index holds
        // duplicates.
        row.FECHA = Date { toStdDate(2024, 1, 1) + i % 40 };
        row.NOMBRE = i % 3 ? "Ñandú" : "Éste";
        row.TC = 3.5 + i / 1000.0;
        row.CUENTA = i * 1000;
        rows.push_back(row);
    }
    const auto table = file("FUZZ.DBF");
    const auto keys = file("TC1.NTX");
    ASSERT_TRUE(DbfFile<FuzzRow>::writeAll(table, FuzzRow_file, rows));
    const std::string goodTable = bytesOf(table);
    const std::string goodKeys = bytesOf(keys);
    // The record count, the lengths, the first column's width and decimals; the root, key and entry sizes,
    // and the counts and first places of the first pages.
    const std::initializer_list<std::size_t> tableNumbers = { 4, 8, 10, 48, 49, 80, 112, 144 };
    const std::initializer_list<std::size_t> keyNumbers = { 4, 12, 14, 18, 1024, 1026, 2048, 2050, 3072, 3074 };

    vlm::testing::Mutator mutate(20240315);
    int readsThatFailed = 0;
    for (int round = 0; round < 400; ++round) {
        writeBytes(table, mutate(goodTable, tableNumbers));
        auto all = DbfFile<FuzzRow>::readAll(table, FuzzRow_file);
        expectExplained(all);
        readsThatFailed += all ? 0 : 1;
    }
    EXPECT_GT(readsThatFailed, 100) << "the damage reached the reader";

    // The table is made whole again first, so that in these rounds just the key file is damaged.
    writeBytes(table, goodTable);
    auto opened = DbfFile<FuzzRow>::open(table, FuzzRow_file, DbfAccess::ReadOnly);
    ASSERT_TRUE(opened) << opened.message();
    for (int round = 0; round < 400; ++round) {
        writeBytes(keys, mutate(goodKeys, keyNumbers));
        FuzzRow probe;
        // Counting modulo 45 runs five days past the 40 dates in the table, so searches for absent
        // keys are tried too.
        probe.FECHA = Date { toStdDate(2024, 1, 1) + round % 45 };
        expectExplained(opened->find(0, probe));
        expectExplained(opened->inKeyOrder(0));
    }

    vlm::testing::Mutator noise(7);
    for (int round = 0; round < 5000; ++round) {
        // The header takes 32 + 4 * 32 + 1 = 161 bytes, so 200 bytes hold all of it and the start
        // of the records.
        const std::string bytes = noise(goodTable.substr(0, 200), tableNumbers);
        expectExplained(DbfHeader::decode(bytes, bytes.size()));
    }
    for (int round = 0; round < 200; ++round) {
        writeBytes(file("in.txt"), noise("0123456789\r\nabcdefghij\r\n", { 0 }));
        expectExplained(TextFile::read(file("in.txt"), 10, CodePage::Dos850));
    }
}

} // namespace
