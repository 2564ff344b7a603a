#include "dictionary/tests/key_kinds.h"
#include "shell/support/browse/browse_page.h"
#include "shell/support/browse/scroll_stops.h"
#include "shell/support/browse/sort_stops.h"
#include "shell/support/tests/browse_test_files.h"
#include "shell/support/tests/support_test_kit.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

std::string twoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Thirty items, codes 1 to 30, named "ITEM 01" to "ITEM 30", in families A, B and C by turns, the
// item with code n added on day n; the page shows five rows.
class BrowsePageTest : public ::testing::Test {
protected:
    static constexpr int Rows = 5;

    void SetUp() override
    {
        ASSERT_TRUE(items.open().isOk());
        ASSERT_TRUE(station.open().isOk());
        ASSERT_TRUE(families.open().isOk());
        std::vector<Item> all;
        for (int code = 1; code <= 30; ++code)
            all.push_back(item(code, "ITEM " + twoDigits(code), std::string(1, static_cast<char>('A' + (code - 1) % 3)),
                code * 1.5, "NO", code));
        addAll(station, all);
        page.setCapacity(Rows);
        order("ByCode");
    }

    void order(std::string_view key, std::vector<FieldValue> range = {}, std::function<bool()> filter = {})
    {
        view.setOrder(items.decl().keyIndex(key), std::move(range), [this, filter] {
            ++reads;
            return !filter || filter();
        });
    }

    std::vector<Long> codes() const
    {
        std::vector<Long> out;
        for (const BrowseRow& row : page.rows())
            out.push_back(static_cast<Long>(detail::asInt(row.cells.at(0))));
        return out;
    }

    Long highlightedCode() const
    {
        return page.highlighted() ? static_cast<Long>(detail::asInt(page.highlighted()->cells.at(0))) : 0;
    }

    // The place of an item in the view's order, as a form that wrote it would leave it.
    Position placeOf(Long code)
    {
        items.rec.CODE = code;
        EXPECT_TRUE(items.get("ByCode").isOk());
        return view.position();
    }

    void locate(Long code)
    {
        view.toValue(std::int64_t { code });
        ASSERT_TRUE(page.locateFromView().isOk());
    }

    void remove(Long code)
    {
        station.rec.CODE = code;
        ASSERT_TRUE(station.get("ByCode").isOk());
        ASSERT_TRUE(station.remove().isOk());
    }

    static std::vector<Long> run(Long from, Long to, Long step = 1)
    {
        std::vector<Long> out;
        for (Long code = from; step > 0 ? code <= to : code >= to; code += step)
            out.push_back(code);
        return out;
    }

    InstallFolder folder;
    File<Item> items; // the list's own
    File<Item> station; // another station's
    File<Family> families;
    BrowseView view { items };
    BrowsePage page { view, [this](BrowseRow& row) {
                         row.cells = { items.field(static_cast<int>(Item::F::CODE)),
                             families.field(static_cast<int>(Family::F::NAME)) };
                     } };
    int reads = 0;
};

TEST_F(BrowsePageTest, TheFirstAndTheLastPageReadOnlyTheirOwnRecords)
{
    ASSERT_TRUE(page.fillFromStart().isOk());
    EXPECT_EQ(codes(), run(1, 5));
    EXPECT_EQ(highlightedCode(), 1);
    EXPECT_TRUE(page.startsOrder());
    EXPECT_EQ(reads, Rows);

    reads = 0;
    ASSERT_TRUE(page.fillFromEnd().isOk());
    EXPECT_EQ(codes(), run(26, 30));
    EXPECT_EQ(highlightedCode(), 30);
    EXPECT_TRUE(page.endsOrder());
    EXPECT_EQ(reads, Rows);
}

// A start and a bound hold a list to a stretch of its order: its first and last pages, and a value
// located before its start, read none of the records outside it.
TEST_F(BrowsePageTest, AStartAndABoundReadOnlyTheRecordsBetweenThem)
{
    view.setOrder(
        items.decl().keyIndex("ByCode"), {},
        [this] {
            ++reads;
            return true;
        },
        std::int64_t { 20 }, std::int64_t { 11 });
    ASSERT_TRUE(page.fillFromStart().isOk());
    EXPECT_EQ(codes(), run(11, 15));
    EXPECT_EQ(reads, Rows);
    EXPECT_TRUE(page.startsOrder());

    reads = 0;
    ASSERT_TRUE(page.fillFromEnd().isOk());
    EXPECT_EQ(codes(), run(16, 20));
    EXPECT_EQ(reads, Rows);

    locate(3);
    EXPECT_EQ(highlightedCode(), 11);
    ASSERT_TRUE(page.fillFromEnd().isOk());
    for (int i = 0; i < 3; ++i)
        page.scrollPage(BrowsePage::Way::Backward);
    EXPECT_EQ(codes(), run(11, 15));
}

