#include "dbase_test_support.h"
#include "dictionary/dbase/dbf_field_codec.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/little_endian.h"
#include "dictionary/dbase/ntx_index.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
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

#define VLM_NTX_RATE_FIELDS(X)                                                                                         \
    X(FECHA, Date, "")                                                                                                 \
    X(TC, Real, "TC=N(12.7)")                                                                                          \
    X(TV, Real, "TV=N(12.7)")
VLM_RECORD(NtxRate, VLM_NTX_RATE_FIELDS)
inline constexpr vlm::KeyDef NtxRate_keys[] = {
    vlm::dbaseKey("TC1", vlm::Dup, "TC1=D[FECHA]", vlm::asc(NtxRate::F::FECHA)),
};
inline constexpr vlm::FileDecl NtxRate_file { "Rate", "MDH", vlm::FileKind::DBase, vlm::FilePlace::Outside, vlm::Thread,
    "", nullptr, NtxRate::fieldDefs, NtxRate_keys };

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

#define VLM_ACCOUNT_FIELDS(X)                                                                                          \
    X(CUENTA, String<10>, "")                                                                                          \
    X(SALDO, Real, "SALDO=N(14.2)")
VLM_RECORD(Account, VLM_ACCOUNT_FIELDS)
inline constexpr vlm::KeyDef Account_keys[] = {
    vlm::dbaseKey("CU1", vlm::Dup, "CU1=C[CUENTA]", vlm::asc(Account::F::CUENTA)),
};
inline constexpr vlm::FileDecl Account_file { "Account", "CTA", vlm::FileKind::DBase, vlm::FilePlace::Outside,
    vlm::Thread, "", nullptr, Account::fieldDefs, Account_keys };

Account account(const std::string& code, double balance = 0)
{
    Account a;
    a.CUENTA = code;
    a.SALDO = balance;
    return a;
}

NtxRate rate(vlm::StdDate date, double buying = 3.7, double selling = 3.75)
{
    NtxRate r;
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
    auto rates = DbfFile<NtxRate>::create(table(), NtxRate_file);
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
    const NtxRate records[] = { rate(may1 + 2, 3.1), rate(may1, 3.2), rate(may1 + 1, 3.3), rate(may1, 3.4) };
    ASSERT_TRUE(DbfFile<NtxRate>::writeAll(table(), NtxRate_file, records));
    auto rates = DbfFile<NtxRate>::open(table(), NtxRate_file, vlm::DbfAccess::ReadOnly);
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

    // Only the key's field of a probe matters: a number no column could hold elsewhere in it does not.
    Origin probe = origin("02", "");
    probe.NUMERO00 = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(*origins->find(0, probe), (std::vector<std::uint32_t> { 1, 3 }));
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
    // Wide keys make small pages (8 entries) and so deep trees from few entries. Key files the other
    // program made may give a page another size, odd ones included; the tree keeps its shape with any.
    const int keySize = 100;
    vlm::NtxLayout layout { "NOMBRE", keySize, 0, false };
    for (const int maxItems : { 8, 7, 3, 2 }) {
        for (int n : { 0, 1, 8, 9, 17, 80, 81, 82, 500, 728, 729, 730, 2000 }) {
            std::string headerPage(NtxIndex::PageSize, '\0');
            vlm::le::put16(headerPage, 0, 6);
            vlm::le::put16(headerPage, 12, keySize + 8);
            vlm::le::put16(headerPage, 14, keySize);
            vlm::le::put16(headerPage, 18, static_cast<std::uint16_t>(maxItems));
            vlm::le::put16(headerPage, 20, static_cast<std::uint16_t>(maxItems / 2));
            headerPage.replace(22, 6, "NOMBRE");
            std::vector<NtxEntry> entries;
            for (int i = 0; i < n; ++i) {
                char key[16];
                std::snprintf(key, sizeof key, "K%06d", (i * 7919) % (n + 1));
                entries.push_back({ key, static_cast<std::uint32_t>(i + 1) });
            }
            const std::string bytes = NtxIndex::encodeFile(headerPage, entries);
            ASSERT_EQ(bytes.size() % NtxIndex::PageSize, 0u);
            TreeShape shape { bytes, keySize, maxItems, {}, {} };
            shape.walk(vlm::le::get32(bytes, 4), 0, true);
            EXPECT_EQ(shape.leafDepths.size(), 1u) << n << " keys, " << maxItems << " a page";
            EXPECT_TRUE(shape.occupancyOk) << n << " keys, " << maxItems << " a page";
            for (NtxEntry& entry : entries)
                entry.key.resize(keySize, ' ');
            std::sort(entries.begin(), entries.end(), [](const NtxEntry& a, const NtxEntry& b) {
                return std::tie(a.key, a.recno) < std::tie(b.key, b.recno);
            });
            EXPECT_EQ(shape.inOrder, entries) << n << " keys, " << maxItems << " a page";
        }
    }
}

