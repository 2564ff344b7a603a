#include "engine_fixture.h"
#include "other_station.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>
#include <variant>

namespace vlm::test {

// A file other records point to: by a number under an OPT key, by a short text without regard to case.
#define VLM_TEST_FAMILY_FIELDS(X)                                                                                      \
    X(FCODE, Long, "")                                                                                                 \
    X(TAG, String<4>, "")                                                                                              \
    X(TITLE, String<12>, "")                                                                                           \
    X(RATE, Real, "")
VLM_RECORD(Family, VLM_TEST_FAMILY_FIELDS)

inline constexpr KeyDef Family_keys[] = {
    key("ByCode", Primary | Opt, asc(Family::F::FCODE)),
    key("ByTag", NoCase, asc(Family::F::TAG)),
    key("ByTitle", Dup, asc(Family::F::TITLE)),
};
inline constexpr FileDecl Family_file { "Family", "FAM", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Family.tps", nullptr, Family::fieldDefs, Family_keys };

} // namespace vlm::test

namespace vlm {
VLM_FILE_OF(test::Family, test::Family_file)
} // namespace vlm

namespace vlm::test {
namespace {

// Items point to a family by their DAY (its code) and by their NAME (its tag).
class Joins : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(items.open());
        ASSERT_TRUE(byCode.open());
        ASSERT_TRUE(byTag.open());
        addFamily(0, "zero", "Never found");
        addFamily(10, "ab", "Ten", 1.5);
        addFamily(20, "Ñu", "Twenty", 2.5);
        addAll(
            items, { item(1, "AB", 10), item(2, "ñU", 20), item(3, "cd", 30), item(4, "ZERO", 0), item(5, "Zer", 20) });
    }

    void addFamily(Long code, std::string_view tag, std::string_view title, Real rate = 0)
    {
        byCode.rec = Family {};
        byCode.rec.FCODE = code;
        byCode.rec.TAG = tag;
        byCode.rec.TITLE = title;
        byCode.rec.RATE = rate;
        const Status s = byCode.add();
        ASSERT_TRUE(s.isOk()) << s.message;
    }

    Status joinBoth()
    {
        return items.join({ { &byCode, Family_file.keyIndex("ByCode"), { static_cast<int>(Item::F::DAY) } },
            { &byTag, Family_file.keyIndex("ByTag"), { static_cast<int>(Item::F::NAME) } } });
    }

    // "code:title by code/title by tag" for each item read one way from the start of ByCode.
    std::vector<std::string> readRows(bool forward)
    {
        std::vector<std::string> out;
        items.set("ByCode");
        items.joinScan();
        while (forward ? items.next() : items.previous())
            out.push_back(std::to_string(items.rec.CODE) + ":" + byCode.rec.TITLE.str() + "/" + byTag.rec.TITLE.str());
        return out;
    }