TEST_F(BrowsePageTest, ARowMoveShiftsThePageOnlyAtItsEdge)
{
    ASSERT_TRUE(page.fillFromStart().isOk());
    for (int i = 0; i < Rows - 1; ++i)
        ASSERT_TRUE(page.scrollOne(BrowsePage::Way::Forward).isOk());
    EXPECT_EQ(reads, Rows);
    EXPECT_EQ(highlightedCode(), 5);

    bool ended = true;
    ASSERT_TRUE(page.scrollOne(BrowsePage::Way::Forward, &ended).isOk());
    EXPECT_FALSE(ended);
    EXPECT_EQ(codes(), run(2, 6));
    EXPECT_EQ(highlightedCode(), 6);
    EXPECT_FALSE(page.startsOrder());
    EXPECT_EQ(reads, Rows + 1); // only the new row: reading on starts just past the edge row

    ASSERT_TRUE(page.fillFromEnd().isOk());
    ASSERT_TRUE(page.scrollOne(BrowsePage::Way::Forward, &ended).isOk());
    EXPECT_TRUE(ended);
    EXPECT_EQ(codes(), run(26, 30));
    EXPECT_EQ(highlightedCode(), 30);
}

TEST_F(BrowsePageTest, APageMoveKeepsTheRowNumberUntilTheOrderEnds)
{
    const struct {
        const char* name;
        Long locateAt;
        int row;
        BrowsePage::Way way;
        std::vector<Long> page;
        Long highlighted;
        bool ended;
    } cases[] = {
        { "a whole page down", 1, 2, BrowsePage::Way::Forward, run(6, 10), 8, false },
        { "down to the last page", 21, 2, BrowsePage::Way::Forward, run(26, 30), 28, false },
        { "down past the end", 24, 1, BrowsePage::Way::Forward, run(26, 30), 30, true },
        { "up past the start", 3, 1, BrowsePage::Way::Backward, run(1, 5), 1, true },
        { "a whole page up", 11, 3, BrowsePage::Way::Backward, run(6, 10), 9, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        locate(c.locateAt);
        page.setCurrent(c.row);
        bool ended = !c.ended;
        ASSERT_TRUE(page.scrollPage(c.way, &ended).isOk());
        EXPECT_EQ(codes(), c.page);
        EXPECT_EQ(highlightedCode(), c.highlighted);
        EXPECT_EQ(ended, c.ended);
    }
}

TEST_F(BrowsePageTest, ALocatedRecordComesFirstUnlessTheOrderEndsWithinAPage)
{
    const struct {
        const char* name;
        Long value;
        std::vector<Long> page;
        Long highlighted;
    } cases[] = {
        { "in the middle", 12, run(12, 16), 12 },
        { "before the first", -5, run(1, 5), 1 },
        { "near the end", 28, run(26, 30), 28 },
        { "beyond the last", 99, run(26, 30), 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reads = 0;
        locate(c.value);
        EXPECT_EQ(codes(), c.page);
        EXPECT_EQ(highlightedCode(), c.highlighted);
        EXPECT_LE(reads, 2 * Rows + 1);
    }
}

TEST_F(BrowsePageTest, ARememberedRecordIsFoundAmongEqualKeyValues)
{
    std::vector<Item> twins;
    for (Long code = 40; code < 45; ++code)
        twins.push_back(item(code, "TWIN"));
    addAll(station, twins);
    order("ByName");

    view.toRecord(placeOf(43));
    ASSERT_TRUE(page.locateFromView().isOk());
    EXPECT_EQ(highlightedCode(), 43);

    view.toValue(std::string("twin"));
    ASSERT_TRUE(page.locateFromView().isOk());
    EXPECT_EQ(highlightedCode(), 40); // a value finds the first record holding it
}

TEST_F(BrowsePageTest, ARefreshKeepsTheHighlightedRecordAndClosesGaps)
{
    ASSERT_TRUE(page.fillFromStart().isOk());
    page.setCurrent(2);
    remove(2);
    ASSERT_TRUE(page.refresh().isOk());
    EXPECT_EQ(codes(), (std::vector<Long> { 1, 3, 4, 5, 6 }));
    EXPECT_EQ(highlightedCode(), 3);

    // The highlighted record deleted: the row that takes its place is highlighted.
    remove(3);
    page.dropHighlighted();
    ASSERT_TRUE(page.refresh().isOk());
    EXPECT_EQ(codes(), (std::vector<Long> { 1, 4, 5, 6, 7 }));
    EXPECT_EQ(highlightedCode(), 4);

    // The last row of the last page deleted: the page takes the row before it.
    ASSERT_TRUE(page.fillFromEnd().isOk());
    remove(30);
    page.dropHighlighted();
    ASSERT_TRUE(page.refresh().isOk());
    EXPECT_EQ(codes(), run(25, 29));
    EXPECT_EQ(highlightedCode(), 29);
}

TEST_F(BrowsePageTest, ARangeReadsOnlyItsOwnRecords)
{
    order("ByFamily", { std::string("b") });
    ASSERT_TRUE(page.fillFromStart().isOk());
    EXPECT_EQ(codes(), (std::vector<Long> { 2, 5, 8, 11, 14 }));
    ASSERT_TRUE(page.fillFromEnd().isOk());
    EXPECT_EQ(codes(), (std::vector<Long> { 17, 20, 23, 26, 29 }));
    locate(99);
    EXPECT_EQ(codes(), (std::vector<Long> { 17, 20, 23, 26, 29 }));
    locate(12);
    EXPECT_EQ(codes(), (std::vector<Long> { 14, 17, 20, 23, 26 }));

    order("ByFamily", { std::string("Z") });
    ASSERT_TRUE(page.fillFromStart().isOk());
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(page.current(), -1);
    ASSERT_TRUE(page.fillFromEnd().isOk());
    EXPECT_TRUE(page.empty());

    // A new record of the range starts with the range's values.
    order("ByFamily", { std::string("C") });
    items.clearRecord();
    view.primeRange();
    EXPECT_EQ(items.rec.FAMILY, "C");
}

TEST_F(BrowsePageTest, ADescendingKeyRunsFromItsHighestValue)
{
    order("ByAddedDesc");
    ASSERT_TRUE(page.fillFromStart().isOk());
    EXPECT_EQ(codes(), run(30, 26, -1));
    locate(12);
    EXPECT_EQ(codes(), run(12, 8, -1));
    ASSERT_TRUE(page.fillFromEnd().isOk());
    EXPECT_EQ(codes(), run(5, 1, -1));
}

TEST_F(BrowsePageTest, AFilterPassesOverTheRecordsItRefuses)
{
    order("ByCode", {}, [this] { return items.rec.CODE % 4 == 0; });
    ASSERT_TRUE(page.fillFromStart().isOk());
    EXPECT_EQ(codes(), (std::vector<Long> { 4, 8, 12, 16, 20 }));
    ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Forward).isOk());
    EXPECT_EQ(codes(), (std::vector<Long> { 12, 16, 20, 24, 28 }));
    EXPECT_EQ(highlightedCode(), 24);
}