TEST_F(NtxKeys, HeaderDescribesTheKeyAsTheOtherProgramExpects)
{
    ASSERT_TRUE(DbfFile<NtxRate>::create(table(), NtxRate_file));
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
    const NtxRate records[] = { rate(vlm::toStdDate(2024, 1, 2)), rate(vlm::toStdDate(2024, 1, 1)) };
    ASSERT_TRUE(DbfFile<NtxRate>::writeAll(table(), NtxRate_file, records));

    std::filesystem::remove(keyFile());
    auto readOnly = DbfFile<NtxRate>::open(table(), NtxRate_file, vlm::DbfAccess::ReadOnly);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->inKeyOrder(0).code(), DbfCode::KeysDamaged);
    ASSERT_TRUE(DbfFile<NtxRate>::open(table(), NtxRate_file));
    ASSERT_NO_FATAL_FAILURE(
        expectKeyFileMatches({ { 1, vlm::toStdDate(2024, 1, 2) }, { 2, vlm::toStdDate(2024, 1, 1) } }));

    // A header that is not a key file's.
    std::string damaged = bytesOf(keyFile());
    damaged[0] = 'X';
    writeBytes(keyFile(), damaged);
    EXPECT_EQ(DbfFile<NtxRate>::open(table(), NtxRate_file).code(), DbfCode::KeysDamaged);
    ASSERT_TRUE(DbfFile<NtxRate>::open(table(), NtxRate_file, vlm::DbfAccess::ReadWrite, vlm::DbfKeyRepair::Rebuild));
    ASSERT_NO_FATAL_FAILURE(
        expectKeyFileMatches({ { 1, vlm::toStdDate(2024, 1, 2) }, { 2, vlm::toStdDate(2024, 1, 1) } }));

    // A tree whose root points at itself.
    damaged = bytesOf(keyFile());
    vlm::le::put32(damaged, NtxIndex::PageSize + vlm::le::get16(damaged, NtxIndex::PageSize + 2), 1024);
    writeBytes(keyFile(), damaged);
    auto rates = DbfFile<NtxRate>::open(table(), NtxRate_file);
    ASSERT_TRUE(rates);
    EXPECT_EQ(rates->find(0, rate(vlm::toStdDate(2024, 1, 1))).code(), DbfCode::KeysDamaged);
    ASSERT_TRUE(rates->rebuildKeys());
    EXPECT_EQ(*rates->find(0, rate(vlm::toStdDate(2024, 1, 1))), std::vector<std::uint32_t> { 2 });
}

TEST_F(NtxKeys, KeyFileOutOfStepWithTheTableIsReportedNotBelieved)
{
    const NtxRate records[] = { rate(vlm::toStdDate(2024, 1, 1)), rate(vlm::toStdDate(2024, 1, 2)) };
    ASSERT_TRUE(DbfFile<NtxRate>::writeAll(table(), NtxRate_file, records));
    // The other program changes a date without its key file.
    auto raw = vlm::DbfTable::open(table(), vlm::DbfAccess::ReadWrite);
    vlm::DbfRow row = *raw->read(1);
    row.setColumn(raw->columns()[0], "20240109");
    ASSERT_TRUE(raw->update(1, row));
    auto rates = DbfFile<NtxRate>::open(table(), NtxRate_file, vlm::DbfAccess::ReadOnly);
    EXPECT_EQ(rates->find(0, rate(vlm::toStdDate(2024, 1, 1))).code(), DbfCode::KeysDamaged);
    EXPECT_EQ(rates->inKeyOrder(0).code(), DbfCode::KeysDamaged);
    EXPECT_EQ(rates->rebuildKeys().code(), DbfCode::Denied);
}

