#include "dictionary/engine/dynamic_record.h"
#include "dictionary/engine/nocase_collation.h"
#include "engine_fixture.h"
#include "keyed_fixture.h"

#include <cmath>
#include <ostream>

namespace vlm::test {

// Keys of the shapes that made positioning by extreme values fragile: case-sensitive and NOCASE text,
// a descending REAL between ascending parts, a descending leading part, duplicates throughout.
#define VLM_TEST_STOCK_FIELDS(X)                                                                                       \
    X(ID, Long, "")                                                                                                    \
    X(GRP, String<6>, "")                                                                                              \
    X(NAME, String<10>, "")                                                                                            \
    X(WEIGHT, Real, "")                                                                                                \
    X(DAY, Long, "")
VLM_RECORD(Stock, VLM_TEST_STOCK_FIELDS)

inline constexpr KeyDef Stock_keys[] = {
    key("GrpName", Dup, asc(Stock::F::GRP), asc(Stock::F::NAME)),
    key("GrpNameNoCase", Dup | NoCase, asc(Stock::F::GRP), asc(Stock::F::NAME)),
    key("GrpWeightDay", Dup, asc(Stock::F::GRP), desc(Stock::F::WEIGHT), asc(Stock::F::DAY)),
    key("DayGrp", Dup | NoCase, desc(Stock::F::DAY), asc(Stock::F::GRP)),
};
inline constexpr FileDecl Stock_file { "Stock", "STK", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Stock.tps", nullptr, Stock::fieldDefs, Stock_keys };

} // namespace vlm::test

namespace vlm {
VLM_FILE_OF(test::Stock, test::Stock_file)
} // namespace vlm

namespace vlm::test {
namespace {

// The key orders of these records:
//   GrpName        7 | 2 5 3 | 4 | 6 | 1     (binary: "A" < "AB" < "AB C" < "AC" < "ab"; "y" < "Ñu")
//   GrpNameNoCase  7 | 1 2 5 3 | 4 | 6       ("ab" is "AB"; "X" < "Y" < "ÑU")
//   GrpWeightDay   7 | 3 5 2 | 4 | 6 | 1     (weights of "AB" descending: 1e300, 7, -1e300)
//   DayGrp         6 | 4 | 2 5 | 1 3 | 7     (days descending: 40, 30, 20, 10, 5)
class PrefixScans : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(file.open());
        add(1, "ab", "x", 2.5, 10);
        add(2, "AB", "y", -1e300, 20);
        add(3, "AB", "Ñu", 1e300, 10);
        add(4, "AB C", "z", 0, 30);
        add(5, "AB", "y", 7, 20);
        add(6, "AC", "€", 1, 40);
        add(7, "A", "a", 1, 5);
    }

    void add(Long id, std::string_view grp, std::string_view name, Real weight, Long day)
    {
        file.rec = Stock {};
        file.rec.ID = id;
        file.rec.GRP = grp;
        file.rec.NAME = name;
        file.rec.WEIGHT = weight;
        file.rec.DAY = day;
        const Status s = file.add();
        ASSERT_TRUE(s.isOk()) << s.message;
    }

    // The ids read from an edge one way to the end of the order.
    std::vector<Long> readFrom(bool forward)
    {
        std::vector<Long> out;
        while (forward ? file.next() : file.previous())
            out.push_back(file.rec.ID);
        return out;
    }