    File<Item> items;
    File<Family> byCode;
    File<Family> byTag;
};

TEST_F(Joins, EachRecordReadBringsWhatAGetByTheJoinedKeyWouldFind)
{
    ASSERT_TRUE(joinBoth());
    const std::vector<std::string> expected { "1:Ten/Ten", "2:Twenty/Twenty", "3:/", "4:/Never found", "5:Twenty/" };
    EXPECT_EQ(readRows(true), expected);
    EXPECT_EQ(readRows(false), std::vector<std::string>(expected.rbegin(), expected.rend()));

    // The same rows, one get per record.
    ASSERT_TRUE(items.join({}));
    std::vector<std::string> byGets;
    items.set("ByCode");
    while (items.next()) {
        byCode.rec.FCODE = items.rec.DAY;
        if (!byCode.get("ByCode"))
            byCode.clear();
        byTag.rec.TAG = items.rec.NAME.view();
        if (!byTag.get("ByTag"))
            byTag.clear();
        byGets.push_back(std::to_string(items.rec.CODE) + ":" + byCode.rec.TITLE.str() + "/" + byTag.rec.TITLE.str());
    }
    EXPECT_EQ(byGets, expected);
}

// A list reads only some fields of the joined records, their keys among them: each read still leaves in
// the joined buffers the key a get would find (the number as the link holds it, the text as stored,
// whatever its case; blank when nothing was found), however much of the file itself is read.
TEST_F(Joins, AJoinedRecordReadInPartHoldsItsKeyAsAGetWouldFind)
{
    const auto field = [](auto f) { return static_cast<int>(f); };
    struct Case {
        const char* what;
        std::vector<int> itemFields; // empty: the whole record
        std::vector<int> codeFields;
    };
    const std::vector<Case> cases {
        { "items whole", {}, { field(Family::F::FCODE), field(Family::F::TITLE) } },
        { "items in part, links read", { field(Item::F::NAME), field(Item::F::DAY) },
            { field(Family::F::FCODE), field(Family::F::TITLE) } },
        { "items in part, links not read", { field(Item::F::AMOUNT) },
            { field(Family::F::FCODE), field(Family::F::TITLE) } },
        { "the key alone of the joined record", { field(Item::F::DAY) }, { field(Family::F::FCODE) } },
        { "the joined fields named out of order, one twice", { field(Item::F::DAY) },
            { field(Family::F::TITLE), field(Family::F::FCODE), field(Family::F::TITLE) } },
    };
    const std::vector<std::string> expected { "1:10/ab", "2:20/Ñu", "3:0/", "4:0/zero", "5:20/" };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        items.readOnly(c.itemFields);
        ASSERT_TRUE(items.join({ { &byCode, Family_file.keyIndex("ByCode"), { field(Item::F::DAY) }, c.codeFields },
            { &byTag, Family_file.keyIndex("ByTag"), { field(Item::F::NAME) },
                { field(Family::F::TAG), field(Family::F::TITLE) } } }));
        for (const bool forward : { true, false }) {
            std::vector<std::string> rows;
            items.set("ByCode");
            items.joinScan();
            while (forward ? items.next() : items.previous())
                rows.push_back(std::to_string(items.rec.CODE) + ":" + std::to_string(byCode.rec.FCODE) + "/"
                    + byTag.rec.TAG.str());
            if (!forward)
                std::reverse(rows.begin(), rows.end());
            EXPECT_EQ(rows, expected) << (forward ? "forward" : "backward");
        }
    }
}

TEST_F(Joins, AJoinedRecordCanBeRewrittenAsIfReadByItsKey)
{
    ASSERT_TRUE(joinBoth());
    items.rec.CODE = 2;
    items.setAtPrefix("ByCode", 1, PrefixEdge::BeforeFirst);
    items.joinScan();
    ASSERT_TRUE(items.next());
    EXPECT_EQ(byCode.rec.RATE, 2.5);
    byCode.rec.RATE = 9;
    ASSERT_TRUE(byCode.put());

    // The write does not disturb the scan, and the next read brings the record as now stored.
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.rec.CODE, 3);
    ASSERT_TRUE(items.next());
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.rec.CODE, 5);
    EXPECT_EQ(byCode.rec.RATE, 9);
    EXPECT_TRUE(byTag.rec.TITLE.blank());
}

// Only the scan that asked for the joined files brings them: another place, or a get, reads the file
// alone and leaves the joined files' buffers as they are.
TEST_F(Joins, AnotherScanOfTheFileLeavesTheJoinedFilesAlone)
{
    ASSERT_TRUE(joinBoth());
    items.set("ByCode");
    items.joinScan();
    ASSERT_TRUE(items.next());
    EXPECT_EQ(byCode.rec.TITLE, "Ten");
    EXPECT_TRUE(items.joining());

    items.set("ByCode");
    EXPECT_FALSE(items.joining());
    ASSERT_TRUE(items.next());
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.rec.CODE, 2);
    items.rec.CODE = 3;
    ASSERT_TRUE(items.get("ByCode"));
    EXPECT_EQ(byCode.rec.TITLE, "Ten");
    EXPECT_EQ(byTag.rec.TITLE, "Ten");

    // Joining the scan after its first reads goes on from the record read last.
    items.set("ByCode");
    ASSERT_TRUE(items.next());
    items.joinScan();
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.rec.CODE, 2);
    EXPECT_EQ(byCode.rec.TITLE, "Twenty");
}