TEST_F(NtxKeys, AcceptsTheOtherProgramsWaysOfNamingTheColumnAndRefusesOtherKeys)
{
    ASSERT_TRUE(
        DbfFile<NtxRate>::writeAll(table(), NtxRate_file, std::vector<NtxRate> { rate(vlm::toStdDate(2024, 1, 1)) }));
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
        auto opened = DbfFile<NtxRate>::open(table(), NtxRate_file);
        EXPECT_EQ(opened.ok(), c.accepted) << c.expression << ": " << opened.message();
        if (!c.accepted) {
            EXPECT_EQ(opened.code(), DbfCode::LayoutMismatch) << c.expression;
        }
        EXPECT_FALSE(std::filesystem::exists(keyFile())) << "the existing tc1.ntx is used, whatever its case";
        std::filesystem::remove(file("tc1.ntx"));
    }
}

// Keys as the fixtures above never have them: thousands, in no order, many alike, some differing only in
// trailing blanks (the same key), in case or in accents (other keys), with records deleted and keys
// changed in place among them. After every change the key file the other program opens holds exactly
// every record under its current key, and a search by key finds the live ones and nothing else.
TEST_F(NtxKeys, ThousandsOfKeysInNoOrderStayFindableThroughChangesAndDeletions)
{
    struct Key {
        std::string text; // as the program holds it
        std::string stored; // the ten bytes of the column (Windows code page)
    };
    std::vector<Key> pool = {
        { "A1", "A1        " },
        { "A1   ", "A1        " },
        { "a1", "a1        " },
        { " A1", " A1       " },
        { "Ñandú",
            "\xD1"
            "and\xFA     " },
        { "ñandú",
            "\xF1"
            "and\xFA     " },
        { "Nandu", "Nandu     " },
        { "€ 5", "\x80 5       " },
        { "", "          " },
        { "ABCDEFGHIJKL", "ABCDEFGHIJ" },
    };
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        const std::string code = std::to_string(100000 + random() % 900000);
        pool.push_back({ code, code + "    " });
    }
    std::vector<Account> records;
    std::map<std::uint32_t, std::string> all; // record -> stored key, deleted records included
    for (std::uint32_t recno = 1; recno <= 2500; ++recno) {
        const Key& key = pool[random() % pool.size()];
        records.push_back(account(key.text, recno));
        all[recno] = key.stored;
    }
    const auto path = file("CUENTAS.DBF");
    ASSERT_TRUE(DbfFile<Account>::writeAll(path, Account_file, records));
    auto accounts = DbfFile<Account>::open(path, Account_file);
    ASSERT_TRUE(accounts) << accounts.message();
    std::set<std::uint32_t> deleted;

    const auto expectConsistent = [&] {
        std::vector<NtxEntry> expected;
        for (const auto& [recno, key] : all)
            expected.push_back({ key, recno });
        std::sort(expected.begin(), expected.end(),
            [](const NtxEntry& a, const NtxEntry& b) { return std::tie(a.key, a.recno) < std::tie(b.key, b.recno); });
        auto index = NtxIndex::open(file("CU1.NTX"), false);
        ASSERT_TRUE(index) << index.message();
        ASSERT_EQ(*index->entries(), expected);
        std::vector<std::uint32_t> liveOrder;
        for (const NtxEntry& entry : expected)
            if (!deleted.contains(entry.recno))
                liveOrder.push_back(entry.recno);
        ASSERT_EQ(*accounts->inKeyOrder(0), liveOrder);
        for (const Key& key : pool) {
            std::vector<std::uint32_t> wanted;
            for (const auto& [recno, stored] : all)
                if (stored == key.stored && !deleted.contains(recno))
                    wanted.push_back(recno);
            auto found = accounts->find(0, account(key.text));
            ASSERT_TRUE(found) << found.message();
            ASSERT_EQ(*found, wanted) << "\"" << key.text << "\"";
        }
    };
    ASSERT_NO_FATAL_FAILURE(expectConsistent());
    EXPECT_GT(std::filesystem::file_size(file("CU1.NTX")), 40 * NtxIndex::PageSize);

    const auto someLive = [&] {
        while (true) {
            const auto recno = static_cast<std::uint32_t>(1 + random() % all.size());
            if (!deleted.contains(recno))
                return recno;
        }
    };
    for (int step = 0; step < 90; ++step) {
        const Key& key = pool[random() % pool.size()];
        switch (step % 3) {
        case 0: { // a key changed in place: found under the new key only
            const std::uint32_t recno = someLive();
            const std::string before = all[recno];
            ASSERT_TRUE(accounts->update(recno, account(key.text, -1.5)));
            all[recno] = key.stored;
            auto found = accounts->find(0, account(key.text));
            ASSERT_TRUE(found);
            EXPECT_NE(std::find(found->begin(), found->end(), recno), found->end());
            if (before != key.stored) {
                auto old = *NtxIndex::open(file("CU1.NTX"), false)->find(before);
                EXPECT_EQ(std::find(old.begin(), old.end(), recno), old.end()) << "old key of record " << recno;
            }
            break;
        }
        case 1: { // deleted: its entry stays, as dBase leaves it until the table is packed
            const std::uint32_t recno = someLive();
            ASSERT_TRUE(accounts->remove(recno));
            deleted.insert(recno);
            Account unchanged = account("sin cambio");
            EXPECT_EQ(accounts->read(recno, unchanged).code(), DbfCode::NotFound);
            EXPECT_EQ(accounts->update(recno, account(key.text)).code(), DbfCode::NotFound);
            EXPECT_EQ(accounts->remove(recno).code(), DbfCode::NotFound);
            break;
        }
        default: { // appended after deletions: a new number, never a deleted record's
            auto recno = accounts->append(account(key.text, step));
            ASSERT_TRUE(recno) << recno.message();
            EXPECT_EQ(*recno, all.size() + 1);
            all[*recno] = key.stored;
        }
        }
        if (step % 30 == 29) {
            ASSERT_NO_FATAL_FAILURE(expectConsistent()) << "after step " << step;
        }
    }
}

