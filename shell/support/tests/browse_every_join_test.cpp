// A list joined to every record of a lookup: orders listed once per line, an order without lines once
// with blank line fields. Whichever way the list moves, it must show each row once and in order.

#include "dictionary/tests/support/store_test.h"
#include "shell/support/browse/browse_page.h"
#include "shell/support/tests/browse_test_files.h"
#include "shell/support/tests/support_test_kit.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace vlm::test {
namespace {

using Row = std::pair<Long, Long>; // order number, line (0: the order's one row without lines)

// The same lines kept in the station's own work folder: a store the orders' connection cannot join,
// so their list reads each order's lines by a scan of their own.
inline constexpr FileDecl OrderLineApart_file { "OrderLineApart", "LIA", FileKind::Indexed, FilePlace::LocalWork,
    Create | Thread, ".\\TEMPORAL\\OrderLineApart.tps", nullptr, OrderLine::fieldDefs, OrderLine_keys };

struct LinesKept {
    const char* name;
    const FileDecl* decl;
};

void PrintTo(const LinesKept& kept, std::ostream* out)
{
    *out << kept.name;
}

// On a server a page's details come in one read for the page's records together; on both stores
// every row must be the one a scan of each record's details gives, whether the lines come joined to
// their orders or, kept in another store, are read order by order.
class BrowseEveryJoinTest : public StoreTest, public ::testing::WithParamInterface<LinesKept> {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(orders.open().isOk());
        ASSERT_TRUE(lines.open().isOk());
        ASSERT_EQ(lines.connection() == orders.connection(), GetParam().decl == &OrderLine_file)
            << "the lines are to be " << GetParam().name;
        view.addLookup(BrowseLookup::allOf(lines, "ByOrder", { "NUMBER" }));
        view.setOrder(orders.decl().keyIndex("ByNumber"));
    }

    // Orders 10, 20, ... with 0 to 3 lines each, lines numbered with gaps; the rows they make, in order.
    void addOrders(int count, unsigned seed)
    {
        std::mt19937 random(seed);
        std::vector<Order> newOrders;
        std::vector<OrderLine> newLines;
        for (int i = 1; i <= count; ++i) {
            Order o;
            o.NUMBER = i * 10;
            newOrders.push_back(o);
            const int lineCount = static_cast<int>(random() % 4);
            for (int l = 1; l <= lineCount; ++l) {
                OrderLine line;
                line.NUMBER = o.NUMBER;
                line.LINE = l * 3;
                line.QTY = l * 1.5;
                newLines.push_back(line);
            }
        }
        // Lines entered in another order than their key's, so that the key, not the entry, orders them.
        std::shuffle(newLines.begin(), newLines.end(), random);
        addAll(orders, newOrders);
        addAll(lines, newLines);
    }

    // Orders 1 to 3 with two, three and one lines.
    void addThreeOrders()
    {
        std::vector<Order> three(3);
        for (Long number = 1; number <= 3; ++number)
            three[static_cast<std::size_t>(number - 1)].NUMBER = number;
        addAll(orders, three);
        std::vector<OrderLine> some;
        for (const auto& [number, line] :
            std::vector<Row> { { 1, 1 }, { 1, 2 }, { 2, 1 }, { 2, 2 }, { 2, 3 }, { 3, 1 } }) {
            OrderLine l;
            l.NUMBER = number;
            l.LINE = line;
            some.push_back(l);
        }
        addAll(lines, some);
    }

    std::vector<Row> expected() const
    {
        std::vector<Row> out;
        File<Order> o;
        File<OrderLine> l { linesDecl() };
        o.open();
        l.open();
        o.set("ByNumber");
        while (o.next()) {
            bool any = false;
            l.clear();
            l.rec.NUMBER = o.rec.NUMBER;
            l.setAtPrefix("ByOrder", 1, PrefixEdge::BeforeFirst);
            while (l.next() && l.rec.NUMBER == o.rec.NUMBER) {
                out.emplace_back(o.rec.NUMBER, l.rec.LINE);
                any = true;
            }
            if (!any)
                out.emplace_back(o.rec.NUMBER, 0);
        }
        return out;
    }

    static std::vector<Row> rowsOf(const BrowsePage& shownPage)
    {
        std::vector<Row> out;
        for (const BrowseRow& row : shownPage.rows())
            out.emplace_back(detail::asInt(row.cells[0]), detail::asInt(row.cells[1]));
        return out;
    }
    std::vector<Row> shown() const { return rowsOf(page); }