// A list that reads its records and the joined ones in part still reads its highlighted record whole,
// its lookups with it: one read by position gives what a get of each would, every field included, the
// joined records open to a rewrite, a buffer cleared where nothing is found, and the store as it is now.
TEST_F(Joins, AWholeReadByPositionBringsWhatAGetOfEachWouldFind)
{
    const auto field = [](auto f) { return static_cast<int>(f); };
    items.readOnly({ field(Item::F::DAY) });
    ASSERT_TRUE(
        items.join({ { &byCode, Family_file.keyIndex("ByCode"), { field(Item::F::DAY) }, { field(Family::F::FCODE) } },
            { &byTag, Family_file.keyIndex("ByTag"), { field(Item::F::NAME) }, { field(Family::F::TAG) } } }));
    std::vector<Position> positions;
    items.set("ByCode");
    items.joinScan();
    while (items.next())
        positions.push_back(items.position());
    ASSERT_EQ(positions.size(), 5u);

    File<Item> plainItems;
    File<Family> plainFamily;
    ASSERT_TRUE(plainItems.open());
    ASSERT_TRUE(plainFamily.open());
    const auto expectAsGets = [&](const Position& at) {
        ASSERT_TRUE(plainItems.get(at));
        EXPECT_TRUE(items.rec == plainItems.rec) << items.rec.CODE;
        plainFamily.rec.FCODE = plainItems.rec.DAY;
        const bool byCodeFound = plainFamily.get("ByCode").isOk();
        EXPECT_TRUE(byCode.rec == (byCodeFound ? plainFamily.rec : Family {})) << byCode.rec.TITLE.str();
        EXPECT_EQ(byCode.currentRecord() != 0, byCodeFound);
        plainFamily.rec.TAG = plainItems.rec.NAME.view();
        const bool byTagFound = plainFamily.get("ByTag").isOk();
        EXPECT_TRUE(byTag.rec == (byTagFound ? plainFamily.rec : Family {})) << byTag.rec.TITLE.str();
    };
    // Every item, then back: a record found after one that was not, and the other way round.
    for (const bool forward : { true, false })
        for (std::size_t n = 0; n < positions.size(); ++n) {
            const Position& at = positions[forward ? n : positions.size() - 1 - n];
            SCOPED_TRACE(at.record);
            ASSERT_TRUE(items.getJoined(at));
            expectAsGets(at);
        }

    // Another handle's writes between two reads are seen; the record read joined can be rewritten.
    ASSERT_TRUE(items.getJoined(positions[1]));
    plainFamily.rec.FCODE = 20;
    ASSERT_TRUE(plainFamily.get("ByCode"));
    plainFamily.rec.RATE = 7.25;
    ASSERT_TRUE(plainFamily.put());
    ASSERT_TRUE(items.getJoined(positions[1]));
    EXPECT_EQ(byCode.rec.RATE, 7.25);
    byCode.rec.TITLE = "Veinte Ñu";
    ASSERT_TRUE(byCode.put());
    ASSERT_TRUE(items.getJoined(positions[1]));
    expectAsGets(positions[1]);

    // A record gone is not found, and leaves every buffer as it was.
    ASSERT_TRUE(plainItems.get(positions[0]));
    ASSERT_TRUE(plainItems.remove());
    const Family before = byCode.rec;
    EXPECT_EQ(items.getJoined(positions[0]).code, ErrorCode::KeyNotFound);
    EXPECT_TRUE(byCode.rec == before);
}