// The form edits a table while a list reads it through its own handle: each sees the other's writes at
// once, by record and by key, and neither overwrites what the other wrote.
TEST_F(NtxKeys, TwoHandlesOnOneTableSeeEachOthersWrites)
{
    const auto path = file("CUENTAS.DBF");
    const Account first[] = { account("B"), account("A") };
    ASSERT_TRUE(DbfFile<Account>::writeAll(path, Account_file, first));
    auto form = DbfFile<Account>::open(path, Account_file);
    auto list = DbfFile<Account>::open(path, Account_file, vlm::DbfAccess::ReadOnly);
    ASSERT_TRUE(form && list);
    ASSERT_EQ(*list->inKeyOrder(0), (std::vector<std::uint32_t> { 2, 1 }));

    ASSERT_EQ(*form->append(account("AA", 5)), 3u);
    ASSERT_TRUE(form->update(1, account("0", 7)));
    ASSERT_TRUE(form->remove(2));
    EXPECT_EQ(*list->count(), 3u);
    EXPECT_EQ(*list->inKeyOrder(0), (std::vector<std::uint32_t> { 1, 3 }));
    EXPECT_EQ(*list->find(0, account("AA")), std::vector<std::uint32_t> { 3 });
    EXPECT_TRUE(list->find(0, account("B"))->empty());
    EXPECT_TRUE(list->find(0, account("A"))->empty());
    Account seen;
    ASSERT_TRUE(list->read(1, seen));
    EXPECT_EQ(seen, account("0", 7));

    // A second writer (another window) appends between the first one's writes.
    auto other = DbfFile<Account>::open(path, Account_file);
    ASSERT_TRUE(other);
    ASSERT_EQ(*other->append(account("C", 1)), 4u);
    ASSERT_EQ(*form->append(account("D", 2)), 5u);
    EXPECT_EQ(*list->inKeyOrder(0), (std::vector<std::uint32_t> { 1, 3, 4, 5 }));
    EXPECT_EQ(*other->find(0, account("D")), std::vector<std::uint32_t> { 5 });
}