TEST_F(BrowsePageTest, ALookupColumnIsBlankWhereTheLookupRecordIsMissing)
{
    Family a;
    a.CODE = "A";
    a.NAME = "ALIMENTOS";
    addAll(families, { a });
    view.addLookup(BrowseLookup::byFields(families, "ByCode", { "FAMILY" }));
    ASSERT_TRUE(page.fillFromStart().isOk());
    std::vector<std::string> names;
    for (const BrowseRow& row : page.rows())
        names.push_back(detail::asText(row.cells.at(1)));
    EXPECT_EQ(names, (std::vector<std::string> { "ALIMENTOS", "", "", "ALIMENTOS", "" }));

    // Rows sharing a lookup record within a page need not read it again, but a new page reads it anew.
    File<Family> elsewhere;
    ASSERT_TRUE(elsewhere.open().isOk());
    elsewhere.rec.CODE = "A";
    ASSERT_TRUE(elsewhere.get("ByCode").isOk());
    elsewhere.rec.NAME = "ABARROTES";
    ASSERT_TRUE(elsewhere.put().isOk());
    ASSERT_TRUE(page.fillFromStart().isOk());
    EXPECT_EQ(detail::asText(page.rows()[3].cells.at(1)), "ABARROTES");
}

// A page opened after another one closed reads into the rows that one left, which held more cells,
// colours and a longer key: the new page's rows hold only what its own row maker and view gave them.
TEST_F(BrowsePageTest, APageHoldsNothingOfTheRowsAClosedPageLeftIt)
{
    {
        BrowseView byFamily { items };
        byFamily.setOrder(items.decl().keyIndex("ByFamilyName"));
        BrowsePage closed { byFamily, [this](BrowseRow& row) {
                               row.cells = { items.field(static_cast<int>(Item::F::NAME)),
                                   FieldValue { "A TEXT LONGER THAN ITS ROOM" },
                                   items.field(static_cast<int>(Item::F::PRICE)) };
                               row.colours.assign(row.cells.size(), CellColour::Red);
                           } };
        closed.setCapacity(Rows + 3);
        ASSERT_TRUE(closed.fillFromStart().isOk());
    }
    BrowsePage opened { view, [this](BrowseRow& row) {
                           row.cells.resize(1);
                           copyValue(row.cells[0], view.values()[static_cast<std::size_t>(Item::F::CODE)]);
                       } };
    opened.setCapacity(Rows);
    const auto expectOwnRows = [&](const std::vector<Long>& expected) {
        std::vector<Long> shown;
        for (const BrowseRow& row : opened.rows()) {
            ASSERT_EQ(row.cells.size(), 1u);
            shown.push_back(static_cast<Long>(detail::asInt(row.cells[0])));
            EXPECT_TRUE(row.colours.empty());
            EXPECT_EQ(row.position.key, view.key());
            EXPECT_EQ(row.position.values, (std::vector<FieldValue> { row.cells[0] }));
            EXPECT_EQ(row.detail.record, 0);
        }
        EXPECT_EQ(shown, expected);
    };
    ASSERT_TRUE(opened.fillFromStart().isOk());
    expectOwnRows(run(1, 5));
    // Less than a page from the end: the page is read in two parts.
    view.toValue(std::int64_t { 28 });
    ASSERT_TRUE(opened.locateFromView().isOk());
    expectOwnRows(run(26, 30));
}