    File<Stock> file;
};

struct PrefixCase {
    const char* name;
    const char* key;
    std::size_t fields;
    // The leading key values in the buffer; the key's other fields hold values that would mislead
    // a positioning by the whole buffer.
    std::string grp;
    std::string itemName;
    Real weight;
    Long day;
    std::vector<Long> forwardFromFirst; // next() after BeforeFirst
    std::vector<Long> backwardFromLast; // previous() after AfterLast
};

void PrintTo(const PrefixCase& c, std::ostream* os)
{
    *os << c.name;
}

const PrefixCase prefixCases[] = {
    { "TrailingBlanksAreNotPartOfTheValue", "GrpName", 1, "AB   ", "zzz", 0, 0, { 2, 5, 3, 4, 6, 1 }, { 3, 5, 2, 7 } },
    { "CaseCountsOnACaseSensitiveKey", "GrpName", 1, "ab", "", 0, 0, { 1 }, { 1, 6, 4, 3, 5, 2, 7 } },
    { "DuplicatesOfTheWholePrefixReadInEntryOrder", "GrpName", 2, "AB", "y", 0, 0, { 2, 5, 3, 4, 6, 1 }, { 5, 2, 7 } },
    { "APrefixWithNoRecordStandsWhereItWouldBe", "GrpName", 1, "AA", "", 0, 0, { 2, 5, 3, 4, 6, 1 }, { 7 } },
    { "BeyondTheLastRecord", "GrpName", 1, "b", "", 0, 0, {}, { 1, 6, 4, 3, 5, 2, 7 } },
    { "NoFieldsIsTheWholeOrder", "GrpName", 0, "AB", "y", 0, 0, { 7, 2, 5, 3, 4, 6, 1 }, { 1, 6, 4, 3, 5, 2, 7 } },
    { "NoCaseKeyIgnoresCase", "GrpNameNoCase", 1, "aB", "", 0, 0, { 1, 2, 5, 3, 4, 6 }, { 3, 5, 2, 1, 7 } },
    { "NoCaseKeyIgnoresCaseOfSpanishLetters", "GrpNameNoCase", 2, "ab", "ñU", 0, 0, { 3, 4, 6 }, { 3, 5, 2, 1, 7 } },
    { "NoCaseDuplicates", "GrpNameNoCase", 2, "AB", "Y", 0, 0, { 2, 5, 3, 4, 6 }, { 5, 2, 1, 7 } },
    { "ExtremeRealsInsideADescendingPart", "GrpWeightDay", 1, "AB", "", -1e308, 99, { 3, 5, 2, 4, 6, 1 },
        { 2, 5, 3, 7 } },
    { "DescendingRealInThePrefix", "GrpWeightDay", 2, "AB", "", 7, 99, { 5, 2, 4, 6, 1 }, { 5, 3, 7 } },
    { "DescendingRealWithNoRecord", "GrpWeightDay", 2, "AB", "", 3, 0, { 2, 4, 6, 1 }, { 5, 3, 7 } },
    { "TheWholeKeyAsPrefix", "GrpWeightDay", 3, "AB", "", 7, 20, { 5, 2, 4, 6, 1 }, { 5, 3, 7 } },
    { "DescendingLeadingPart", "DayGrp", 1, "zz", "", 0, 20, { 2, 5, 1, 3, 7 }, { 5, 2, 4, 6 } },
    { "DescendingLeadingPartWithNoRecord", "DayGrp", 1, "", "", 0, 15, { 1, 3, 7 }, { 5, 2, 4, 6 } },
    { "DescendingThenNoCaseText", "DayGrp", 2, "Ab", "", 0, 10, { 1, 3, 7 }, { 3, 1, 5, 2, 4, 6 } },
};

class PrefixEdges : public PrefixScans, public ::testing::WithParamInterface<PrefixCase> {
protected:
    void prime(const PrefixCase& c)
    {
        file.rec = Stock {};
        file.rec.GRP = c.grp;
        file.rec.NAME = c.itemName;
        file.rec.WEIGHT = c.weight;
        file.rec.DAY = c.day;
    }
};

TEST_P(PrefixEdges, ReadFromEitherEdgeOfThePrefix)
{
    const PrefixCase& c = GetParam();
    prime(c);
    file.setAtPrefix(c.key, c.fields, PrefixEdge::BeforeFirst);
    EXPECT_EQ(readFrom(true), c.forwardFromFirst);

    prime(c);
    file.setAtPrefix(c.key, c.fields, PrefixEdge::AfterLast);
    EXPECT_EQ(readFrom(false), c.backwardFromLast);
}

INSTANTIATE_TEST_SUITE_P(Keys, PrefixEdges, ::testing::ValuesIn(prefixCases),
    [](const ::testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.name); });

TEST_F(PrefixScans, ReadingAwayFromAnEdgeLeavesThePrefixOut)
{
    file.rec = Stock {};
    file.rec.GRP = "AB";
    file.setAtPrefix("GrpName", 1, PrefixEdge::BeforeFirst);
    EXPECT_EQ(readFrom(false), (std::vector<Long> { 7 }));

    file.rec = Stock {};
    file.rec.GRP = "AB";
    file.setAtPrefix("GrpName", 1, PrefixEdge::AfterLast);
    EXPECT_EQ(readFrom(true), (std::vector<Long> { 4, 6, 1 }));
}