TEST_F(Joins, WhatCannotBeJoinedIsRefused)
{
    const int day = static_cast<int>(Item::F::DAY);
    const int name = static_cast<int>(Item::F::NAME);
    File<Family> closed;
    const struct {
        const char* what;
        JoinedFile joined;
    } cases[] = {
        { "a key that allows duplicates", { &byCode, Family_file.keyIndex("ByTitle"), { name } } },
        { "a file not open", { &closed, Family_file.keyIndex("ByCode"), { day } } },
        { "too few link fields", { &byCode, Family_file.keyIndex("ByCode"), {} } },
        { "a text linked to a number", { &byCode, Family_file.keyIndex("ByCode"), { name } } },
        { "a field that does not exist", { &byCode, Family_file.keyIndex("ByCode"), { 99 } } },
        { "no key", { &byCode, -1, { day } } },
        { "the file itself", { &items, Item_file.keyIndex("ByCode"), { day } } },
    };
    for (const auto& c : cases) {
        const Status s = items.join({ c.joined });
        EXPECT_FALSE(s) << c.what;
        EXPECT_FALSE(s.message.empty()) << c.what;
        EXPECT_FALSE(items.joined()) << c.what;
    }
}

// A list's scan keeps where it stands from the last record it read, also once it ran past the end.
// A record's fields as text, `fields` of them (empty: every field but the memos), each as `read` gives it.
template <class Read> std::string shown(const FileDecl& decl, const std::vector<int>& fields, Read read)
{
    std::string out;
    for (std::size_t f = 0; f < decl.fields.size(); ++f) {
        const int field = static_cast<int>(f);
        if (decl.fields[f].type == FieldType::Memo
            || (!fields.empty() && std::find(fields.begin(), fields.end(), field) == fields.end()))
            continue;
        std::visit([&](const auto& value) { out += (out.empty() ? "" : ",") + (std::ostringstream() << value).str(); },
            read(field, decl.fields[f].type));
    }
    return out;
}

FieldValue valueOf(const AheadRow& row, std::optional<std::size_t> join, int field, FieldType type)
{
    if (type == FieldType::String)
        return std::string(join ? row.joinedText(*join, field) : row.text(field));
    if (type == FieldType::Real)
        return join ? row.joinedReal(*join, field) : row.real(field);
    return join ? row.joinedInteger(*join, field) : row.integer(field);
}

// A read ahead hands over, row by row, what reading the scan on leaves in the buffers: the fields the
// scan reads, a joined record that is missing read blank (its number key too, which the row's own link
// column holds), whole records when nothing is read in part. It stops at the first failure its caller
// answers, with that answer, and leaves the buffers and the read position as they were.
TEST_F(Joins, ARowReadAheadHoldsWhatReadingOnLeavesInTheBuffers)
{
    const auto field = [](auto f) { return static_cast<int>(f); };
    struct Case {
        const char* what;
        std::vector<int> itemFields; // empty: the whole record
        bool joined;
        std::vector<int> codeFields; // empty: the whole record
    };
    const std::vector<Case> cases {
        { "alone and whole", {}, false, {} },
        { "alone, in part", { field(Item::F::AMOUNT), field(Item::F::NAME) }, false, {} },
        { "joined, whole records", {}, true, {} },
        { "joined in part, the number key of the joined record read", { field(Item::F::DAY), field(Item::F::CODE) },
            true, { field(Family::F::FCODE), field(Family::F::TITLE) } },
    };
    addAll(items, { item(6, "Ñandú áéíóú ÑANDÚ ñandú", 10, -2.75) });
    const std::vector<int> tagFields { field(Family::F::TAG), field(Family::F::TITLE) };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        items.readOnly(c.itemFields);
        ASSERT_TRUE(c.joined
                ? items.join({ { &byCode, Family_file.keyIndex("ByCode"), { field(Item::F::DAY) }, c.codeFields },
                    { &byTag, Family_file.keyIndex("ByTag"), { field(Item::F::NAME) }, tagFields } })
                : items.join({}));
        const auto start = [&] {
            items.rec.CODE = 2;
            items.setAtPrefix("ByCode", 1, PrefixEdge::BeforeFirst);
            items.joinScan();
        };
        const auto readItem = [&](int f, FieldType) { return items.field(f); };
        std::vector<std::string> expected;
        start();
        while (items.next()) {
            std::string row = shown(Item_file, c.itemFields, readItem);
            if (c.joined)
                row += "|" + shown(Family_file, c.codeFields, [&](int f, FieldType) { return byCode.field(f); }) + "|"
                    + shown(Family_file, tagFields, [&](int f, FieldType) { return byTag.field(f); });
            expected.push_back(row);
        }
        ASSERT_EQ(expected.size(), 5u);

        start();
        items.clear();
        std::vector<std::string> ahead;
        ASSERT_TRUE(items.eachAhead([&](const AheadRow& r) {
            std::string row
                = shown(Item_file, c.itemFields, [&](int f, FieldType t) { return valueOf(r, std::nullopt, f, t); });
            if (c.joined)
                row += "|" + shown(Family_file, c.codeFields, [&](int f, FieldType t) { return valueOf(r, 0, f, t); })
                    + "|" + shown(Family_file, tagFields, [&](int f, FieldType t) { return valueOf(r, 1, f, t); });
            ahead.push_back(row);
            return Status::ok();
        }));
        EXPECT_EQ(ahead, expected);
        EXPECT_EQ(items.rec.CODE, 0) << "the buffer is left alone";

        // Stopped by its caller at the second row; reading on then starts where the scan stood.
        int handed = 0;
        const Status stopped = items.eachAhead([&](const AheadRow&) {
            return ++handed == 2 ? Status::error(ErrorCode::FileSystemError, "basta") : Status::ok();
        });
        EXPECT_EQ(stopped.message, "basta");
        EXPECT_EQ(handed, 2);
        ASSERT_TRUE(items.next());
        EXPECT_EQ(shown(Item_file, c.itemFields, readItem), expected.front().substr(0, expected.front().find('|')));
    }
}

