#include "engine_fixture.h"
#include "keyed_fixture.h"

namespace vlm::test {
namespace {

using Scans = EngineTest;

TEST_F(Scans, StartAtTheBufferValueAndGoBothWays)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(1, "A", 10), item(2, "B", 20), item(3, "C", 20), item(4, "D", 30) });

    f.clear();
    f.rec.DAY = 20;
    f.setAtBuffer("ByDayCode");
    std::vector<Long> forward;
    while (f.next())
        forward.push_back(f.rec.CODE);
    EXPECT_EQ(forward, (std::vector<Long> { 2, 3, 4 }));

    f.clear();
    f.rec.DAY = 20;
    f.rec.CODE = 2;
    f.setAtBuffer("ByDayCode");
    std::vector<Long> backward;
    while (f.previous())
        backward.push_back(f.rec.CODE);
    EXPECT_EQ(backward, (std::vector<Long> { 2, 1 }));
}

TEST_F(Scans, TurningBackReadsTheRecordsBeforeTheCurrentOne)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(1, "A", 1), item(2, "B", 1), item(3, "C", 1), item(4, "D", 1) });

    f.set("ByDayCode");
    ASSERT_TRUE(f.next());
    ASSERT_TRUE(f.next());
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.rec.CODE, 3);
    ASSERT_TRUE(f.previous());
    EXPECT_EQ(f.rec.CODE, 2);
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.rec.CODE, 3);
}

TEST_F(Scans, AScanGoesOnRightWhenItsOwnLoopRewritesAndDeletes)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    for (Long code = 1; code <= 50; ++code)
        addAll(f, { item(code, "N" + std::to_string(code), code % 5) });

    f.set("ByDayCode");
    int seen = 0;
    while (f.next()) {
        ++seen;
        if (f.rec.CODE % 2 == 0) {
            ASSERT_TRUE(f.remove());
        } else {
            f.rec.AMOUNT = 1;
            ASSERT_TRUE(f.put());
        }
    }
    EXPECT_EQ(seen, 50);
    EXPECT_EQ(f.records(), 25);
}

TEST_F(Scans, APositionBringsBackTheSameRecordAfterOtherReads)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(1, "A", 5), item(2, "B", 5), item(3, "C", 5) });

    f.set("ByDayDesc");
    ASSERT_TRUE(f.next());
    ASSERT_TRUE(f.next());
    const Position remembered = f.position();
    ASSERT_TRUE(f.next());

    f.reset(remembered);
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.rec.CODE, 2);
    f.clear();
    ASSERT_TRUE(f.get(remembered));
    EXPECT_EQ(f.rec.CODE, 2);
}

TEST_F(Scans, AClosedFileAnswersReadsWithAnErrorInsteadOfCrashing)
{
    File<Item> f;
    f.setAtBuffer("ByName");
    EXPECT_FALSE(f.next());
    EXPECT_FALSE(f.get("ByName"));
    EXPECT_FALSE(f.put());
}

TEST_F(Scans, FileOrderIsTheOrderOfEntry)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(9, "Z", 1), item(1, "A", 1), item(5, "M", 1) });
    std::vector<Long> codes;
    f.set();
    while (f.next())
        codes.push_back(f.rec.CODE);
    EXPECT_EQ(codes, (std::vector<Long> { 9, 1, 5 }));
}

TEST_F(Scans, BulkWritesBetweenStreamAndFlushLandTogether)
{
    File<Item> writer, reader;
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(reader.open());
    ASSERT_TRUE(writer.stream());
    for (Long code = 1; code <= 500; ++code)
        addAll(writer, { item(code, "N" + std::to_string(code), code) });
    ASSERT_TRUE(writer.flush());
    EXPECT_EQ(reader.records(), 500);

    ASSERT_TRUE(writer.stream());
    addAll(writer, { item(501, "ULTIMO", 1) });
    writer.close(); // closing a streaming file flushes it
    EXPECT_EQ(reader.records(), 501);
}

TEST_F(Scans, JustPastARememberedRecordTheNextReadIsItsNeighbourEitherWay)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(1, "A", 5), item(2, "B", 5), item(3, "C", 5) });
    f.set("ByDayDesc");
    ASSERT_TRUE(f.next());
    ASSERT_TRUE(f.next());
    const Position middle = f.position();

    f.resetAfter(middle);
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.rec.CODE, 3);
    f.resetAfter(middle);
    ASSERT_TRUE(f.previous());
    EXPECT_EQ(f.rec.CODE, 1);
}