    void makeRow(BrowseRow& row) const
    {
        row.cells
            = { orders.field(static_cast<int>(Order::F::NUMBER)), lines.field(static_cast<int>(OrderLine::F::LINE)) };
    }

    Row highlighted() const { return shown().at(static_cast<std::size_t>(page.current())); }

    static std::vector<Row> slice(const std::vector<Row>& all, std::size_t from, std::size_t count)
    {
        return { all.begin() + static_cast<std::ptrdiff_t>(from),
            all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), from + count)) };
    }

    // From the first page a page at a time to the last, and back: each page the rows in order.
    void pageDownAndUp(const std::vector<Row>& all, std::size_t cap)
    {
        ASSERT_TRUE(page.fillFromStart().isOk());
        for (std::size_t first = 0;;) {
            ASSERT_EQ(shown(), slice(all, first, cap)) << "page down from row " << first;
            if (first + cap >= all.size())
                break;
            ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Forward).isOk());
            first = std::min(first + cap, all.size() - cap);
        }
        for (std::size_t first = all.size() - cap;;) {
            ASSERT_EQ(shown(), slice(all, first, cap)) << "page up from row " << first;
            if (first == 0)
                break;
            ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Backward).isOk());
            first = first >= cap ? first - cap : 0;
        }
    }

    static const FileDecl& linesDecl() { return *GetParam().decl; }

    File<Order> orders;
    File<OrderLine> lines { linesDecl() };
    BrowseView view { orders };
    BrowsePage page { view, [this](BrowseRow& row) { makeRow(row); } };
};

// The same whether the lines are read whole or only the field the rows show.
TEST_P(BrowseEveryJoinTest, PagingAndScrollingBothWaysShowEachRowOnceInOrder)
{
    addOrders(60, 7);
    const std::vector<Row> all = expected();
    for (const bool lineShownOnly : { false, true }) {
        for (const int capacity : { 1, 2, 3, 7 }) {
            SCOPED_TRACE(lineShownOnly ? "lines read in part" : "lines read whole");
            if (lineShownOnly)
                view.showOnly(lines, { static_cast<int>(OrderLine::F::LINE) });
            page.setCapacity(capacity);
            const auto cap = static_cast<std::size_t>(capacity);

            ASSERT_TRUE(page.fillFromStart().isOk());
            std::vector<Row> walked { highlighted() };
            for (bool ended = false; !ended;) {
                ASSERT_TRUE(page.scrollOne(BrowsePage::Way::Forward, &ended).isOk());
                if (!ended)
                    walked.push_back(highlighted());
            }
            EXPECT_EQ(walked, all) << "row by row down, " << capacity << " rows a page";

            ASSERT_TRUE(page.fillFromEnd().isOk());
            walked = { highlighted() };
            for (bool ended = false; !ended;) {
                ASSERT_TRUE(page.scrollOne(BrowsePage::Way::Backward, &ended).isOk());
                if (!ended)
                    walked.insert(walked.begin(), highlighted());
            }
            EXPECT_EQ(walked, all) << "row by row up, " << capacity << " rows a page";

            pageDownAndUp(all, cap);
        }
    }
}

// Another station deletes the line at the page's edge before the next page is read: that page goes on
// from the line's place, in either direction, whether the lines come read ahead (a server) or not.
TEST_P(BrowseEveryJoinTest, APageGoesOnFromTheEdgeLineAnotherStationDeleted)
{
    std::vector<Order> two(2);
    two[0].NUMBER = 1;
    two[1].NUMBER = 2;
    addAll(orders, two);
    std::vector<OrderLine> some;
    for (const auto& [number, line] :
        std::vector<Row> { { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 }, { 1, 5 }, { 1, 6 }, { 2, 1 } }) {
        OrderLine l;
        l.NUMBER = number;
        l.LINE = line;
        some.push_back(l);
    }
    addAll(lines, some);
    view.showOnly(lines, { static_cast<int>(OrderLine::F::LINE) });
    page.setCapacity(2);

    const auto deleteLine = [](Long number, Long line) {
        File<OrderLine> other { linesDecl() };
        ASSERT_TRUE(other.open().isOk());
        other.rec.NUMBER = number;
        other.rec.LINE = line;
        ASSERT_TRUE(other.get("ByOrder").isOk());
        ASSERT_TRUE(other.remove().isOk());
    };
    ASSERT_TRUE(page.fillFromStart().isOk());
    deleteLine(1, 2);
    ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Forward).isOk());
    EXPECT_EQ(shown(), (std::vector<Row> { { 1, 3 }, { 1, 4 } }));

    ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Forward).isOk());
    EXPECT_EQ(shown(), (std::vector<Row> { { 1, 5 }, { 1, 6 } }));

    deleteLine(1, 5);
    ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Backward).isOk());
    EXPECT_EQ(shown(), (std::vector<Row> { { 1, 3 }, { 1, 4 } }));
}