TEST_F(PrefixScans, TurningBackAfterTheFirstReadReturnsToTheRecordsBeforeIt)
{
    file.rec = Stock {};
    file.rec.GRP = "AB";
    file.setAtPrefix("GrpWeightDay", 1, PrefixEdge::BeforeFirst);
    ASSERT_TRUE(file.next());
    ASSERT_TRUE(file.next());
    EXPECT_EQ(file.rec.ID, 5);
    ASSERT_TRUE(file.previous());
    EXPECT_EQ(file.rec.ID, 3);
    ASSERT_TRUE(file.previous());
    EXPECT_EQ(file.rec.ID, 7);
}

// The way a code change is carried into children: every record of the prefix is rewritten out of it
// while the scan goes on, and none is met twice or missed.
TEST_F(PrefixScans, RewritingEachRecordOutOfThePrefixVisitsEveryOneOnce)
{
    file.rec = Stock {};
    file.rec.GRP = "ab";
    file.setAtPrefix("GrpNameNoCase", 1, PrefixEdge::BeforeFirst);
    std::vector<Long> moved;
    while (file.next() && compareNoCase(file.rec.GRP.view(), "AB") == 0) {
        moved.push_back(file.rec.ID);
        file.rec.GRP = "AA";
        ASSERT_TRUE(file.put());
    }
    EXPECT_EQ(moved, (std::vector<Long> { 1, 2, 5, 3 }));

    file.rec = Stock {};
    file.rec.GRP = "aa";
    file.setAtPrefix("GrpNameNoCase", 1, PrefixEdge::AfterLast);
    EXPECT_EQ(readFrom(false), (std::vector<Long> { 3, 5, 2, 1, 7 }));
}

// A buffer filled by hand, as the tools that do not know a layout fill it, may hold the blanks a
// fixed-width field is padded with.
TEST_F(PrefixScans, AHandFilledBufferWithTrailingBlanksFindsItsRecords)
{
    DynamicFile dynamic(Stock_file);
    ASSERT_TRUE(dynamic.open());
    dynamic.rec.values[static_cast<std::size_t>(Stock::F::GRP)] = std::string("AB    ");
    dynamic.setAtPrefix(Stock_file.keyIndex("GrpName"), 1, PrefixEdge::BeforeFirst);
    std::vector<Long> ids;
    while (dynamic.next() && std::get<std::string>(dynamic.rec.get(static_cast<int>(Stock::F::GRP))) == "AB")
        ids.push_back(static_cast<Long>(std::get<std::int64_t>(dynamic.rec.get(static_cast<int>(Stock::F::ID)))));
    EXPECT_EQ(ids, (std::vector<Long> { 2, 5, 3 }));
}

// Each count of leading fields of every key, at the values of each record and of records deleted
// (no match), both edges and within, both ways, against the order the key's declaration gives.
using KeyedPrefixes = KeyedTest;

TEST_F(KeyedPrefixes, EveryLeadingFieldCountOfEveryKeyFindsBothEdgesWithAndWithoutMatches)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        if (key < 0)
            return;
        std::vector<Keyed> gone;
        removeCodes({ 2, 9, 13 }, &gone);
        const std::vector<Keyed> buffers = goneAndHeld(gone);
        for (std::size_t fields = 1; fields <= rule.parts(); ++fields)
            for (const Keyed& buffer : buffers) {
                SCOPED_TRACE(std::to_string(fields) + " fields of code " + std::to_string(buffer.CODE));
                const KeyedPlace at { rule.valuesOf(buffer), 0 };
                for (PrefixEdge edge : { PrefixEdge::BeforeFirst, PrefixEdge::AfterLast })
                    for (bool forward : { true, false }) {
                        f.rec = buffer;
                        f.setAtPrefix(key, fields, edge);
                        const bool inclusive = (edge == PrefixEdge::BeforeFirst) == forward;
                        EXPECT_EQ(readOn(forward), model.codesFrom(rule, at, fields, false, inclusive, forward))
                            << (edge == PrefixEdge::BeforeFirst ? "before first, " : "after last, ")
                            << (forward ? "forward" : "backward");
                    }
                for (bool forward : { true, false }) {
                    f.rec = buffer;
                    f.setAtPrefix(key, fields, PrefixEdge::Within);
                    EXPECT_EQ(readOn(forward), model.codesWithin(rule, at, fields, forward))
                        << "within, " << (forward ? "forward" : "backward");
                }
            }
        addBack(gone);
    });
}