TEST_F(Joins, AJoinedScanReadToAnEndTurnsBackAsTheFileReadAlone)
{
    ASSERT_TRUE(joinBoth());
    // The order read to one end, then two records the other way.
    const auto turnAtTheEnd = [this](bool joined, bool forward) {
        items.set("ByCode");
        if (joined)
            items.joinScan();
        while (forward ? items.next() : items.previous()) { }
        std::vector<Long> codes;
        for (int i = 0; i < 2 && (forward ? items.previous() : items.next()); ++i)
            codes.push_back(items.rec.CODE);
        return codes;
    };
    EXPECT_EQ(turnAtTheEnd(false, true), (std::vector<Long> { 4, 3 }));
    for (const bool forward : { true, false })
        EXPECT_EQ(turnAtTheEnd(true, forward), turnAtTheEnd(false, forward))
            << (forward ? "at the end" : "at the start");
}

TEST_F(Joins, ClosingOrDestroyingAJoinedFileEndsTheJoin)
{
    auto lookup = std::make_unique<File<Family>>();
    ASSERT_TRUE(lookup->open());
    ASSERT_TRUE(items.join({ { lookup.get(), Family_file.keyIndex("ByCode"), { static_cast<int>(Item::F::DAY) } } }));
    items.set("ByCode");
    items.joinScan();
    ASSERT_TRUE(items.next());
    EXPECT_EQ(lookup->rec.TITLE, "Ten");

    lookup->close();
    EXPECT_FALSE(items.joined());
    ASSERT_TRUE(items.next());
    EXPECT_EQ(lookup->rec.TITLE, "Ten"); // no longer filled

    // Joined again in the middle of a scan: the scan goes on, bringing the joined records.
    ASSERT_TRUE(lookup->open());
    ASSERT_TRUE(items.join({ { lookup.get(), Family_file.keyIndex("ByCode"), { static_cast<int>(Item::F::DAY) } } }));
    items.joinScan();
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.rec.CODE, 3);
    EXPECT_TRUE(lookup->rec.TITLE.blank());

    lookup.reset();
    EXPECT_FALSE(items.joined());
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.rec.CODE, 4);
}

// A file of families whose name is read at each open, as a work file named anew by each run: the same
// declaration (fields, keys, label) under two names holds two files.
inline String<100> kinFileName;
inline constexpr FileDecl Kin_file { "Kin", "KIN", FileKind::Indexed, FilePlace::SharedData, Create | Thread, "Kin.tps",
    &kinFileName, Family::fieldDefs, Family_keys };

