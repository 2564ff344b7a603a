#include "dbase_test_support.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/text_file.h"

#include <gtest/gtest.h>
#include <random>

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

// Damage of the kinds files suffer: bytes changed, files cut short or run on, numbers in the header
// replaced by extreme ones, parts copied over others, or no such file at all but noise.
class Mutator {
public:
    explicit Mutator(unsigned seed)
        : random_(seed)
    {
    }

    std::string operator()(std::string bytes, std::initializer_list<std::size_t> numbers)
    {
        switch (pick(6)) {
        case 0:
            for (std::size_t n = 1 + pick(8); n > 0 && !bytes.empty(); --n)
                bytes[pick(bytes.size())] = static_cast<char>(pick(256));
            break;
        case 1:
            bytes.resize(pick(bytes.size() + 1));
            break;
        case 2:
            bytes += noise(1 + pick(3000));
            break;
        case 3: {
            const std::size_t at = *(numbers.begin() + pick(numbers.size()));
            const char extremes[] = { '\0', '\x01', '\x7F', '\x80', '\xFF', static_cast<char>(pick(256)) };
            for (std::size_t i = at; i < at + 4 && i < bytes.size(); ++i)
                bytes[i] = extremes[pick(std::size(extremes))];
            break;
        }
        case 4:
            bytes = noise(pick(2500));
            break;
        default:
            if (!bytes.empty()) {
                const std::size_t from = pick(bytes.size());
                const std::size_t to = pick(bytes.size());
                const std::size_t length = std::min(pick(2048), bytes.size() - std::max(from, to));
                bytes.replace(to, length, bytes.substr(from, length));
            }
        }
        return bytes;
    }

private:
    std::size_t pick(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }
    std::string noise(std::size_t length)
    {
        std::string bytes(length, '\0');
        for (char& c : bytes)
            c = static_cast<char>(pick(256));
        return bytes;
    }

    std::mt19937 random_;
};

template <class T> void expectExplained(const DbfResult<T>& result)
{
    if (!result) {
        EXPECT_FALSE(result.message().empty());
    }
}

class DbaseFuzz : public vlm::testing::ScratchFolder {
protected:
    DbaseFuzz() : ScratchFolder(true) { }
};

TEST_F(DbaseFuzz, ReadersSurviveDamagedAndForeignFiles)
{
    std::vector<FuzzRow> rows;
    for (int i = 0; i < 120; ++i) {
        FuzzRow row;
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

    Mutator mutate(20240315);
    int readsThatFailed = 0;
    for (int round = 0; round < 400; ++round) {
        writeBytes(table, mutate(goodTable, tableNumbers));
        auto all = DbfFile<FuzzRow>::readAll(table, FuzzRow_file);
        expectExplained(all);
        readsThatFailed += all ? 0 : 1;
    }
    EXPECT_GT(readsThatFailed, 100) << "the damage reached the reader";

    writeBytes(table, goodTable);
    auto opened = DbfFile<FuzzRow>::open(table, FuzzRow_file, DbfAccess::ReadOnly);
    ASSERT_TRUE(opened) << opened.message();
    for (int round = 0; round < 400; ++round) {
        writeBytes(keys, mutate(goodKeys, keyNumbers));
        FuzzRow probe;
        probe.FECHA = Date { toStdDate(2024, 1, 1) + round % 45 };
        expectExplained(opened->find(0, probe));
        expectExplained(opened->inKeyOrder(0));
    }

    Mutator noise(7);
    for (int round = 0; round < 5000; ++round) {
        const std::string bytes = noise(goodTable.substr(0, 200), tableNumbers);
        expectExplained(DbfHeader::decode(bytes, bytes.size()));
    }
    for (int round = 0; round < 200; ++round) {
        writeBytes(file("in.txt"), noise("0123456789\r\nabcdefghij\r\n", { 0 }));
        expectExplained(TextFile::read(file("in.txt"), 10, CodePage::Dos850));
    }
}

} // namespace
