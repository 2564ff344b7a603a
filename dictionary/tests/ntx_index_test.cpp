#include "dbase_test_support.h"
#include "dictionary/dbase/dbf_field_codec.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/little_endian.h"
#include "dictionary/dbase/ntx_index.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

using namespace vlm; // the layouts below name the field types as the dictionary does

using vlm::DbfCode;
using vlm::DbfFile;
using vlm::NtxEntry;
using vlm::NtxIndex;

#define VLM_RATE_FIELDS(X)                                                                                             \
    X(FECHA, Date, "")                                                                                                 \
    X(TC, Real, "TC=N(12.7)")                                                                                          \
    X(TV, Real, "TV=N(12.7)")
VLM_RECORD(Rate, VLM_RATE_FIELDS)
inline constexpr vlm::KeyDef Rate_keys[] = {
    vlm::dbaseKey("TC1", vlm::Dup, "TC1=D[FECHA]", vlm::asc(Rate::F::FECHA)),
};
inline constexpr vlm::FileDecl Rate_file { "Rate", "MDH", vlm::FileKind::DBase, vlm::FilePlace::Outside, vlm::Thread,
    "", nullptr, Rate::fieldDefs, Rate_keys };

#define VLM_ORIGIN_FIELDS(X)                                                                                           \
    X(TOV, String<2>, "")                                                                                              \
    X(ORIGEN, String<15>, "")                                                                                          \
    X(NUMERO00, Real, "NUMERO00=N(4.0)")
VLM_RECORD(Origin, VLM_ORIGIN_FIELDS)
inline constexpr vlm::KeyDef Origin_keys[] = {
    vlm::dbaseKey("TO1", vlm::Dup, "TO1=C[TOV]", vlm::asc(Origin::F::TOV)),
};
inline constexpr vlm::KeyDef OriginUnique_keys[] = {
    vlm::dbaseKey("TO1", 0, "TO1=C[TOV]", vlm::asc(Origin::F::TOV)),
};
inline constexpr vlm::FileDecl Origin_file { "Origin", "MD1", vlm::FileKind::DBase, vlm::FilePlace::Outside,
    vlm::Thread, "", nullptr, Origin::fieldDefs, Origin_keys };
inline constexpr vlm::FileDecl OriginUnique_file { "Origin", "MD1", vlm::FileKind::DBase, vlm::FilePlace::Outside,
    vlm::Thread, "", nullptr, Origin::fieldDefs, OriginUnique_keys };

Rate rate(vlm::StdDate date, double buying = 3.7, double selling = 3.75)
{
    Rate r;
    r.FECHA = vlm::Date { date };
    r.TC = buying;
    r.TV = selling;
    return r;
}

Origin origin(const char* code, const char* name)
{
    Origin o;
    o.TOV = code;
    o.ORIGEN = name;
    return o;
}

std::string dateKey(vlm::StdDate date)
{
    return *vlm::dbfcodec::encodeDate(date);
}

class NtxKeys : public vlm::testing::ScratchFolder {
protected:
    std::filesystem::path table() const { return file("MDH_TC.DBF"); }
    std::filesystem::path keyFile() const { return file("TC1.NTX"); }

    // What the other program finds when it opens the key file afresh: every record of the table, deleted
    // ones included, under its key, in key and then record order.
    void expectKeyFileMatches(const std::map<std::uint32_t, vlm::StdDate>& records)
    {
        auto index = NtxIndex::open(keyFile(), false);
        ASSERT_TRUE(index) << index.message();
        std::vector<NtxEntry> expected;
        for (const auto& [recno, date] : records)
            expected.push_back({ dateKey(date), recno });
        std::sort(expected.begin(), expected.end(),
            [](const NtxEntry& a, const NtxEntry& b) { return std::tie(a.key, a.recno) < std::tie(b.key, b.recno); });
        auto entries = index->entries();
        ASSERT_TRUE(entries) << entries.message();
        EXPECT_EQ(*entries, expected);
        for (const auto& [recno, date] : records) {
            auto found = index->find(dateKey(date));
            ASSERT_TRUE(found) << found.message();
            EXPECT_NE(std::find(found->begin(), found->end(), recno), found->end()) << "record " << recno;
        }
    }
};