// The key at an edge is the key of the record a scan set at that edge reads first (none: 33), for
// every key, every count of leading fields (none: the order's ends) and each edge, matched or not.
// Read while a scan stands on a record, whole or of the key's fields alone (then on the scan's own
// statement), it leaves the buffer holding that record and the scan going on from it.
TEST_F(KeyedPrefixes, TheKeyAtAnEdgeIsWhatAScanSetThereReadsFirstAndTheScanUnderWayGoesOn)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        if (key < 0)
            return;
        std::vector<Keyed> gone;
        removeCodes({ 2, 9, 13 }, &gone);
        const std::vector<Keyed> buffers = goneAndHeld(gone);
        const std::vector<KeyedPlace> order = model.order(rule);
        const bool inPart = key % 2 == 1;
        f.readOnly(inPart ? std::vector<int> { static_cast<int>(Keyed_keys[key].components()[0].field) }
                          : std::vector<int> {});
        f.set(key);
        if (inPart)
            f.joinScan();
        ASSERT_TRUE(f.next());
        ASSERT_TRUE(f.next());
        const Position standing = f.position();
        File<Keyed> scan;
        ASSERT_TRUE(scan.open());
        for (std::size_t fields = 0; fields <= rule.parts(); ++fields)
            for (const Keyed& buffer : buffers)
                for (PrefixEdge edge : { PrefixEdge::BeforeFirst, PrefixEdge::AfterLast, PrefixEdge::Within }) {
                    SCOPED_TRACE(std::to_string(fields) + " fields of code " + std::to_string(buffer.CODE) + ", edge "
                        + std::to_string(static_cast<int>(edge)));
                    std::vector<FieldValue> prefix = rule.valuesOf(buffer);
                    prefix.resize(fields);
                    std::vector<FieldValue> read;
                    const Status status = f.keyAtEdge(key, prefix, edge, rule.parts(), read);
                    EXPECT_EQ(f.currentRecord(), standing.record);
                    EXPECT_EQ(f.position().values, standing.values);

                    scan.rec = buffer;
                    scan.setAtPrefix(key, fields, edge);
                    if (edge == PrefixEdge::AfterLast ? scan.previous() : scan.next()) {
                        ASSERT_TRUE(status) << status.message;
                        EXPECT_EQ(read, scan.position().values);
                    } else {
                        EXPECT_EQ(status.code, ErrorCode::NoMoreRecords);
                        EXPECT_TRUE(read.empty());
                    }
                }
        std::vector<std::int64_t> readOnFrom;
        while (f.next())
            readOnFrom.push_back(f.currentRecord());
        std::vector<std::int64_t> after;
        for (auto place = order.begin() + 2; place < order.end(); ++place)
            after.push_back(place->record);
        EXPECT_EQ(readOnFrom, after);
        f.readOnly({});
        addBack(gone);
    });
}

// The details of a page of a list are read for many prefixes at once and then scanned one prefix at
// a time from what was kept: every prefix, matched or not, reads the records a scan of the store reads,
// whole or in part.
TEST_F(KeyedPrefixes, PrefixesReadAheadTogetherReadAsTheStoreReadsEachOne)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        if (key < 0)
            return;
        std::vector<Keyed> gone;
        removeCodes({ 2, 9, 13 }, &gone);
        const std::vector<Keyed> buffers = goneAndHeld(gone);
        for (const bool inPart : { false, true })
            for (std::size_t fields = 1; fields <= rule.parts(); ++fields) {
                f.readOnly(inPart ? std::vector<int> { static_cast<int>(Keyed::F::CODE) } : std::vector<int> {});
                std::vector<std::vector<FieldValue>> prefixes;
                for (const Keyed& buffer : buffers) {
                    f.rec = buffer;
                    std::vector<FieldValue>& prefix = prefixes.emplace_back();
                    for (const KeyPart& part : f.decl().keys[static_cast<std::size_t>(key)].components())
                        if (prefix.size() < fields)
                            prefix.push_back(f.field(part.field));
                }
                ASSERT_TRUE(f.prefetchWithin(key, fields, prefixes));
                for (const Keyed& buffer : buffers) {
                    SCOPED_TRACE(std::to_string(fields) + " fields of code " + std::to_string(buffer.CODE)
                        + (inPart ? ", in part" : ", whole"));
                    const KeyedPlace at { rule.valuesOf(buffer), 0 };
                    for (bool forward : { true, false }) {
                        f.rec = buffer;
                        f.setAtPrefix(key, fields, PrefixEdge::Within);
                        if (inPart)
                            f.joinScan();
                        EXPECT_EQ(readOn(forward), model.codesWithin(rule, at, fields, forward));
                    }
                }
                f.forgetPrefetched();
            }
        f.readOnly({});
        addBack(gone);
    });
}

