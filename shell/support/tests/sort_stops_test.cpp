#include "dictionary/tests/engine_fixture.h"
#include "shell/support/browse/browse_view.h"
#include "shell/support/browse/scroll_stops.h"
#include "shell/support/browse/sort_stops.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

// Items whose names differ in case and accents and share roots, on days that repeat: every sort kind a
// list's scroll stops stand on (a text and a number free field, either way, held to a range, a bound
// and a start, a filter) over the same records.
class SortStopsEnds : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(items.open());
        ASSERT_TRUE(station.open());
        const std::array names { "aceite", "Azúcar rubia", "Café molido", "Ñandú", "zapato", "Zapallo", "arroz", "Éter",
            "café en grano", "manzana", "MANGO", "ñoqui" };
        for (Long code = 1; code <= static_cast<Long>(names.size()); ++code)
            addAll(
                items, { item(code, names[static_cast<std::size_t>(code - 1)], 80000 + code % 4 * 10 + (code == 7)) });
    }

    int keyOf(const char* label) const { return items.decl().keyIndex(label); }

    // The stops as the list made them reading each end of its order whole (its record, and the list's
    // reading of it) where the order has both ends; not made otherwise.
    SortStops madeFromWholeEnds()
    {
        SortStops stops;
        SortStops::KnownEnds ends;
        for (const bool last : { false, true }) {
            if (!view.readEnd(last))
                return stops;
            (last ? ends.last : ends.first) = view.file().field(view.freeField());
        }
        EXPECT_TRUE(stops.build(view, Letters, ends));
        return stops;
    }

    // Both give every record's thumb, and the values outside the order's, as the stops made from the whole
    // ends do, and a drag to each thumb goes to the same value.
    void expectSameStops(const SortStops& made, const SortStops& expected)
    {
        ASSERT_EQ(made.ready(), expected.ready());
        if (!expected.ready())
            return;
        std::vector<FieldValue> values { std::string(), std::string("ZZZZ"), std::int64_t { 0 },
            std::int64_t { 99999 } };
        items.set(keyOf("ByCode"));
        while (items.next())
            values.push_back(items.field(view.freeField()));
        for (const FieldValue& value : values)
            EXPECT_EQ(made.thumbFor(value), expected.thumbFor(value)) << detail::asText(value);
        for (int thumb = 1; thumb <= SortStops::Count; ++thumb)
            EXPECT_EQ(made.valueAt(thumb), expected.valueAt(thumb)) << thumb;
    }

    static constexpr int Letters = StopLetters | StopDigits | StopLowerCase;
    File<Item> items; // the list's
    File<Item> station; // another station's
    BrowseView view { items, &recordOps<Item>(), &items.rec };
};

TEST_F(SortStopsEnds, EverySortKindGivesTheThumbsAndDragsOfItsWholeEnds)
{
    using Limit = std::optional<FieldValue>;
    const std::function<bool()> evenCodes = [this] { return items.rec.CODE % 2 == 0; };
    const struct {
        const char* name;
        const char* key;
        std::vector<FieldValue> range;
        Limit bound;
        Limit start;
        bool filtered;
    } cases[] = {
        { "text, ascending, without regard to case", "ByName", {}, {}, {}, false },
        { "number, descending", "ByDayDesc", {}, {}, {}, false },
        { "a range, its number free", "ByDayCode", { std::int64_t { 80020 } }, {}, {}, false },
        { "a range of one record", "ByDayCode", { std::int64_t { 80021 } }, {}, {}, false },
        { "a range of no record", "ByDayCode", { std::int64_t { 80025 } }, {}, {}, false },
        { "a range, a descending number free", "ByNameDayMixed", { std::string("MANZANA") }, {}, {}, false },
        { "a bound and a start", "ByCode", {}, std::int64_t { 9 }, std::int64_t { 4 }, false },
        { "a bound and a start, descending", "ByDayDesc", {}, std::int64_t { 80010 }, std::int64_t { 80030 }, false },
        { "a text bound and start", "ByName", {}, std::string("MANZANA"), std::string("b"), false },
        { "a bound and a start in a range", "ByDayCode", { std::int64_t { 80010 } }, std::int64_t { 9 },
            std::int64_t { 2 }, false },
        { "a start past every record", "ByCode", {}, {}, std::int64_t { 50 }, false },
        { "a bound before every record", "ByName", {}, std::string("A"), {}, false },
        { "a filter", "ByName", {}, {}, {}, true },
        { "a filter in a range", "ByDayCode", { std::int64_t { 80010 } }, {}, {}, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.setOrder(keyOf(c.key), c.range, c.filtered ? evenCodes : std::function<bool()> {}, c.bound, c.start);
        const SortStops expected = madeFromWholeEnds();
        SortStops made;
        ASSERT_TRUE(made.build(view, Letters));
        expectSameStops(made, expected);
    }
}

// The ends are read when the stops are made (a list shown again, re-read): a record another station
// added past the last since moves the high end, as it moves the stops made from the whole ends.
TEST_F(SortStopsEnds, AnotherStationsRecordPastTheEndMovesTheHighStop)
{
    view.setOrder(keyOf("ByName"));
    SortStops before;
    ASSERT_TRUE(before.build(view, Letters));
    const FieldValue high = before.valueAt(SortStops::Count);
    addAll(station, { item(40, "último", 80000) });

    SortStops after;
    ASSERT_TRUE(after.build(view, Letters));
    EXPECT_NE(after.valueAt(SortStops::Count), high);
    expectSameStops(after, madeFromWholeEnds());
}

} // namespace
} // namespace vlm::test