TEST_F(BrowsePageTest, AFailingFileIsAnErrorAndNotTheEndOfTheOrder)
{
    ASSERT_TRUE(page.fillFromStart().isOk());
    items.close();
    const Status status = page.scrollPage(BrowsePage::Way::Forward);
    EXPECT_FALSE(status.isOk());
    EXPECT_NE(status.code, ErrorCode::NoMoreRecords);
}

// Lists over every kind of key, the records entered against the key's order: each page is held
// against the order the key's declaration gives (KeyedModel), four rows a page.
class KeyKindPages : public ::testing::Test {
protected:
    static constexpr int Rows = 4;

    // Runs `check` once per order of entry and key (-1: the order of entry), the file holding just
    // the records entered in that order.
    void forEachEntryAndKey(const std::function<void(int key, const KeyRule& rule)>& check)
    {
        for (Entry entry : { Entry::Reverse, Entry::Shuffled }) {
            SCOPED_TRACE(entryName(entry));
            list.close();
            station.close();
            lookup.close();
            ASSERT_TRUE(station.open(OpenMode::Exclusive).isOk());
            ASSERT_TRUE(station.empty().isOk());
            model = enterKeyed(station, inEntryOrder(entry));
            station.close();
            ASSERT_TRUE(station.open().isOk());
            ASSERT_TRUE(list.open().isOk());
            ASSERT_TRUE(lookup.open().isOk());
            for (int key = -1; key < static_cast<int>(std::size(Keyed_keys)); ++key) {
                SCOPED_TRACE(key < 0 ? std::string("order of entry") : std::string(Keyed_keys[key].label));
                view.setOrder(key);
                check(key, KeyRule(Keyed_file, key));
            }
        }
    }

    std::vector<Long> codes() const
    {
        std::vector<Long> out;
        for (const BrowseRow& row : page.rows())
            out.push_back(static_cast<Long>(detail::asInt(row.cells.at(0))));
        return out;
    }
    Long highlightedCode() const
    {
        return page.highlighted() ? static_cast<Long>(detail::asInt(page.highlighted()->cells.at(0))) : 0;
    }
    std::vector<Long> lookedUp() const
    {
        std::vector<Long> out;
        for (const BrowseRow& row : page.rows())
            out.push_back(static_cast<Long>(detail::asInt(row.cells.at(1))));
        return out;
    }
    // Beside each record, the one whose code is its tag, or none.
    std::vector<Long> lookedUpFor(const std::vector<Long>& codes) const
    {
        std::vector<Long> out;
        for (Long code : codes) {
            const auto tagOf
                = std::ranges::find_if(model.held, [&](const KeyedModel::Held& h) { return h.record.CODE == code; });
            const Long tag = tagOf == model.held.end() ? 0 : tagOf->record.TAG;
            const bool held = tag != 0
                && std::ranges::any_of(model.held, [&](const KeyedModel::Held& h) { return h.record.CODE == tag; });
            out.push_back(held ? tag : 0);
        }
        return out;
    }

    // The page of the order that starts at `first`, or the last page when fewer rows follow.
    std::vector<Long> pageFrom(const std::vector<Long>& order, std::size_t first) const
    {
        const std::size_t size = order.size(), rows = static_cast<std::size_t>(page.capacity());
        const std::size_t start = size < rows ? 0 : std::min(first, size - rows);
        return { order.begin() + static_cast<std::ptrdiff_t>(start),
            order.begin() + static_cast<std::ptrdiff_t>(std::min(size, start + rows)) };
    }

    void remove(Long code, Keyed& removed)
    {
        KeyedModel::Held* held = model.find(code);
        ASSERT_NE(held, nullptr);
        removed = held->record;
        ASSERT_TRUE(station.get(Position { -1, held->place, {} }).isOk());
        ASSERT_TRUE(station.remove().isOk());
        std::erase_if(model.held, [&](const KeyedModel::Held& h) { return h.record.CODE == code; });
    }
    void addBack(const Keyed& record)
    {
        station.rec = record;
        ASSERT_TRUE(station.add().isOk());
        model.held.push_back({ record, station.currentRecord() });
    }
    void move(Long code, int turn)
    {
        KeyedModel::Held* held = model.find(code);
        ASSERT_NE(held, nullptr);
        ASSERT_TRUE(station.get(Position { -1, held->place, {} }).isOk());
        moveKeyValues(held->record, turn);
        station.rec = held->record;
        ASSERT_TRUE(station.put().isOk());
    }

    InstallFolder folder;
    File<Keyed> list; // the list's own
    File<Keyed> station; // another station's
    File<Keyed> lookup; // the record whose code is the listed one's tag, read in the same query
    KeyedModel model;
    BrowseView view { list };
    BrowsePage page { view, [this](BrowseRow& row) {
                         row.cells = { list.field(static_cast<int>(Keyed::F::CODE)),
                             lookup.field(static_cast<int>(Keyed::F::CODE)) };
                     } };