// What was read ahead is what the prefix scans read, whatever another station writes meanwhile (the
// page shows the file as it stood when its rows were read); a write through the handle itself, or a
// new place of the list, forgets it.
TEST_F(PrefixScans, PrefixesReadAheadServeTheirScansUntilForgotten)
{
    const int key = Stock_file.keyIndex("GrpNameNoCase");
    const auto within = [&](std::string_view grp) {
        file.rec = Stock {};
        file.rec.GRP = grp;
        file.setAtPrefix(key, 1, PrefixEdge::Within);
        return readFrom(true);
    };
    ASSERT_TRUE(file.prefetchWithin(key, 1, { { std::string("ab") }, { std::string("ñu") }, { std::string("A") } }));
    EXPECT_TRUE(file.prefetched(key, { std::string("AB") }));
    EXPECT_FALSE(file.prefetched(key, { std::string("AC") }));

    File<Stock> other;
    ASSERT_TRUE(other.open());
    other.rec = Stock {};
    other.rec.ID = 8;
    other.rec.GRP = "Ab";
    other.rec.NAME = "nuevo";
    ASSERT_TRUE(other.add());

    EXPECT_EQ(within("AB"), (std::vector<Long> { 1, 2, 5, 3 }));
    EXPECT_EQ(within("A"), (std::vector<Long> { 7 }));
    EXPECT_EQ(within("AC"), (std::vector<Long> { 6 })) << "a prefix not read ahead is read from the store";

    file.rec = Stock {};
    file.rec.ID = 9;
    file.rec.GRP = "AB";
    file.rec.NAME = "zz";
    ASSERT_TRUE(file.add());
    EXPECT_EQ(within("AB"), (std::vector<Long> { 8, 1, 2, 5, 9, 3 }));
}

// Whole-number codes read ahead together (on a server, one array of codes): a code given twice still
// reads its records once, and a fraction, which no whole number equals, reads none and fails nothing.
TEST_F(PrefixScans, WholeNumberPrefixesReadAheadGiveEachRecordOnceWhateverTheCodesRepeat)
{
    const int key = Stock_file.keyIndex("DayGrp");
    ASSERT_TRUE(file.prefetchWithin(key, 1,
        { { std::int64_t { 20 } }, { std::int64_t { 10 } }, { std::int64_t { 20 } }, { 7.5 }, { 30.0 },
            { std::int64_t { 99 } } }));
    const std::vector<std::pair<Long, std::vector<Long>>> cases { { 20, { 2, 5 } }, { 10, { 1, 3 } }, { 30, { 4 } },
        { 99, {} } };
    for (const auto& [day, ids] : cases) {
        SCOPED_TRACE("day " + std::to_string(day));
        EXPECT_TRUE(file.prefetched(key, { std::int64_t { day } }));
        file.rec = Stock {};
        file.rec.DAY = day;
        file.setAtPrefix(key, 1, PrefixEdge::Within);
        EXPECT_EQ(readFrom(true), ids);
    }
}

// A server sends a scan's rows a batch at a time: the codes of the rows after the one just read are
// there to be looked at without reading them. A local store steps row by row and has none.
TEST_F(PrefixScans, TheRowsAlreadySentAreSeenAheadWithoutReadingThem)
{
    file.set(Stock_file.keyIndex("GrpName"));
    file.expectRows(4);
    ASSERT_TRUE(file.next());
    const auto ahead = file.fetchedAhead({ static_cast<int>(Stock::F::ID), static_cast<int>(Stock::F::GRP) }, 10);
    if (!onServer()) {
        EXPECT_TRUE(ahead.empty());
    } else {
        ASSERT_EQ(ahead.size(), 3u);
        EXPECT_EQ(ahead[0], (std::vector<FieldValue> { std::int64_t { 2 }, std::string("AB") }));
        EXPECT_EQ(ahead[2], (std::vector<FieldValue> { std::int64_t { 3 }, std::string("AB") }));
    }
    EXPECT_EQ(readFrom(true), (std::vector<Long> { 2, 5, 3, 4, 6, 1 })) << "looking ahead reads nothing";
}

} // namespace
} // namespace vlm::test