// Lists opened anew one after another, each on new handles, as windows open: every list reads what its
// own order, fields and joins bring (each joined file by its name, key and link), never the rows another
// list's scan would bring, and the store as it stands at its open, another station's write between two
// opens included.
TEST_F(Joins, ListsOpenedAnewReadWhatTheirOwnShapeBringsAsTheStoreStandsNow)
{
    for (const char* file : { "Kin1.tps", "Kin2.tps" }) {
        kinFileName = file;
        File<Family> kin(Kin_file);
        ASSERT_TRUE(kin.open());
        for (const auto& [code, tag, title] : { std::tuple<Long, const char*, const char*> { 10, "ab", "Diez" },
                 { 20, "ñu", "Veinte" }, { 30, "CD", "Treinta" } }) {
            kin.rec = Family {};
            kin.rec.FCODE = code;
            kin.rec.TAG = tag;
            kin.rec.TITLE = std::string(title) + (file[3] == '1' ? "" : " 2");
            ASSERT_TRUE(kin.add());
        }
    }
    const int name = static_cast<int>(Item::F::NAME);
    const int day = static_cast<int>(Item::F::DAY);
    const int title = static_cast<int>(Family::F::TITLE);
    struct Case {
        const char* what;
        const FileDecl* joined;
        const char* fileName; // for the file named at each open
        const char* key;
        int link;
        std::vector<int> reads; // of the items; empty: every field
        std::vector<int> joinedReads;
    };
    const std::vector<Case> cases {
        { "families by code", &Family_file, "", "ByCode", day, {}, {} },
        { "families by tag", &Family_file, "", "ByTag", name, {}, {} },
        { "kin by code", &Kin_file, "Kin1.tps", "ByCode", day, {}, {} },
        { "the same kin under another name", &Kin_file, "Kin2.tps", "ByCode", day, {}, {} },
        { "kin under another name, the names alone", &Kin_file, "Kin2.tps", "ByCode", day, { name }, { title } },
        { "families by code, the names alone", &Family_file, "", "ByCode", day, { name }, { title } },
    };
    // "code:name:amount:title" for each item in code order: the list's rows or, by gets, what a get of
    // each item's joined record finds.
    const auto rows = [&](const Case& c, bool byGets) {
        kinFileName = c.fileName;
        File<Item> list;
        File<Family> lookup(*c.joined);
        EXPECT_TRUE(list.open());
        EXPECT_TRUE(lookup.open());
        const KeyDef& key = c.joined->keys[static_cast<std::size_t>(c.joined->keyIndex(c.key))];
        if (!byGets) {
            list.readOnly(c.reads);
            EXPECT_TRUE(list.join({ { &lookup, c.joined->keyIndex(c.key), { c.link }, c.joinedReads } }));
        }
        std::vector<std::string> out;
        list.set("ByCode");
        if (!byGets)
            list.joinScan();
        while (list.next()) {
            if (byGets) {
                lookup.clear();
                lookup.setField(key.components()[0].field, list.field(c.link));
                if (!lookup.get(c.key))
                    lookup.clear();
            }
            const Real amount = byGets && !c.reads.empty() ? Real {} : list.rec.AMOUNT;
            out.push_back(std::to_string(list.rec.CODE) + ":" + list.rec.NAME.str() + ":" + std::to_string(amount) + ":"
                + lookup.rec.TITLE.str());
        }
        return out;
    };
    // Between the rounds another station retitles a family in two files and prices an item.
    OtherStation other(OtherStation::Kind::OwnThread, [] {
        kinFileName = "Kin2.tps";
        File<Family> families;
        File<Family> kin(Kin_file);
        File<Item> things;
        if (!families.open() || !kin.open() || !things.open())
            return false;
        families.rec.FCODE = 20;
        kin.rec.FCODE = 10;
        things.rec.CODE = 2;
        if (!families.get("ByCode") || !kin.get("ByCode") || !things.get("ByCode"))
            return false;
        families.rec.TITLE = "Veintitrés";
        kin.rec.TITLE = "Diecisiete";
        things.rec.AMOUNT = -4.25;
        return families.put().isOk() && kin.put().isOk() && things.put().isOk();
    });
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases)
            EXPECT_EQ(rows(c, false), rows(c, true)) << c.what << ", round " << round;
        if (round == 0) {
            ASSERT_TRUE(other.act());
        }
    }
    EXPECT_EQ(rows(cases[3], false),
        (std::vector<std::string> { "1:AB:0.000000:Diecisiete", "2:ñU:-4.250000:Veinte 2", "3:cd:0.000000:Treinta 2",
            "4:ZERO:0.000000:", "5:Zer:0.000000:Veinte 2" }));
}