TEST_F(NtxKeys, KeyFileFindsEveryRecordAfterAddsUpdatesAndDeletes)
{
    auto rates = DbfFile<Rate>::create(table(), Rate_file);
    ASSERT_TRUE(rates) << rates.message();
    ASSERT_TRUE(std::filesystem::exists(keyFile()));

    std::mt19937 random(20240315);
    std::map<std::uint32_t, vlm::StdDate> all; // every record, deleted or not: the key file keeps them all
    std::map<std::uint32_t, vlm::StdDate> live;
    const auto someDate = [&] {
        // Sixty dates for hundreds of records: many rates share a date; now and then an empty date.
        const int day = static_cast<int>(random() % 61);
        return day == 60 ? 0 : vlm::toStdDate(2024, 1, 1) + day;
    };
    const auto someLive = [&] {
        auto it = live.begin();
        std::advance(it, static_cast<long>(random() % live.size()));
        return it->first;
    };
    for (int step = 0; step < 600; ++step) {
        const unsigned action = random() % 10;
        if (action < 6 || live.empty()) {
            const vlm::StdDate date = someDate();
            auto recno = rates->append(rate(date));
            ASSERT_TRUE(recno) << recno.message();
            all[*recno] = live[*recno] = date;
        } else if (action < 8) {
            const std::uint32_t recno = someLive();
            const vlm::StdDate date = someDate();
            ASSERT_TRUE(rates->update(recno, rate(date, 3.8)));
            all[recno] = live[recno] = date;
        } else {
            const std::uint32_t recno = someLive();
            ASSERT_TRUE(rates->remove(recno));
            live.erase(recno);
        }
        if (step % 150 == 149) {
            ASSERT_NO_FATAL_FAILURE(expectKeyFileMatches(all));
        }
    }
    ASSERT_GT(std::filesystem::file_size(keyFile()), 3 * NtxIndex::PageSize) << "the tree has more than one level";

    // Reading by key passes over deleted records.
    for (int day = 0; day <= 60; ++day) {
        const vlm::StdDate date = day == 60 ? 0 : vlm::toStdDate(2024, 1, 1) + day;
        std::vector<std::uint32_t> expected;
        for (const auto& [recno, d] : live)
            if (d == date)
                expected.push_back(recno);
        auto found = rates->find(0, rate(date));
        ASSERT_TRUE(found) << found.message();
        EXPECT_EQ(*found, expected) << "day " << day;
    }
}

TEST_F(NtxKeys, RatesOfTheSameDateFollowFileOrder)
{
    const vlm::StdDate may1 = vlm::toStdDate(2024, 5, 1);
    const Rate records[] = { rate(may1 + 2, 3.1), rate(may1, 3.2), rate(may1 + 1, 3.3), rate(may1, 3.4) };
    ASSERT_TRUE(DbfFile<Rate>::writeAll(table(), Rate_file, records));
    auto rates = DbfFile<Rate>::open(table(), Rate_file, vlm::DbfAccess::ReadOnly);
    ASSERT_TRUE(rates) << rates.message();
    auto order = rates->inKeyOrder(0);
    ASSERT_TRUE(order) << order.message();
    EXPECT_EQ(*order, (std::vector<std::uint32_t> { 2, 4, 3, 1 }));
}

TEST_F(NtxKeys, CharacterKeysCompareTheStoredBytes)
{
    auto origins = DbfFile<Origin>::create(file("MDH_TO.DBF"), Origin_file);
    ASSERT_TRUE(origins) << origins.message();
    for (const Origin& o : { origin("02", "Ventas"), origin("01", "Compras"), origin("02", "Ventas bis"),
             origin("a1", "minúscula"), origin("", "sin código"), origin("A1", "mayúscula") })
        ASSERT_TRUE(origins->append(o));
    struct Case {
        const char* code;
        std::vector<std::uint32_t> found;
    };
    const Case cases[]
        = { { "02", { 1, 3 } }, { "01", { 2 } }, { "a1", { 4 } }, { "A1", { 6 } }, { "", { 5 } }, { "03", {} } };
    for (const Case& c : cases) {
        auto found = origins->find(0, origin(c.code, ""));
        ASSERT_TRUE(found) << found.message();
        EXPECT_EQ(*found, c.found) << c.code;
    }
    EXPECT_EQ(*origins->inKeyOrder(0), (std::vector<std::uint32_t> { 5, 2, 1, 3, 6, 4 }));
}

TEST_F(NtxKeys, UniqueKeyFileHoldsTheFirstRecordOfEachValue)
{
    const Origin records[] = { origin("02", "a"), origin("01", "b"), origin("02", "c") };
    ASSERT_TRUE(DbfFile<Origin>::writeAll(file("MDH_TO.DBF"), OriginUnique_file, records));
    auto index = NtxIndex::open(file("TO1.NTX"), false);
    ASSERT_TRUE(index);
    EXPECT_TRUE(index->layout().unique);
    EXPECT_EQ(*index->entries(), (std::vector<NtxEntry> { { "01", 2 }, { "02", 1 } }));
}