    void SetUp() override
    {
        page.setCapacity(Rows);
        view.addLookup(BrowseLookup::byFields(lookup, "ByCode", { "TAG" }));
    }
};

// Pages of one row, of four, and of more rows than the file holds.
TEST_F(KeyKindPages, PagingDownToTheEndAndBackUpShowsEveryPageOfTheOrder)
{
    forEachEntryAndKey([&](int, const KeyRule& rule) {
        const std::vector<Long> order = model.codes(model.order(rule));
        const std::size_t size = order.size();
        for (int capacity : { 1, Rows, 20 }) {
            SCOPED_TRACE(std::to_string(capacity) + " rows");
            page.setCapacity(capacity);
            const std::size_t rows = static_cast<std::size_t>(capacity);
            const std::size_t lastFirst = size > rows ? size - rows : 0;
            ASSERT_TRUE(page.fillFromEnd().isOk());
            EXPECT_EQ(codes(), pageFrom(order, size));
            EXPECT_EQ(highlightedCode(), order.back());
            ASSERT_TRUE(page.fillFromStart().isOk());
            EXPECT_EQ(codes(), pageFrom(order, 0));
            EXPECT_EQ(highlightedCode(), order.front());

            std::size_t first = 0;
            bool ended = false;
            while (!ended) {
                ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Forward, &ended).isOk());
                first = std::min(first + rows, lastFirst);
                ASSERT_EQ(codes(), pageFrom(order, first)) << "down to " << first;
                EXPECT_EQ(lookedUp(), lookedUpFor(codes()));
            }
            EXPECT_EQ(first, lastFirst);
            ended = false;
            while (!ended) {
                ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Backward, &ended).isOk());
                first = first < rows ? 0 : first - rows;
                ASSERT_EQ(codes(), pageFrom(order, first)) << "up to " << first;
                EXPECT_EQ(lookedUp(), lookedUpFor(codes()));
            }
            EXPECT_EQ(first, 0u);

            // Row by row to the last record and back to the first.
            std::vector<Long> down { highlightedCode() }, up;
            for (std::size_t i = 1; i < size; ++i) {
                ASSERT_TRUE(page.scrollOne(BrowsePage::Way::Forward).isOk());
                down.push_back(highlightedCode());
            }
            EXPECT_EQ(down, order);
            up.push_back(highlightedCode());
            for (std::size_t i = 1; i < size; ++i) {
                ASSERT_TRUE(page.scrollOne(BrowsePage::Way::Backward).isOk());
                up.push_back(highlightedCode());
            }
            EXPECT_EQ(up, std::vector<Long>(order.rbegin(), order.rend()));
        }
        page.setCapacity(Rows);
    });
}

// Locating each record by its place and by the value of the key's first field, then refreshing.
TEST_F(KeyKindPages, EachRecordIsLocatedByItsPlaceOrItsFirstKeyValueAndARefreshKeepsIt)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        const std::vector<KeyedPlace> places = model.order(rule);
        const std::vector<Long> order = model.codes(places);
        for (std::size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE("record " + std::to_string(order[i]));
            view.toRecord(Position { key, places[i].record, places[i].values });
            ASSERT_TRUE(page.locateFromView().isOk());
            EXPECT_EQ(codes(), pageFrom(order, i));
            EXPECT_EQ(highlightedCode(), order[i]);
            ASSERT_TRUE(page.refresh().isOk());
            EXPECT_EQ(codes(), pageFrom(order, i));
            EXPECT_EQ(highlightedCode(), order[i]);
            if (key < 0)
                continue;
            // The first record whose first key field is not before this one's.
            const std::vector<Long> onward = model.codesFrom(rule, places[i], 1, false, true, true);
            view.toValue(places[i].values.front());
            ASSERT_TRUE(page.locateFromView().isOk());
            const auto found = std::find(order.begin(), order.end(), onward.front()) - order.begin();
            EXPECT_EQ(codes(), pageFrom(order, static_cast<std::size_t>(found)));
            EXPECT_EQ(highlightedCode(), onward.front());
        }
    });
}

// A record read by its place (a tab changed, a form wrote it) is found in every order from the values
// the buffer holds; one an OPT key leaves out gives the row now at its place.
TEST_F(KeyKindPages, ARecordReadByItsPlaceIsFoundInEveryOrder)
{
    forEachEntryAndKey([&](int, const KeyRule& rule) {
        for (const KeyedModel::Held& h : model.held) {
            SCOPED_TRACE("code " + std::to_string(h.record.CODE));
            ASSERT_TRUE(list.get(Position { -1, h.place, {} }).isOk());
            view.toRecord(view.position());
            ASSERT_TRUE(page.locateFromView().isOk());
            const std::vector<Long> onward
                = model.codesFrom(rule, { rule.valuesOf(h.record), h.place }, rule.parts(), true, true, true);
            const std::vector<Long> order = model.codes(model.order(rule));
            EXPECT_EQ(highlightedCode(),
                rule.leftOut(h.record) ? (onward.empty() ? order.back() : onward.front()) : h.record.CODE);
        }
    });
}