// A key file damaged in any of these ways is reported, never followed or believed, and opening the
// table to write into it changes neither file until the user agrees to rebuild the key file.
TEST_F(NtxKeys, DamagedKeyFilesAreReportedAndLeftAsTheyAre)
{
    const auto path = file("CUENTAS.DBF");
    std::vector<Account> records;
    for (int i = 0; i < 300; ++i)
        records.push_back(account(std::to_string(1000 + (i * 37) % 300), i));
    ASSERT_TRUE(DbfFile<Account>::writeAll(path, Account_file, records));
    const std::string good = bytesOf(file("CU1.NTX"));
    const std::string table = bytesOf(path);
    ASSERT_GT(good.size(), 4 * NtxIndex::PageSize);
    const std::uint32_t root = vlm::le::get32(good, 4);
    const auto patched
        = [&](std::size_t at, std::string bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        vlm::le::put32(bytes, at, value);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        { "cut to its header", good.substr(0, NtxIndex::PageSize) },
        { "cut inside the tree", good.substr(0, good.size() - NtxIndex::PageSize / 2) },
        { "a root past the end", put32(4, static_cast<std::uint32_t>(good.size() + NtxIndex::PageSize)) },
        { "a root inside a page", put32(4, root + 10) },
        { "a key length of zero", patched(14, std::string("\0\0", 2)) },
        { "a page claiming more entries than fit", patched(root, "\xFF\x7F") },
        { "an entry pointing outside its page", patched(root + 2, "\xFF\xFF") },
        { "a child pointing at the root", put32(root + vlm::le::get16(good, root + 2), root) },
        { "keys out of order", patched(root + vlm::le::get16(good, root + 2) + 8, "9999") },
    };
    for (const Case& c : cases) {
        writeBytes(file("CU1.NTX"), c.bytes);
        auto reader = DbfFile<Account>::open(path, Account_file, vlm::DbfAccess::ReadOnly);
        ASSERT_TRUE(reader) << c.what;
        EXPECT_EQ(reader->inKeyOrder(0).code(), DbfCode::KeysDamaged) << c.what;
        auto writer = DbfFile<Account>::open(path, Account_file);
        if (!writer) {
            EXPECT_EQ(writer.code(), DbfCode::KeysDamaged) << c.what;
        }
        EXPECT_EQ(bytesOf(file("CU1.NTX")), c.bytes) << c.what;
        EXPECT_EQ(bytesOf(path), table) << c.what;
        auto rebuilt
            = DbfFile<Account>::open(path, Account_file, vlm::DbfAccess::ReadWrite, vlm::DbfKeyRepair::Rebuild);
        ASSERT_TRUE(rebuilt) << c.what << ": " << rebuilt.message();
        if (bytesOf(file("CU1.NTX")) == c.bytes) {
            ASSERT_TRUE(rebuilt->rebuildKeys()) << c.what;
        }
        EXPECT_EQ(rebuilt->inKeyOrder(0)->size(), 300u) << c.what;
        // Record 74 holds 1000 + 37 * 73 % 300 = 1001.
        EXPECT_EQ(*rebuilt->find(0, account("1001")), std::vector<std::uint32_t> { 74 }) << c.what;
    }
}