// Families listed by tag (without regard to case), each once per item of its day, in the order of a
// key over the items that allows duplicates: by day and code, or by day alone (the items of one day in
// the order they were entered); a family without items once, its item blank.
class EveryJoin : public Joins, public ::testing::WithParamInterface<const char*> {
protected:
    struct Row {
        std::string shown;
        Position family;
        Position item; // record 0: none
    };

    void SetUp() override
    {
        Joins::SetUp();
        addFamily(40, "qq", "No items");
        addAll(items, { item(17, "ad", 10), item(16, "AC", 10), item(8, "ÑV", 20), item(9, "zz", 0) });
    }

    int itemKey() const { return Item_file.keyIndex(GetParam()); }

    JoinedFile everyItem(std::vector<int> fields = {})
    {
        return { &items, itemKey(), { static_cast<int>(Family::F::FCODE) }, std::move(fields), true };
    }

    std::string shownNow() const
    {
        return byTag.rec.TAG.str() + ":" + (items.currentRecord() ? std::to_string(items.rec.CODE) : "-");
    }

    Row rowNow() const
    {
        return { shownNow(), byTag.position(), items.currentRecord() ? items.positionIn(itemKey()) : Position {} };
    }

    // What a scan of each family's items gives, family by family.
    std::vector<std::string> byScans()
    {
        std::vector<std::string> out;
        File<Family> families;
        File<Item> ofDay;
        EXPECT_TRUE(families.open());
        EXPECT_TRUE(ofDay.open());
        families.set("ByTag");
        while (families.next()) {
            ofDay.clear();
            ofDay.rec.DAY = families.rec.FCODE;
            ofDay.setAtPrefix(GetParam(), 1, PrefixEdge::Within);
            const std::size_t before = out.size();
            while (ofDay.next())
                out.push_back(families.rec.TAG.str() + ":" + std::to_string(ofDay.rec.CODE));
            if (out.size() == before)
                out.push_back(families.rec.TAG.str() + ":-");
        }
        return out;
    }

    std::vector<Row> joinedRows(bool forward)
    {
        std::vector<Row> out;
        byTag.set("ByTag");
        byTag.joinScan();
        while (forward ? byTag.next() : byTag.previous())
            out.push_back(rowNow());
        if (!forward)
            std::reverse(out.begin(), out.end());
        return out;
    }

    static std::vector<std::string> shownOf(const std::vector<Row>& rows)
    {
        std::vector<std::string> out;
        for (const Row& row : rows)
            out.push_back(row.shown);
        return out;
    }
};

INSTANTIATE_TEST_SUITE_P(ByDayAndCodeOrByDayAlone, EveryJoin, ::testing::Values("ByDayCode", "ByDayDesc"));

// Read either way, with the items whole or only their code, the rows are those of a scan of each
// family's items, and each row's item is the one a get by its position reads.
TEST_P(EveryJoin, ARecordIsReadOncePerDetailInTheDetailsKeyOrder)
{
    const std::vector<std::string> expected = byScans();
    ASSERT_EQ(expected.size(), 9u);
    for (const std::vector<int>& fields :
        { std::vector<int> {}, std::vector<int> { static_cast<int>(Item::F::CODE) } }) {
        SCOPED_TRACE(fields.empty() ? "items whole" : "items in part");
        ASSERT_TRUE(byTag.join({ everyItem(fields) }));
        EXPECT_EQ(shownOf(joinedRows(true)), expected);
        EXPECT_EQ(shownOf(joinedRows(false)), expected);
        File<Item> got;
        ASSERT_TRUE(got.open());
        for (const Row& row : joinedRows(true)) {
            if (row.item.record == 0)
                continue;
            ASSERT_TRUE(got.get(row.item));
            EXPECT_EQ(row.shown.substr(row.shown.find(':') + 1), std::to_string(got.rec.CODE));
            EXPECT_EQ(got.positionIn(row.item.key).values, row.item.values);
        }
    }
}