// Another station deletes the page's first record and moves its second elsewhere in the order: a
// refresh reads on from the first row's old place and keeps the highlighted record.
TEST_F(KeyKindPages, ARefreshAfterOtherWritesReadsOnFromThePageStartAndKeepsTheHighlight)
{
    int turn = 0;
    forEachEntryAndKey([&](int, const KeyRule& rule) {
        for (bool fromEnd : { false, true }) {
            SCOPED_TRACE(fromEnd ? "last page" : "first page");
            ASSERT_TRUE(fromEnd ? page.fillFromEnd().isOk() : page.fillFromStart().isOk());
            ASSERT_EQ(page.rows().size(), static_cast<std::size_t>(Rows));
            page.setCurrent(2);
            const Long highlighted = highlightedCode();
            const Position front = page.rows().front().position;
            Keyed removed;
            remove(model.codeAt(front.record), removed);
            move(model.codeAt(page.rows()[1].position.record), ++turn);
            ASSERT_TRUE(page.refresh().isOk());
            const std::vector<KeyedPlace> places = model.order(rule);
            const std::vector<Long> order = model.codes(places);
            const std::vector<Long> onward
                = model.codesFrom(rule, { front.values, front.record }, rule.parts(), true, true, true);
            ASSERT_FALSE(onward.empty());
            const auto first = std::find(order.begin(), order.end(), onward.front()) - order.begin();
            EXPECT_EQ(codes(), pageFrom(order, static_cast<std::size_t>(first)));
            EXPECT_EQ(highlightedCode(), highlighted);
            EXPECT_EQ(lookedUp(), lookedUpFor(codes()));
            addBack(removed);
        }
    });
}

// Another station deletes the highlighted record, or moves it elsewhere in the order, and the list
// is refreshed without knowing: the record stays highlighted while it is on the page, otherwise the
// row now in its place, or the last row when none is on the page.
TEST_F(KeyKindPages, ARefreshAfterTheHighlightedRecordWentHighlightsTheRowNowInItsPlace)
{
    int turn = 0;
    forEachEntryAndKey([&](int, const KeyRule& rule) {
        for (bool deleted : { true, false })
            for (int row : { 0, 2, Rows - 1 }) {
                SCOPED_TRACE(std::string(deleted ? "deleted" : "moved") + " in row " + std::to_string(row));
                ASSERT_TRUE(page.fillFromStart().isOk());
                ASSERT_EQ(page.rows().size(), static_cast<std::size_t>(Rows));
                page.setCurrent(row);
                const Position gone = page.highlighted()->position;
                Keyed removed;
                if (deleted)
                    remove(model.codeAt(gone.record), removed);
                else
                    move(model.codeAt(gone.record), ++turn);
                ASSERT_TRUE(page.refresh().isOk());
                const std::vector<Long> inItsPlace
                    = model.codesFrom(rule, { gone.values, gone.record }, rule.parts(), true, false, true);
                const std::vector<Long> shown = codes();
                const Long stillThere = deleted ? 0 : model.codeAt(gone.record);
                const auto onPage
                    = [&](Long code) { return code != 0 && std::ranges::find(shown, code) != shown.end(); };
                const Long inPlace = inItsPlace.empty() ? 0 : inItsPlace.front();
                EXPECT_EQ(highlightedCode(),
                    onPage(stillThere)    ? stillThere
                        : onPage(inPlace) ? inPlace
                                          : shown.back());
                if (deleted)
                    addBack(removed);
            }
    });
}

// The scroll thumb over every key led by a number (whole, REAL, date; either way): from 0 at the
// first record to 100 at the last, never going back as the records follow one another in the order.
TEST_F(KeyKindPages, TheThumbRunsWithTheOrderOfEveryKeyLedByANumber)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        if (key < 0 || std::holds_alternative<std::string>(rule.valuesOf(Keyed {}).front()))
            return;
        SortStops stops;
        ASSERT_TRUE(stops.build(view, StopLetters | StopDigits | StopLowerCase).isOk());
        std::vector<int> thumbs;
        for (const KeyedPlace& p : model.order(rule))
            thumbs.push_back(stops.thumbFor(p.values.front()));
        EXPECT_EQ(thumbs.front(), 0);
        EXPECT_EQ(thumbs.back(), SortStops::Count);
        EXPECT_TRUE(std::ranges::is_sorted(thumbs)) << ::testing::PrintToString(thumbs);
    });
}