// The files may be made anew under a handle that is open: another window opening the table writes a
// key file that had gone missing, an export writes the whole table again. A handle that is open goes on
// with the files that now carry the names, never with the ones they replaced, which nobody reads.
TEST_F(NtxKeys, AHandleFollowsFilesMadeAnewUnderIt)
{
    const auto path = file("CUENTAS.DBF");
    const Account first[] = { account("B"), account("A") };
    ASSERT_TRUE(DbfFile<Account>::writeAll(path, Account_file, first));
    auto form = DbfFile<Account>::open(path, Account_file);
    ASSERT_TRUE(form) << form.message();

    std::filesystem::remove(file("CU1.NTX"));
    ASSERT_TRUE(DbfFile<Account>::open(path, Account_file)) << "the key file is made again";
    ASSERT_EQ(*form->append(account("C")), 3u);
    auto reader = DbfFile<Account>::open(path, Account_file, vlm::DbfAccess::ReadOnly);
    ASSERT_TRUE(reader);
    EXPECT_EQ(*reader->find(0, account("C")), std::vector<std::uint32_t> { 3 });
    EXPECT_EQ(*reader->inKeyOrder(0), (std::vector<std::uint32_t> { 2, 1, 3 }));

    const Account again[] = { account("Z"), account("Y") };
    ASSERT_TRUE(DbfFile<Account>::writeAll(path, Account_file, again));
    EXPECT_EQ(*form->count(), 2u);
    ASSERT_EQ(*form->append(account("X")), 3u);
    auto all = DbfFile<Account>::readAll(path, Account_file);
    ASSERT_TRUE(all) << all.message();
    EXPECT_EQ(*all, (std::vector<Account> { account("Z"), account("Y"), account("X") }));
    EXPECT_EQ(*reader->inKeyOrder(0), (std::vector<std::uint32_t> { 3, 2, 1 }));

    // A handle opened by a name relative to the working folder keeps to its files when the folder changes.
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    auto relative = DbfFile<Account>::open("CUENTAS.DBF", Account_file);
    std::filesystem::current_path(workingFolder);
    ASSERT_TRUE(relative) << relative.message();
    ASSERT_EQ(*relative->append(account("V")), 4u);
    EXPECT_EQ(*reader->find(0, account("V")), std::vector<std::uint32_t> { 4 });

    // Written anew with other columns: the records are no longer where the handle expects them.
    ASSERT_TRUE(vlm::DbfTable::writeTable(path, { { "CUENTA", 'C', 12, 0, 0 } }, 0x03, {}));
    EXPECT_EQ(form->count().code(), DbfCode::LayoutMismatch) << form->count().message();
    EXPECT_EQ(form->append(account("W")).code(), DbfCode::LayoutMismatch);
    EXPECT_EQ(std::filesystem::file_size(path), 32u + 32 + 1 + 1);
}

// The other program marks a key file that covers only some records (a FOR condition, a scope) in its
// signature. Such a file is not this driver's to keep: it is refused as another layout, so that nobody
// is offered to rebuild it from every record, and it is left as it was.
TEST_F(NtxKeys, KeyFilesOverPartOfTheTableAreRefusedNotRebuilt)
{
    const NtxRate records[] = { rate(vlm::toStdDate(2024, 1, 2)), rate(vlm::toStdDate(2024, 1, 1)) };
    ASSERT_TRUE(DbfFile<NtxRate>::writeAll(table(), NtxRate_file, records));
    for (const char signature : { '\x07', '\x0E', '\x0F' }) {
        std::string bytes = bytesOf(keyFile());
        bytes[0] = signature;
        writeBytes(keyFile(), bytes);
        for (const auto repair : { vlm::DbfKeyRepair::Refuse, vlm::DbfKeyRepair::Rebuild }) {
            EXPECT_EQ(DbfFile<NtxRate>::open(table(), NtxRate_file, vlm::DbfAccess::ReadWrite, repair).code(),
                DbfCode::LayoutMismatch)
                << int(signature);
        }
        auto reader = DbfFile<NtxRate>::open(table(), NtxRate_file, vlm::DbfAccess::ReadOnly);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->inKeyOrder(0).code(), DbfCode::LayoutMismatch) << int(signature);
        EXPECT_EQ(bytesOf(keyFile()), bytes) << int(signature);
    }
}

} // namespace