// In the order of a unique key of one field a remembered record is found by its value, whatever
// place it was entered in: the codes and names here run against the order of entry.
TEST_F(Scans, AUniqueOneFieldKeyComesBackToARememberedRecordAndItsNeighbours)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(40, "D", 1), item(30, "C", 1), item(20, "B", 1), item(10, "A", 1) });
    for (const char* key : { "ByCode", "ByName" }) {
        SCOPED_TRACE(key);
        f.set(key);
        ASSERT_TRUE(f.next());
        ASSERT_TRUE(f.next());
        const Position second = f.position();
        ASSERT_EQ(f.rec.CODE, 20);

        f.reset(second);
        ASSERT_TRUE(f.next());
        EXPECT_EQ(f.rec.CODE, 20);
        f.reset(second);
        ASSERT_TRUE(f.previous());
        EXPECT_EQ(f.rec.CODE, 20);
        f.resetAfter(second);
        ASSERT_TRUE(f.next());
        EXPECT_EQ(f.rec.CODE, 30);
        f.resetAfter(second);
        ASSERT_TRUE(f.previous());
        EXPECT_EQ(f.rec.CODE, 10);
    }
}

// Every record of every kind of key, entered against the key's order, remembered and come back to:
// the scan reads on from it (reset) or from its neighbour (resetAfter), either way, to the order's end,
// first and last records included.
using KeyedScans = KeyedTest;

TEST_F(KeyedScans, EveryKindOfKeyResumesAtEachRememberedRecordAndJustPastItBothWays)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        const std::vector<Position> places = placesIn(key);
        ASSERT_EQ(places.size(), model.order(rule).size());
        expectResumesAtEach(places, rule);
        for (const Position& place : places) {
            SCOPED_TRACE("record " + std::to_string(place.record));
            const KeyedPlace at { place.values, place.record };
            // Two reads on and a turn back: the record before the second, the first read.
            for (bool forward : { true, false }) {
                const std::vector<Long> onward = model.codesFrom(rule, at, rule.parts(), true, true, forward);
                if (onward.size() < 2)
                    continue;
                f.reset(place);
                ASSERT_TRUE(forward ? f.next() : f.previous());
                ASSERT_TRUE(forward ? f.next() : f.previous());
                ASSERT_TRUE(forward ? f.previous() : f.next());
                EXPECT_EQ(f.rec.CODE, onward[0]) << (forward ? "forward and back" : "backward and on");
            }
        }
    });
}

// Records remembered, then some deleted and some moved elsewhere in the order: coming back to any of
// them, the scan takes up at the place it had.
TEST_F(KeyedScans, ARememberedRecordDeletedOrMovedSinceResumesAtItsOldPlace)
{
    int turn = 0;
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        const std::vector<Position> places = placesIn(key);
        ASSERT_GE(places.size(), 6u);
        const std::size_t last = places.size() - 1, middle = places.size() / 2;
        // Two scans of another window stand on records about to go: one read forward to the middle
        // record, one read backward to the last record but one.
        File<Keyed> down, up;
        ASSERT_TRUE(down.open());
        ASSERT_TRUE(up.open());
        down.set(key);
        for (std::size_t i = 0; i <= middle; ++i)
            ASSERT_TRUE(down.next());
        up.set(key);
        for (std::size_t i = last; i >= last - 1; --i)
            ASSERT_TRUE(up.previous());
        std::vector<Keyed> gone;
        removeCodes(
            { model.codeAt(places[0].record), model.codeAt(places[middle].record), model.codeAt(places[last].record) },
            &gone);
        for (std::size_t i : { std::size_t { 1 }, middle + 1, last - 1 }) {
            KeyedModel::Held* held = model.find(model.codeAt(places[i].record));
            ASSERT_NE(held, nullptr);
            moveKeyValues(held->record, ++turn);
            ASSERT_TRUE(f.get(Position { -1, held->place, {} }));
            f.rec = held->record;
            ASSERT_TRUE(f.put());
        }
        EXPECT_EQ(readOn(down, true),
            model.codesFrom(rule, { places[middle].values, places[middle].record }, rule.parts(), true, false, true));
        EXPECT_EQ(readOn(up, false),
            model.codesFrom(
                rule, { places[last - 1].values, places[last - 1].record }, rule.parts(), true, false, false));
        expectResumesAtEach(places, rule);
        addBack(gone);
    });
}

} // namespace
} // namespace vlm::test