// Reads a tree page by page from the bytes, as the format describes it, and checks the shape the other
// program's own insertions keep: every leaf at one depth, every page but the root at least half full.
struct TreeShape {
    const std::string& bytes;
    int keySize;
    int maxItems;
    std::set<int> leafDepths;
    std::vector<NtxEntry> inOrder;
    bool occupancyOk = true;

    void walk(std::uint32_t offset, int depth, bool root)
    {
        const std::string_view page = std::string_view(bytes).substr(offset, NtxIndex::PageSize);
        const int count = vlm::le::get16(page, 0);
        if (!root && (count < maxItems / 2 || count > maxItems))
            occupancyOk = false;
        bool leaf = true;
        for (int i = 0; i <= count; ++i) {
            const std::size_t at = vlm::le::get16(page, 2 + 2 * static_cast<std::size_t>(i));
            const std::uint32_t child = vlm::le::get32(page, at);
            if (child != 0) {
                leaf = false;
                walk(child, depth + 1, false);
            }
            if (i < count)
                inOrder.push_back({ std::string(page.substr(at + 8, static_cast<std::size_t>(keySize))),
                    vlm::le::get32(page, at + 4) });
        }
        if (leaf)
            leafDepths.insert(depth);
    }
};

TEST(NtxTree, IsBalancedAndAtLeastHalfFullForAnyNumberOfKeys)
{
    // Wide keys make small pages (8 entries) and so deep trees from few entries.
    const int keySize = 100;
    vlm::NtxLayout layout { "NOMBRE", keySize, 0, false };
    std::string headerPage(NtxIndex::PageSize, '\0');
    vlm::le::put16(headerPage, 0, 6);
    vlm::le::put16(headerPage, 12, keySize + 8);
    vlm::le::put16(headerPage, 14, keySize);
    vlm::le::put16(headerPage, 18, 8);
    vlm::le::put16(headerPage, 20, 4);
    headerPage.replace(22, 6, "NOMBRE");
    for (int n : { 0, 1, 8, 9, 17, 80, 81, 82, 500, 728, 729, 730, 2000 }) {
        std::vector<NtxEntry> entries;
        for (int i = 0; i < n; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "K%06d", (i * 7919) % (n + 1));
            entries.push_back({ key, static_cast<std::uint32_t>(i + 1) });
        }
        const std::string bytes = NtxIndex::encodeFile(headerPage, entries);
        ASSERT_EQ(bytes.size() % NtxIndex::PageSize, 0u);
        TreeShape shape { bytes, keySize, 8, {}, {} };
        shape.walk(vlm::le::get32(bytes, 4), 0, true);
        EXPECT_EQ(shape.leafDepths.size(), 1u) << n << " keys";
        EXPECT_TRUE(shape.occupancyOk) << n << " keys";
        for (NtxEntry& entry : entries)
            entry.key.resize(keySize, ' ');
        std::sort(entries.begin(), entries.end(),
            [](const NtxEntry& a, const NtxEntry& b) { return std::tie(a.key, a.recno) < std::tie(b.key, b.recno); });
        EXPECT_EQ(shape.inOrder, entries) << n << " keys";
    }
}

TEST_F(NtxKeys, HeaderDescribesTheKeyAsTheOtherProgramExpects)
{
    ASSERT_TRUE(DbfFile<Rate>::create(table(), Rate_file));
    const std::string header = bytesOf(keyFile()).substr(0, NtxIndex::PageSize);
    EXPECT_EQ(vlm::le::get16(header, 0), 6); // signature
    EXPECT_EQ(vlm::le::get32(header, 4), 1024u); // the root: the one empty page
    EXPECT_EQ(vlm::le::get16(header, 12), 16); // entry size: key + 8
    EXPECT_EQ(vlm::le::get16(header, 14), 8); // "YYYYMMDD"
    EXPECT_EQ(vlm::le::get16(header, 18), 54); // entries per page
    EXPECT_EQ(vlm::le::get16(header, 20), 27); // half a page
    EXPECT_EQ(header.substr(22, 6), std::string("FECHA\0", 6));
    EXPECT_EQ(header[278], 0) << "duplicates allowed";
    EXPECT_EQ(bytesOf(keyFile()).size(), 2 * NtxIndex::PageSize);
}

