#include "keyed_fixture.h"

#include <algorithm>
#include <set>
#include <utility>

namespace vlm::test {
namespace {

// A scan told where it ends, or how many records its caller reads, reads what the same scan read to its
// end would, cut at the end: every key and leading field count, ends with and without records of their
// own, and batches of one record so that every read goes on from a cut.
using KeyedScanEnds = KeyedTest;

// The codes of `from` that are also in `kept`, in `from`'s order.
std::vector<Long> keptOf(const std::vector<Long>& from, const std::vector<Long>& kept)
{
    const std::set<Long> keep(kept.begin(), kept.end());
    std::vector<Long> out;
    std::copy_if(from.begin(), from.end(), std::back_inserter(out), [&](Long code) { return keep.contains(code); });
    return out;
}

TEST_F(KeyedScanEnds, EveryLeadingFieldCountOfEveryKeyEndsAfterTheEndsRecordsEitherWay)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        if (key < 0)
            return;
        std::vector<Keyed> gone;
        removeCodes({ 2, 9, 13 }, &gone);
        std::vector<Keyed> ends = gone;
        for (const KeyedModel::Held& h : model.held)
            ends.push_back(h.record);
        const std::vector<KeyedPlace> order = model.order(rule);
        const KeyedPlace& start = order[order.size() / 3];
        int turn = 0;
        for (std::size_t fields = 1; fields <= rule.parts(); ++fields)
            for (const Keyed& end : ends) {
                SCOPED_TRACE(std::to_string(fields) + " fields, ending at code " + std::to_string(end.CODE));
                const KeyedPlace at { rule.valuesOf(end), 0 };
                const int rows = ++turn % 2; // one record a batch, or as the engine sizes them
                for (bool forward : { true, false }) {
                    // Reading forward nothing after the end's values; back, nothing before them.
                    std::vector<Long> expected = model.codesFrom(rule, at, fields, false, true, !forward);
                    std::reverse(expected.begin(), expected.end());
                    f.set(key);
                    f.rec = end;
                    f.endAtPrefix(fields);
                    f.expectRows(rows);
                    EXPECT_EQ(readOn(forward), expected) << "from the edge, " << (forward ? "forward" : "backward");

                    f.rec = model.find(model.codeAt(start.record))->record;
                    f.setAtPrefix(key, fields, forward ? PrefixEdge::BeforeFirst : PrefixEdge::AfterLast);
                    f.rec = end;
                    f.endAtPrefix(fields);
                    f.expectRows(rows);
                    EXPECT_EQ(
                        readOn(forward), keptOf(model.codesFrom(rule, start, fields, false, true, forward), expected))
                        << "from a record's values, " << (forward ? "forward" : "backward");
                }
            }
        addBack(gone);
    });
}

TEST_F(KeyedScanEnds, ScansExpectingOneRecordAtATimeReadEveryOrderWholeAndResumeAtARecord)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        const std::vector<Position> places = placesIn(key);
        const Position& middle = places[places.size() / 2];
        for (bool forward : { true, false }) {
            std::vector<Long> whole = model.codes(model.order(rule));
            if (!forward)
                std::reverse(whole.begin(), whole.end());
            f.set(key);
            f.expectRows(1);
            EXPECT_EQ(readOn(forward), whole) << (forward ? "forward" : "backward");

            f.resetAfter(middle);
            f.expectRows(1);
            EXPECT_EQ(readOn(forward),
                model.codesFrom(rule, { middle.values, middle.record }, rule.parts(), true, false, forward))
                << "past the middle record, " << (forward ? "forward" : "backward");
        }
    });
}

// A server's statement holds the size of the batch it sends: pages of every size, more sizes than
// one scan keeps prepared, each read on past its batch to the order's end, either way.
TEST_F(KeyedScanEnds, PagesOfEverySizeReadOnPastTheirBatchToTheOrdersEnd)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        const std::vector<Position> places = placesIn(key);
        const Position& from = places[places.size() / 3];
        for (int rows = 1; rows <= 9; ++rows)
            for (bool forward : { true, false }) {
                f.resetAfter(from);
                f.expectRows(rows);
                EXPECT_EQ(readOn(forward),
                    model.codesFrom(rule, { from.values, from.record }, rule.parts(), true, false, forward))
                    << rows << " rows a batch, " << (forward ? "forward" : "backward");
            }
    });
}