// Between two page moves another station adds a line to the order at the page's edge and removes one
// the next page was to show; later it removes every line of the order the page ends on, which then
// shows once without lines. Each page shows the orders' lines as they are when it is read.
TEST_P(BrowseEveryJoinTest, APageShowsTheLinesAnotherStationAddedOrRemovedSinceTheLast)
{
    addThreeOrders();
    view.showOnly(lines, { static_cast<int>(OrderLine::F::LINE) });
    page.setCapacity(2);
    File<OrderLine> other { linesDecl() };
    ASSERT_TRUE(other.open().isOk());
    const auto removeLine = [&other](Long number, Long line) {
        other.rec.NUMBER = number;
        other.rec.LINE = line;
        ASSERT_TRUE(other.get("ByOrder").isOk());
        ASSERT_TRUE(other.remove().isOk());
    };

    ASSERT_TRUE(page.fillFromStart().isOk());
    ASSERT_EQ(shown(), (std::vector<Row> { { 1, 1 }, { 1, 2 } }));
    other.clear();
    other.rec.NUMBER = 1;
    other.rec.LINE = 3;
    ASSERT_TRUE(other.add().isOk());
    removeLine(2, 1);
    ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Forward).isOk());
    EXPECT_EQ(shown(), (std::vector<Row> { { 1, 3 }, { 2, 2 } }));

    removeLine(2, 2);
    removeLine(2, 3);
    ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Forward).isOk());
    EXPECT_EQ(shown(), (std::vector<Row> { { 2, 0 }, { 3, 1 } }));
    ASSERT_TRUE(page.scrollPage(BrowsePage::Way::Backward).isOk());
    EXPECT_EQ(shown(), (std::vector<Row> { { 1, 2 }, { 1, 3 } }));
    EXPECT_EQ(expected(), (std::vector<Row> { { 1, 1 }, { 1, 2 }, { 1, 3 }, { 2, 0 }, { 3, 1 } }));
}

// A line the page read in part is whole again, and can be written, once its row is read back.
TEST_P(BrowseEveryJoinTest, ARowReadInPartBringsItsWholeLineBack)
{
    addOrders(10, 3);
    view.showOnly(lines, { static_cast<int>(OrderLine::F::LINE) });
    page.setCapacity(5);
    ASSERT_TRUE(page.fillFromStart().isOk());
    const auto withLine = std::find_if(
        page.rows().begin(), page.rows().end(), [](const BrowseRow& row) { return row.detail.record != 0; });
    ASSERT_NE(withLine, page.rows().end());

    view.readDetail(withLine->detail);
    EXPECT_EQ(lines.rec.QTY, detail::asInt(withLine->cells[1]) / 3 * 1.5);
    lines.rec.QTY = 99;
    EXPECT_TRUE(lines.put().isOk());
}

TEST_P(BrowseEveryJoinTest, ALocatedOrderStartsThePageWithItsFirstRow)
{
    addOrders(20, 11);
    const std::vector<Row> all = expected();
    page.setCapacity(4);
    for (const Long number : { 10, 55, 130, 200, 999 }) {
        view.toValue(std::int64_t { number });
        ASSERT_TRUE(page.locateFromView().isOk());
        const auto first = static_cast<std::size_t>(
            std::find_if(all.begin(), all.end(), [&](const Row& r) { return r.first >= number; }) - all.begin());
        const std::size_t start = std::min(first, all.size() - 4);
        EXPECT_EQ(shown(), slice(all, start, 4)) << number;
        EXPECT_EQ(highlighted(), all.at(std::min(first, all.size() - 1))) << number;
    }
}