TEST_F(NtxKeys, MissingKeyFileIsMadeAndADamagedOneRefusedUntilRebuilt)
{
    const Rate records[] = { rate(vlm::toStdDate(2024, 1, 2)), rate(vlm::toStdDate(2024, 1, 1)) };
    ASSERT_TRUE(DbfFile<Rate>::writeAll(table(), Rate_file, records));

    std::filesystem::remove(keyFile());
    auto readOnly = DbfFile<Rate>::open(table(), Rate_file, vlm::DbfAccess::ReadOnly);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->inKeyOrder(0).code(), DbfCode::KeysDamaged);
    ASSERT_TRUE(DbfFile<Rate>::open(table(), Rate_file));
    ASSERT_NO_FATAL_FAILURE(
        expectKeyFileMatches({ { 1, vlm::toStdDate(2024, 1, 2) }, { 2, vlm::toStdDate(2024, 1, 1) } }));

    // A header that is not a key file's.
    std::string damaged = bytesOf(keyFile());
    damaged[0] = 'X';
    writeBytes(keyFile(), damaged);
    EXPECT_EQ(DbfFile<Rate>::open(table(), Rate_file).code(), DbfCode::KeysDamaged);
    ASSERT_TRUE(DbfFile<Rate>::open(table(), Rate_file, vlm::DbfAccess::ReadWrite, vlm::DbfKeyRepair::Rebuild));
    ASSERT_NO_FATAL_FAILURE(
        expectKeyFileMatches({ { 1, vlm::toStdDate(2024, 1, 2) }, { 2, vlm::toStdDate(2024, 1, 1) } }));

    // A tree whose root points at itself.
    damaged = bytesOf(keyFile());
    vlm::le::put32(damaged, NtxIndex::PageSize + vlm::le::get16(damaged, NtxIndex::PageSize + 2), 1024);
    writeBytes(keyFile(), damaged);
    auto rates = DbfFile<Rate>::open(table(), Rate_file);
    ASSERT_TRUE(rates);
    EXPECT_EQ(rates->find(0, rate(vlm::toStdDate(2024, 1, 1))).code(), DbfCode::KeysDamaged);
    ASSERT_TRUE(rates->rebuildKeys());
    EXPECT_EQ(*rates->find(0, rate(vlm::toStdDate(2024, 1, 1))), std::vector<std::uint32_t> { 2 });
}

TEST_F(NtxKeys, KeyFileOutOfStepWithTheTableIsReportedNotBelieved)
{
    const Rate records[] = { rate(vlm::toStdDate(2024, 1, 1)), rate(vlm::toStdDate(2024, 1, 2)) };
    ASSERT_TRUE(DbfFile<Rate>::writeAll(table(), Rate_file, records));
    // The other program changes a date without its key file.
    auto raw = vlm::DbfTable::open(table(), vlm::DbfAccess::ReadWrite);
    vlm::DbfRow row = *raw->read(1);
    row.setColumn(raw->columns()[0], "20240109");
    ASSERT_TRUE(raw->update(1, row));
    auto rates = DbfFile<Rate>::open(table(), Rate_file, vlm::DbfAccess::ReadOnly);
    EXPECT_EQ(rates->find(0, rate(vlm::toStdDate(2024, 1, 1))).code(), DbfCode::KeysDamaged);
    EXPECT_EQ(rates->inKeyOrder(0).code(), DbfCode::KeysDamaged);
    EXPECT_EQ(rates->rebuildKeys().code(), DbfCode::Denied);
}

TEST_F(NtxKeys, AcceptsTheOtherProgramsWaysOfNamingTheColumnAndRefusesOtherKeys)
{
    ASSERT_TRUE(DbfFile<Rate>::writeAll(table(), Rate_file, std::vector<Rate> { rate(vlm::toStdDate(2024, 1, 1)) }));
    struct Case {
        const char* expression;
        int keySize;
        bool accepted;
    };
    const Case cases[] = {
        { "FECHA", 8, true },
        { "fecha", 8, true },
        { "DTOS(FECHA)", 8, true },
        { "MDH_TC->FECHA", 8, true },
        { "TV", 8, false },
        { "STR(TC)", 8, false },
        { "FECHA", 10, false },
    };
    for (const Case& c : cases) {
        std::filesystem::remove(keyFile());
        ASSERT_TRUE(NtxIndex::create(file("tc1.ntx"), vlm::NtxLayout { c.expression, c.keySize, 0, false }, {}));
        auto opened = DbfFile<Rate>::open(table(), Rate_file);
        EXPECT_EQ(opened.ok(), c.accepted) << c.expression << ": " << opened.message();
        if (!c.accepted) {
            EXPECT_EQ(opened.code(), DbfCode::LayoutMismatch) << c.expression;
        }
        EXPECT_FALSE(std::filesystem::exists(keyFile())) << "the existing tc1.ntx is used, whatever its case";
        std::filesystem::remove(file("tc1.ntx"));
    }
}

} // namespace