// Each key held to each value of its first field (as the records hold it, in upper case, and blank):
// the list shows just the records the key counts as holding it, page by page either way, and finds
// a value of the next field among them.
TEST_F(KeyKindPages, ARangeOfEveryKeyShowsJustItsRecordsAndFindsTheNextFieldsValuesInIt)
{
    forEachEntryAndKey([&](int key, const KeyRule& rule) {
        if (key < 0)
            return;
        std::vector<FieldValue> heldTo { rule.valuesOf(Keyed {}).front() }; // blank
        for (const KeyedModel::Held& h : model.held) {
            heldTo.push_back(rule.valuesOf(h.record).front());
            Keyed upper = h.record;
            upper.NAME = upperLatin1(upper.NAME.str());
            upper.LABEL = upperLatin1(upper.LABEL.str());
            heldTo.push_back(rule.valuesOf(upper).front());
        }
        for (const FieldValue& first : heldTo) {
            SCOPED_TRACE("held to " + detail::asText(first));
            KeyedPlace range { { first }, 0 };
            std::vector<KeyedPlace> inRange;
            for (const KeyedPlace& p : model.order(rule))
                if (rule.compare(p, range, 1, false) == 0)
                    inRange.push_back(p);
            const std::vector<Long> order = model.codes(inRange);
            view.setOrder(key, { first });

            ASSERT_TRUE(page.fillFromStart().isOk());
            EXPECT_EQ(codes(), pageFrom(order, 0));
            std::size_t top = 0;
            bool ended = order.size() <= static_cast<std::size_t>(Rows);
            while (!ended) {
                ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Forward, &ended).isOk());
                top = std::min(top + Rows, order.size() - Rows);
                ASSERT_EQ(codes(), pageFrom(order, top));
            }
            ASSERT_TRUE(page.fillFromEnd().isOk());
            EXPECT_EQ(codes(), pageFrom(order, order.size()));

            if (rule.parts() < 2 || inRange.empty())
                continue;
            // Every record's value of the next field, held in the range or not: beyond the range's
            // last record the last page, its last row highlighted.
            for (const KeyedModel::Held& h : model.held) {
                const KeyedPlace sought { { first, rule.valuesOf(h.record)[1] }, 0 };
                view.toValue(sought.values[1]);
                ASSERT_TRUE(page.locateFromView().isOk());
                const auto found = std::ranges::find_if(
                    inRange, [&](const KeyedPlace& q) { return rule.compare(q, sought, 2, false) >= 0; });
                const std::size_t at = static_cast<std::size_t>(found - inRange.begin());
                EXPECT_EQ(highlightedCode(), found == inRange.end() ? order.back() : order[at])
                    << detail::asText(sought.values[1]);
                EXPECT_EQ(codes(), pageFrom(order, at));
            }
        }
    });
}