// A caller that tells, before each read, how many records it still reads has each batch that ends
// followed by one of that size, down to a record at a time; the scan reads the same records.
TEST_F(KeyedScanEnds, BatchesSizedByWhatTheCallerStillReadsGoOnToTheOrdersEnd)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        const std::vector<Position> places = placesIn(key);
        const Position& from = places[places.size() / 3];
        for (const auto& [first, more] : { std::pair { 1, 1 }, std::pair { 2, 3 }, std::pair { 5, 1 } })
            for (bool forward : { true, false }) {
                f.resetAfter(from);
                f.expectRows(first);
                std::vector<Long> read;
                for (;;) {
                    f.expectMoreRows(more);
                    if (!(forward ? f.next() : f.previous()))
                        break;
                    read.push_back(f.rec.CODE);
                }
                EXPECT_EQ(read, model.codesFrom(rule, { from.values, from.record }, rule.parts(), true, false, forward))
                    << first << " records, then " << more << " at a time, " << (forward ? "forward" : "backward");
            }
    });
}

// A sum ahead adds what reading the scan set on would read, to its end, whatever the key and leading
// field count, from a prefix's edge or a record's values, and leaves the scan reading as it stood.
TEST_F(KeyedScanEnds, ASumAheadAddsWhatReadingOnWouldRead)
{
    const auto priceOf = [&](const std::vector<Long>& codes) {
        double sum = 0;
        for (Long code : codes)
            sum += model.find(code)->record.PRICE;
        return sum;
    };
    const int price = static_cast<int>(Keyed::F::PRICE);
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        if (key < 0)
            return;
        const std::vector<KeyedPlace> order = model.order(rule);
        const KeyedPlace& start = order[order.size() / 3];
        const Keyed& end = model.find(model.codeAt(order[order.size() * 2 / 3].record))->record;
        for (std::size_t fields = 1; fields <= rule.parts(); ++fields) {
            SCOPED_TRACE(std::to_string(fields) + " fields");
            f.rec = model.find(model.codeAt(start.record))->record;
            f.setAtPrefix(key, fields, PrefixEdge::BeforeFirst);
            f.rec = end;
            f.endAtPrefix(fields);
            const std::vector<Long> expected = keptOf(model.codesFrom(rule, start, fields, false, true, true),
                model.codesFrom(rule, { rule.valuesOf(end), 0 }, fields, false, true, false));
            double total = -1;
            ASSERT_TRUE(f.sumAhead(price, total));
            EXPECT_DOUBLE_EQ(total, priceOf(expected));
            EXPECT_EQ(readOn(true), expected) << "read after the sum";
        }
        // Past a record read, the sum goes on from it to the order's end.
        f.set(key);
        ASSERT_TRUE(f.next());
        std::vector<Long> rest = model.codes(order);
        rest.erase(rest.begin());
        double total = -1;
        ASSERT_TRUE(f.sumAhead(price, total));
        EXPECT_DOUBLE_EQ(total, priceOf(rest));
    });
}

TEST_F(KeyedScanEnds, ASumOfAnEmptyRangeIsZeroAndATextIsRefused)
{
    ASSERT_TRUE(f.open());
    model = enterKeyed(f, inEntryOrder(Entry::Shuffled));
    f.rec.CODE = 1000;
    f.setAtPrefix("ByCode", 1, PrefixEdge::BeforeFirst);
    f.endAtPrefix(1);
    double total = -1;
    ASSERT_TRUE(f.sumAhead(static_cast<int>(Keyed::F::PRICE), total));
    EXPECT_EQ(total, 0.0);
    EXPECT_FALSE(f.sumAhead(static_cast<int>(Keyed::F::NAME), total));
}

// A write in the middle of an ended scan makes it read again from where it stood: still to its end.
TEST_F(KeyedScanEnds, AWriteInTheMiddleOfAScanKeepsItsEnd)
{
    ASSERT_TRUE(f.open());
    model = enterKeyed(f, inEntryOrder(Entry::Shuffled));
    f.rec.CODE = 3;
    f.setAtBuffer("ByCode");
    f.rec.CODE = 10;
    f.endAtPrefix(1);
    f.expectRows(2);
    std::vector<Long> read;
    while (f.next()) {
        read.push_back(f.rec.CODE);
        f.rec.PRICE = f.rec.PRICE + 1;
        ASSERT_TRUE(f.put());
    }
    EXPECT_EQ(read, (std::vector<Long> { 3, 4, 5, 6, 7, 8, 9, 10 }));

    // A scan set anew reads to the order's end again.
    f.rec.CODE = 12;
    f.setAtBuffer("ByCode");
    EXPECT_EQ(readOn(true), (std::vector<Long> { 12, 13, 14 }));
}

} // namespace
} // namespace vlm::test