// A list goes on from a row it remembered, by its family and its item: at the row, the row is read
// first whichever way; just past it, its neighbour. Another station's writes in between are seen.
TEST_P(EveryJoin, AScanGoesOnFromARememberedRowByBothRecords)
{
    ASSERT_TRUE(byTag.join({ everyItem({ static_cast<int>(Item::F::CODE) }) }));
    const std::vector<Row> rows = joinedRows(true);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].shown);
        for (const bool forward : { true, false }) {
            byTag.reset(rows[i].family, rows[i].item);
            byTag.joinScan();
            ASSERT_TRUE(forward ? byTag.next() : byTag.previous());
            EXPECT_EQ(shownNow(), rows[i].shown);

            byTag.resetAfter(rows[i].family, rows[i].item);
            byTag.joinScan();
            const bool read = (forward ? byTag.next() : byTag.previous()).isOk();
            const bool atEdge = forward ? i + 1 == rows.size() : i == 0;
            ASSERT_EQ(read, !atEdge);
            if (read) {
                EXPECT_EQ(shownNow(), rows[forward ? i + 1 : i - 1].shown);
            }
        }
    }

    // Just past ab's first item, another station adds an item of its day and, once that is read,
    // deletes the item that was to come next: the scan reads the new item and goes on without the other.
    const auto past = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.shown == "ab:1"; });
    ASSERT_NE(past, rows.end());
    const std::string next = std::next(past)->shown;
    byTag.resetAfter(past->family, past->item);
    byTag.joinScan();
    File<Item> other;
    ASSERT_TRUE(other.open());
    other.rec = item(12, "new", 10); // by day and code between 1 and 16; by day alone last, as entered last
    ASSERT_TRUE(other.add());
    std::vector<std::string> after;
    ASSERT_TRUE(byTag.next());
    after.push_back(shownNow());
    other.rec.CODE = std::stoi(next.substr(next.find(':') + 1));
    ASSERT_TRUE(other.get("ByCode"));
    ASSERT_TRUE(other.remove());
    while (byTag.next())
        after.push_back(shownNow());
    std::vector<std::string> expected = byScans();
    expected.erase(expected.begin(), std::next(std::find(expected.begin(), expected.end(), "ab:1")));
    if (std::string(GetParam()) == "ByDayDesc")
        expected.insert(expected.begin(), next); // read before the new item, then deleted
    EXPECT_EQ(after, expected);
}

TEST_P(EveryJoin, WhatCannotBeJoinedToEveryRecordIsRefused)
{
    const int tag = static_cast<int>(Family::F::TAG);
    const struct {
        const char* what;
        std::vector<JoinedFile> joins;
    } cases[] = {
        { "no link", { { &items, itemKey(), {}, {}, true } } },
        { "more links than the key has fields", { { &items, Item_file.keyIndex("ByName"), { tag, tag }, {}, true } } },
        { "a text linked to a number", { { &items, Item_file.keyIndex("ByDayCode"), { tag }, {}, true } } },
        { "not the last file joined",
            { everyItem(), { &byCode, Family_file.keyIndex("ByCode"), { static_cast<int>(Family::F::FCODE) } } } },
    };
    for (const auto& c : cases) {
        const Status s = byTag.join(c.joins);
        EXPECT_FALSE(s) << c.what;
        EXPECT_FALSE(s.message.empty()) << c.what;
        EXPECT_FALSE(byTag.joined()) << c.what;
    }
}

} // namespace
} // namespace vlm::test