// Another station adds and removes lines while the page is shown: a refresh keeps the very row that
// was highlighted, or the row now in its place, and an order left without lines comes back as one row.
TEST_P(BrowseEveryJoinTest, ARefreshKeepsTheHighlightedRowAmongTheRowsOfItsRecord)
{
    addThreeOrders();
    page.setCapacity(4);
    ASSERT_TRUE(page.fillFromStart().isOk());
    page.setCurrent(3);
    EXPECT_EQ(highlighted(), (Row { 2, 2 }));

    File<OrderLine> other { linesDecl() };
    ASSERT_TRUE(other.open().isOk());
    other.rec.NUMBER = 1;
    other.rec.LINE = 0; // before every row on the page
    ASSERT_TRUE(other.add().isOk());
    ASSERT_TRUE(page.refresh().isOk());
    EXPECT_EQ(highlighted(), (Row { 2, 2 }));

    other.rec.NUMBER = 2;
    other.rec.LINE = 2;
    ASSERT_TRUE(other.get("ByOrder").isOk());
    ASSERT_TRUE(other.remove().isOk());
    ASSERT_TRUE(page.refresh().isOk());
    EXPECT_EQ(highlighted(), (Row { 2, 3 }));

    for (const Long line : { 1, 3 }) {
        other.rec.NUMBER = 2;
        other.rec.LINE = line;
        ASSERT_TRUE(other.get("ByOrder").isOk());
        ASSERT_TRUE(other.remove().isOk());
    }
    view.toValue(std::int64_t { 2 });
    ASSERT_TRUE(page.locateFromView().isOk());
    EXPECT_EQ(shown(), (std::vector<Row> { { 1, 1 }, { 1, 2 }, { 2, 0 }, { 3, 1 } }));
    EXPECT_EQ(highlighted(), (Row { 2, 0 }));
}

// A list asks a server for about as many orders as its rows need, by how many lines the orders read
// before had: runs of orders with three lines each around a run of orders with none, so that what one
// run taught is far too few orders for the next. Every page, and the first page of a list opened anew
// after it, still shows its rows in order.
TEST_P(BrowseEveryJoinTest, PagesAcrossOrdersWithManyLinesAndWithNoneShowEveryRowInOrder)
{
    std::vector<Order> newOrders;
    std::vector<OrderLine> newLines;
    for (Long number = 1; number <= 90; ++number) {
        Order o;
        o.NUMBER = number;
        newOrders.push_back(o);
        if (number > 30 && number <= 70)
            continue;
        for (Long line = 1; line <= 3; ++line) {
            OrderLine l;
            l.NUMBER = number;
            l.LINE = line;
            newLines.push_back(l);
        }
    }
    addAll(orders, newOrders);
    addAll(lines, newLines);
    view.showOnly(lines, { static_cast<int>(OrderLine::F::LINE) });
    const std::vector<Row> all = expected();
    constexpr std::size_t Capacity = 12;
    page.setCapacity(static_cast<int>(Capacity));

    pageDownAndUp(all, Capacity);

    for (const Long number : { 1, 31, 60 }) {
        BrowseView opened { orders };
        opened.addLookup(BrowseLookup::allOf(lines, "ByOrder", { "NUMBER" }));
        opened.showOnly(lines, { static_cast<int>(OrderLine::F::LINE) });
        opened.setOrder(orders.decl().keyIndex("ByNumber"));
        BrowsePage openedPage { opened, [this](BrowseRow& row) { makeRow(row); } };
        openedPage.setCapacity(static_cast<int>(Capacity));
        opened.toValue(std::int64_t { number });
        ASSERT_TRUE(openedPage.locateFromView().isOk());
        const auto first = static_cast<std::size_t>(
            std::find_if(all.begin(), all.end(), [&](const Row& r) { return r.first >= number; }) - all.begin());
        EXPECT_EQ(rowsOf(openedPage), slice(all, first, Capacity)) << "a list opened anew at order " << number;
    }
}

TEST_P(BrowseEveryJoinTest, AJoinNotLedByTheListedFieldsIsRefusedWhenDeclared)
{
    BrowseView other { orders };
    EXPECT_THROW(other.addLookup(BrowseLookup::allOf(lines, "ByOrder", {})), std::invalid_argument);
    EXPECT_THROW(other.addLookup(BrowseLookup::allOf(lines, "ByOrder", { "NUMBER", "CLIENT", "NUMBER" })),
        std::invalid_argument);
    EXPECT_THROW(other.addLookup(BrowseLookup::allOf(lines, "ByOrder", { "NUMERO" })), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Lines, BrowseEveryJoinTest,
    ::testing::Values(
        LinesKept { "beside their orders", &OrderLine_file }, LinesKept { "in another store", &OrderLineApart_file }),
    [](const ::testing::TestParamInfo<LinesKept>& info) {
        return std::string(info.param.decl == &OrderLine_file ? "Joined" : "ReadOrderByOrder");
    });

} // namespace
} // namespace vlm::test