TEST(ScrollStops, NumbersRunEvenlyFromTheLowToTheHighLimit)
{
    const std::vector<double> stops = realStops(0, 99);
    ASSERT_EQ(stops.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_DOUBLE_EQ(stops[static_cast<std::size_t>(i)], i);
    const std::vector<double> days = realStops(80000, 80000);
    EXPECT_EQ(days.front(), 80000);
    EXPECT_EQ(days.back(), 80000);
}

TEST(ScrollStops, TextsSpreadOverTheFourCharactersAfterTheCommonRoot)
{
    const struct {
        const char* name;
        const char* low;
        const char* high;
        int size;
        int listType;
        const char* root;
        const char* first;
        const char* last;
    } cases[] = {
        { "no common root", "ACEITE", "ZAPATO", 40, StopLetters, "", "ACEI", "ZAPA" },
        { "a common root", "PERA", "PESO", 4, StopLetters, "PE", "PERA  ", "PESO  " },
        { "a short high limit stands for all after it", "PERA", "PESO", 6, StopLetters, "PE", "PERA  ",
            "PESO\u00DE\u00DE" },
        { "lower case is read in upper case", "aceite", "zapato", 40, StopLetters, "", "ACEI", "ZAPA" },
        { "both cases kept", "Aceite", "zapato", 2, StopLetters | StopLowerCase, "", "Ac  ", "za  " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> stops = stringStops(c.low, c.high, c.size, c.listType);
        ASSERT_EQ(stops.size(), 100u);
        EXPECT_EQ(stops.front(), c.first);
        EXPECT_EQ(stops.back(), c.last);
        // Every stop starts with the root, and the character after it never goes back.
        const std::size_t root = std::string_view(c.root).size();
        for (std::size_t i = 0; i < stops.size(); ++i) {
            EXPECT_EQ(stops[i].substr(0, root), c.root);
            if (i > 0) {
                EXPECT_LE(stops[i - 1][root], stops[i][root]) << stops[i - 1] << " / " << stops[i];
            }
        }
    }
}

// The list makes its 100 stops at once: they are the stepwise reads', whatever the limits hold (a root
// of accented letters, letters outside the alphabet, equal or blank limits, a short high limit), and
// the middle stop is the one the list has always thumbed to.
TEST(ScrollStops, TheStopsMadeAtOnceAreTheStepwiseReads)
{
    const struct {
        const char* low;
        const char* high;
        int size;
        int listType;
        const char* middle; // the 51st stop
    } cases[] = {
        { "ÑANDÚ ÁCIDO ACEITE", "ÑANDÚ ÁCIDO ZAPATO", 40, StopLetters, "ÑANDÚ ÁCIDO MÉUÃ" },
        { "ÁRBOL", "ÓRGANO", 40, StopLetters | StopLowerCase, "Êcªª" },
        { "año 2019", "año 2024", 12, StopLetters | StopDigits | StopLowerCase, "año 201ÂÐÀ" },
        { "(A) PRIMERO", "[Z] ÚLTIMO", 40, StopLetters | StopPunctuation | StopDigits, "C2P " },
        { "MISMO", "MISMO", 40, StopLetters, "MISMOŸÒQD" },
        { "", "", 8, StopLetters, "ŸÒQD" },
        { "PERA", "PESO", 6, StopLetters, "PERÈVÞ" },
        { "€ EURO", "Ÿ FIN", 10, StopLetters | StopPunctuation, "HÌÕ~" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " / " + c.high);
        StringStops stepwise = SETUPSTRINGSTOPS(c.low, c.high, c.size, c.listType);
        const std::vector<std::string> atOnce = stringStops(c.low, c.high, c.size, c.listType);
        ASSERT_EQ(atOnce.size(), 100u);
        for (const std::string& stop : atOnce)
            EXPECT_EQ(stop, NEXTSTRINGSTOP(stepwise));
        EXPECT_EQ(atOnce[50], c.middle);
    }
}

TEST(ScrollStops, DigitsAreOutsideTheLettersAlphabet)
{
    // With letters only, "A1" reads as "A" and the stops stay between "A" and "B".
    StringStops stops = SETUPSTRINGSTOPS("A1", "B", 4);
    EXPECT_EQ(stops.lowValue, SETUPSTRINGSTOPS("A", "B", 4).lowValue);
    for (int i = 0; i < 100; ++i) {
        const std::string stop = NEXTSTRINGSTOP(stops);
        EXPECT_TRUE(stop[0] == 'A' || stop[0] == 'B') << stop;
    }
}

TEST_F(BrowsePageTest, TheThumbStandsForWhereAValueLiesBetweenTheFirstAndTheLast)
{
    SortStops stops;
    ASSERT_TRUE(stops.build(view, StopLetters).isOk());
    ASSERT_TRUE(stops.ready());
    EXPECT_EQ(stops.thumbFor(std::int64_t { 1 }), 0);
    EXPECT_EQ(stops.thumbFor(std::int64_t { 30 }), 100);
    EXPECT_EQ(stops.thumbFor(std::int64_t { 99 }), 100);
    const int middle = stops.thumbFor(std::int64_t { 15 });
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 60);
    EXPECT_NEAR(detail::asReal(stops.valueAt(middle)), 15, 0.5);

    order("ByName");
    ASSERT_TRUE(stops.build(view, StopLetters).isOk());
    EXPECT_EQ(stops.thumbFor(std::string("item 01")), 0);
    EXPECT_EQ(stops.thumbFor(std::string("ZZZ")), 100);

    // An empty order leaves the stops as they were.
    order("ByFamily", { std::string("Z") });
    ASSERT_TRUE(stops.build(view, StopLetters).isOk());
    EXPECT_TRUE(stops.ready());
}

// A list makes its text stops as its thumb needs them: whatever was asked before, and in whatever order,
// each thumb and value is the one a list that has just made its stops answers, and each value is the
// stop the 100 made at once hold.
TEST_F(BrowsePageTest, TextStopsMadeAsTheThumbNeedsThemAnswerAsTheStopsMadeAtOnce)
{
    order("ByName");
    const SortStops::KnownEnds ends { std::string("ACEITE DE OLIVA"), std::string("ZAPATO NEGRO") };
    const int width = view.file().decl().fields[static_cast<std::size_t>(view.freeField())].width;
    const std::vector<std::string> atOnce = stringStops("ACEITE DE OLIVA", "ZAPATO NEGRO", width, StopLetters);
    const auto fresh = [&] {
        SortStops stops;
        EXPECT_TRUE(stops.build(view, StopLetters, ends).isOk());
        return stops;
    };
    SortStops asked = fresh();
    for (const int thumb : { 90, 2, 51, 100, 1, 99, 3 }) {
        SCOPED_TRACE(thumb);
        EXPECT_EQ(asked.valueAt(thumb), FieldValue(atOnce[static_cast<std::size_t>(thumb - 1)]));
        EXPECT_EQ(fresh().valueAt(thumb), asked.valueAt(thumb));
    }
    for (const std::string& value : { atOnce[70], std::string("MANZANA"), atOnce[1], std::string("ZZZ"),
             std::string("ACEITE DE OLIVA"), std::string(), atOnce[99] }) {
        SCOPED_TRACE(value);
        EXPECT_EQ(asked.thumbFor(value), fresh().thumbFor(value));
    }
    EXPECT_EQ(fresh().thumbFor(std::string("ZZZ")), SortStops::Count);
    EXPECT_EQ(fresh().thumbFor(std::string()), 0);
}

} // namespace
} // namespace vlm::test
