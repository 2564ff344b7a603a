#include "dictionary/tests/engine_fixture.h"
#include "shell/support/browse/browse_page.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vlm::test {

// The teams items point to by their DAY, shown by title beside each item.
#define VLM_TEST_TEAM_FIELDS(X)                                                                                        \
    X(GCODE, Long, "")                                                                                                 \
    X(TITLE, String<12>, "")                                                                                           \
    X(RATE, Real, "")
VLM_RECORD(Team, VLM_TEST_TEAM_FIELDS)

inline constexpr KeyDef Team_keys[] = {
    key("ByCode", Primary | Opt, asc(Team::F::GCODE)),
};
inline constexpr FileDecl Team_file { "Team", "TEA", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Team.tps", nullptr, Team::fieldDefs, Team_keys };

} // namespace vlm::test

namespace vlm {
VLM_FILE_OF(test::Team, test::Team_file)
} // namespace vlm

namespace vlm::test {
namespace {

constexpr int Items = 47;
constexpr int PageRows = 6;

// A list of items showing their name and amount and their team's title, read whole and read showing
// only those columns: every page, every place remembered and every locate must be the same.
class BrowseReading : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(items.open());
        ASSERT_TRUE(teams.open());
        ASSERT_TRUE(items.stream());
        for (Long code = 1; code <= Items; ++code) {
            // Names differ in case from one another (the name key is unique and ignores case) and days
            // repeat, so that orders tie and compare without case.
            const std::string name = std::string(code % 3 == 0 ? "ñandú " : "Ñandú ") + std::to_string(code);
            Item i = item(code, name, code % 7, code * 1.25);
            i.Notes = "notas largas del artículo " + std::to_string(code) + std::string(300, 'x');
            items.rec = i;
            const Status added = items.add();
            ASSERT_TRUE(added) << added.message;
        }
        ASSERT_TRUE(items.flush());
        for (Long code = 1; code < 6; ++code) { // team 6 and team 0 are missing: blank titles
            teams.rec.GCODE = code;
            teams.rec.TITLE = "Equipo " + std::to_string(code);
            teams.rec.RATE = code / 10.0;
            ASSERT_TRUE(teams.add());
        }
    }

    struct List {
        List(BrowseReading& test, bool showOnly, const char* key)
            : view(test.items, &recordOps<Item>(), &test.items.rec)
            , page(view, [&test, this](BrowseRow& row) {
                row.cells = { view.values()[static_cast<std::size_t>(Item::F::NAME)],
                    view.values()[static_cast<std::size_t>(Item::F::AMOUNT)],
                    test.teams.field(static_cast<int>(Team::F::TITLE)) };
            })
        {
            view.addLookup(BrowseLookup::byFields(test.teams, "ByCode", { "DAY" }));
            if (showOnly) {
                view.showOnly({ static_cast<int>(Item::F::NAME), static_cast<int>(Item::F::AMOUNT) });
                view.showOnly(test.teams, { static_cast<int>(Team::F::TITLE) });
            }
            view.setOrder(test.items.decl().keyIndex(key));
            page.setCapacity(PageRows);
        }
        BrowseView view;
        BrowsePage page;
    };

    // What the page shows, and where each row stands.
    static std::string shown(const BrowsePage& page)
    {
        std::string out;
        for (const BrowseRow& row : page.rows()) {
            out += detail::asText(row.cells[0]) + "|" + std::to_string(detail::asReal(row.cells[1])) + "|"
                + detail::asText(row.cells[2]) + " @" + std::to_string(row.position.record) + "/"
                + std::to_string(row.position.key);
            for (const FieldValue& value : row.position.values)
                out += ":" + detail::asText(value);
            out += "\n";
        }
        return out;
    }

    // The pages met going through the list every way a window moves it.
    static std::vector<std::string> walk(List& list, const FieldValue& locateAt)
    {
        std::vector<std::string> pages;
        const auto note = [&](const Status& status) { pages.push_back(status ? shown(list.page) : status.message); };
        note(list.page.fillFromStart());
        for (int i = 0; i < 3; ++i)
            note(list.page.scrollPage(BrowsePage::Way::Forward));
        note(list.page.scrollOne(BrowsePage::Way::Backward));
        note(list.page.scrollPage(BrowsePage::Way::Backward));
        note(list.page.fillFromEnd());
        note(list.page.scrollPage(BrowsePage::Way::Backward));
        note(list.page.scrollOne(BrowsePage::Way::Forward));
        list.view.toValue(locateAt);
        note(list.page.locateFromView());
        note(list.page.refresh());
        note(list.page.scrollPage(BrowsePage::Way::Forward));
        return pages;
    }

    File<Item> items;
    File<Team> teams;
};

TEST_F(BrowseReading, AListShowingFewerColumnsShowsPositionsAndLocatesAsOneReadingWholeRecords)
{
    const struct {
        const char* key;
        FieldValue locateAt;
    } orders[] = {
        { "ByCode", std::int64_t { 20 } },
        { "ByName", std::string("ñANDÚ 12") },
        { "ByDayDesc", std::int64_t { 4 } },
        { "ByDayCode", std::int64_t { 3 } },
        { "ByNameDayMixed", std::string("Ñandú 5") },
    };
    for (const auto& order : orders) {
        List whole(*this, false, order.key);
        List narrow(*this, true, order.key);
        const std::vector<std::string> expected = walk(whole, order.locateAt);
        EXPECT_EQ(walk(narrow, order.locateAt), expected) << order.key;
        EXPECT_NE(expected.front(), "") << order.key;
    }
}

// A list held to one value of its whole key, of fewer records than its page, shows that value's records
// from its start and from its end, and a server sends it no record past them: a day's items were sent
// the next days' as well, to be read and dropped.
TEST_F(BrowseReading, AListHeldToOneValueOfItsKeyIsSentNoRecordPastIt)
{
    const auto codesOf = [&](Long day) {
        std::vector<Long> codes;
        for (Long code = 1; code <= Items; ++code)
            if (code % 7 == day)
                codes.push_back(code);
        return codes;
    };
    const struct {
        const char* key;
        std::vector<FieldValue> range;
        std::vector<Long> codes;
    } lists[] = {
        { "ByDayDesc", { std::int64_t { 0 } }, codesOf(0) }, // the last day of the order
        { "ByDayDesc", { std::int64_t { 3 } }, codesOf(3) },
        { "ByDayDesc", { std::int64_t { 6 } }, codesOf(6) }, // the first day of the order
        { "ByDayDesc", { std::int64_t { 9 } }, {} }, // no item that day
        { "ByDayCode", { std::int64_t { 3 }, std::int64_t { 10 } }, { 10 } },
        { "ByName", { std::string("ÑANDÚ 12") }, { 12 } }, // stored as "ñandú 12"
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(std::string(list.key) + " at " + detail::asText(list.range.front()));
        BrowseView view(items, &recordOps<Item>(), &items.rec);
        BrowsePage page(
            view, [&view](BrowseRow& row) { row.cells = { view.values()[static_cast<std::size_t>(Item::F::CODE)] }; });
        view.setOrder(items.decl().keyIndex(list.key), list.range);
        page.setCapacity(20);
        const auto shows = [&](const Status& status, const char* where) {
            std::vector<Long> codes;
            for (const BrowseRow& row : page.rows())
                codes.push_back(static_cast<Long>(detail::asReal(row.cells[0])));
            EXPECT_TRUE(status || list.codes.empty()) << where << ": " << status.message;
            EXPECT_EQ(codes, list.codes) << where;
            EXPECT_EQ(items.fetchedAhead({ static_cast<int>(Item::F::CODE) }, Items).size(), 0u) << where;
        };
        shows(page.fillFromStart(), "from the start");
        shows(page.fillFromEnd(), "from the end");
        shows(page.refresh(), "refreshed");
    }
}

// Two lists of one handle reading the same fields, the second with a lookup: the second's rows bring
// the lookup, whatever scans the first made.
TEST_F(BrowseReading, AListJoiningALookupAfterAListOfTheSameFieldsOnTheSameHandleShowsTheLookup)
{
    std::vector<std::string> expected;
    {
        File<Item> otherItems;
        File<Team> otherTeams;
        ASSERT_TRUE(otherItems.open());
        ASSERT_TRUE(otherTeams.open());
        BrowseView view(otherItems, &recordOps<Item>(), &otherItems.rec);
        view.addLookup(BrowseLookup::byFields(otherTeams, "ByCode", { "DAY" }));
        view.setOrder(otherItems.decl().keyIndex("ByDayDesc"));
        BrowsePage page(view, [&](BrowseRow& row) {
            row.cells = { view.values()[static_cast<std::size_t>(Item::F::NAME)],
                view.values()[static_cast<std::size_t>(Item::F::AMOUNT)],
                otherTeams.field(static_cast<int>(Team::F::TITLE)) };
        });
        page.setCapacity(PageRows);
        ASSERT_TRUE(page.fillFromStart());
        expected.push_back(shown(page));
        view.toValue(std::int64_t { 4 });
        ASSERT_TRUE(page.locateFromView());
        expected.push_back(shown(page));
    }
    BrowseView plain(items, &recordOps<Item>(), &items.rec);
    plain.showOnly(
        { static_cast<int>(Item::F::NAME), static_cast<int>(Item::F::AMOUNT), static_cast<int>(Item::F::DAY) });
    plain.setOrder(items.decl().keyIndex("ByDayDesc"));
    BrowsePage plainPage(
        plain, [&](BrowseRow& row) { row.cells = { plain.values()[static_cast<std::size_t>(Item::F::NAME)] }; });
    plainPage.setCapacity(PageRows);
    ASSERT_TRUE(plainPage.fillFromStart());

    List narrow(*this, true, "ByDayDesc");
    ASSERT_TRUE(narrow.page.fillFromStart());
    EXPECT_EQ(shown(narrow.page), expected[0]);
    narrow.view.toValue(std::int64_t { 4 });
    ASSERT_TRUE(narrow.page.locateFromView());
    EXPECT_EQ(shown(narrow.page), expected[1]);
    EXPECT_NE(expected[1].find("Equipo 4"), std::string::npos);
}

// A list read in part hands its rows blanks where its scan read nothing, whatever an earlier scan of
// the same list read there: a field of the order it left (CODE in ByDayCode, not in ByName), or a
// record read whole while its lookup's file was closed; and the fields of an order it comes to (CODE
// again) where an earlier order left them out.
TEST_F(BrowseReading, AListReadInPartShowsBlanksWhereItsScanReadNothingWhateverItReadBefore)
{
    List narrow(*this, true, "ByName");
    std::vector<Long> codes;
    BrowsePage codesPage(narrow.view, [&](BrowseRow& row) {
        row.cells = { narrow.view.values()[static_cast<std::size_t>(Item::F::CODE)] };
        codes.push_back(static_cast<Long>(detail::asInt(row.cells[0])));
    });
    codesPage.setCapacity(PageRows);
    const auto codesOf = [&](const char* key) {
        codes.clear();
        narrow.view.setOrder(items.decl().keyIndex(key));
        const Status status = codesPage.fillFromStart();
        EXPECT_TRUE(status) << status.message;
        EXPECT_TRUE(codesPage.scrollPage(BrowsePage::Way::Forward));
        return codes;
    };
    const std::vector<Long> blanks(2 * PageRows, 0);
    EXPECT_EQ(codesOf("ByName"), blanks);
    EXPECT_NE(codesOf("ByDayCode"), blanks); // the key's fields are read
    EXPECT_EQ(codesOf("ByName"), blanks);
    teams.close(); // the lookup cannot be joined: the records are read whole
    EXPECT_NE(codesOf("ByName"), blanks);
    ASSERT_TRUE(teams.open());
    EXPECT_EQ(codesOf("ByName"), blanks);
}

// A page moves onto rows that held other records' cells a move before: what it shows after another
// handle renamed a record, moved one to a missing team and one to a present one, and deleted a team,
// is what a list opened anew shows there, on the page paged to and on the one paged back to.
TEST_F(BrowseReading, APageMovedOntoRowsThatHeldOtherRecordsShowsWhatAnotherHandleWroteMeanwhile)
{
    List list(*this, true, "ByCode");
    ASSERT_TRUE(list.page.fillFromStart());
    ASSERT_TRUE(list.page.scrollPage(BrowsePage::Way::Forward));
    ASSERT_TRUE(list.page.scrollPage(BrowsePage::Way::Forward));
    ASSERT_TRUE(list.page.scrollPage(BrowsePage::Way::Backward)); // codes 7 to 12

    File<Item> other;
    File<Team> otherTeams;
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(otherTeams.open());
    const auto change = [&](Long code, const std::string& name, Long day) {
        other.rec.CODE = code;
        ASSERT_TRUE(other.get("ByCode"));
        other.rec.NAME = name;
        other.rec.DAY = day;
        ASSERT_TRUE(other.put());
    };
    change(15, "ÑANDÚ RENOMBRADO 15", 6); // team 6 is missing: a blank title where "Equipo 1" stood
    change(14, "Ñandú 14", 2); // from the missing team 0 to "Equipo 2"
    otherTeams.rec.GCODE = 3; // item 17's team
    ASSERT_TRUE(otherTeams.get("ByCode"));
    ASSERT_TRUE(otherTeams.remove());

    const auto anew = [&](Long code) {
        List fresh(*this, true, "ByCode");
        fresh.view.toValue(std::int64_t { code });
        EXPECT_TRUE(fresh.page.locateFromView());
        return shown(fresh.page);
    };
    ASSERT_TRUE(list.page.scrollPage(BrowsePage::Way::Forward));
    const std::string paged = shown(list.page);
    EXPECT_EQ(paged, anew(13));
    EXPECT_NE(paged.find("ÑANDÚ RENOMBRADO 15|" + std::to_string(15 * 1.25) + "| @"), std::string::npos) << paged;
    EXPECT_NE(paged.find("Ñandú 14|" + std::to_string(14 * 1.25) + "|Equipo 2"), std::string::npos) << paged;
    EXPECT_EQ(paged.find("Equipo 3"), std::string::npos) << paged;
    ASSERT_TRUE(list.page.scrollPage(BrowsePage::Way::Backward));
    EXPECT_EQ(shown(list.page), anew(7));
}

// What the list leaves in the buffers is only what it showed: it is never written back, and a read by
// position, or any other scan of the file, brings the whole record again.
TEST_F(BrowseReading, ARecordReadShowingFewerColumnsIsReadWholeBeforeItIsWritten)
{
    List narrow(*this, true, "ByCode");
    ASSERT_TRUE(narrow.page.fillFromStart());
    const Position first = narrow.page.rows().front().position;
    ASSERT_TRUE(narrow.page.scrollOne(BrowsePage::Way::Forward)); // the buffer holds the record read last
    EXPECT_EQ(items.rec.Notes.str(), "");
    EXPECT_EQ(teams.rec.RATE, 0.0);
    items.rec.AMOUNT = 99;
    const Status refused = items.put();
    EXPECT_EQ(refused.code, ErrorCode::ChangedByOther);
    EXPECT_NE(refused.message.find("en parte"), std::string::npos) << refused.message;

    ASSERT_TRUE(items.get(first));
    EXPECT_EQ(items.rec.CODE, 1);
    EXPECT_TRUE(items.rec.Notes.str().starts_with("notas largas del artículo 1x"));
    items.rec.AMOUNT = 99;
    ASSERT_TRUE(items.put());
    teams.rec.GCODE = items.rec.DAY;
    ASSERT_TRUE(teams.get("ByCode"));
    EXPECT_EQ(teams.rec.RATE, items.rec.DAY / 10.0);

    const std::vector<Long> days = readAll(items, "ByCode", &Item::DAY);
    ASSERT_EQ(days.size(), static_cast<std::size_t>(Items));
    EXPECT_TRUE(items.rec.Notes.str().starts_with("notas largas del artículo 47x"));
}

// A list's highlighted row put back into the buffers as its rows are read (a pane's, until a button
// reads it whole): that very record as the store holds it at that moment, the fields the list shows and
// its team's title, nothing else; one another handle moved in the order since is still that record
// (read whole, as by its place), and one removed is not found.
TEST_F(BrowseReading, AHighlightedRowReadAsShownIsThatRecordAsTheStoreHoldsItNow)
{
    File<Item> other;
    ASSERT_TRUE(other.open());
    const struct {
        const char* meanwhile;
        Long code;
        std::function<void(Item&)> write; // none: removed
        const char* name;
        double amount;
        const char* title;
        bool whole;
    } cases[] = {
        { "nothing", 12, [](Item&) {}, "ñandú 12", 15, "Equipo 5", false },
        { "its amount changed", 13, [](Item& i) { i.AMOUNT = -3.5; }, "Ñandú 13", -3.5, "", false },
        { "another team", 16, [](Item& i) { i.DAY = 4; }, "Ñandú 16", 20, "Equipo 4", false },
        { "renamed past every other", 17, [](Item& i) { i.NAME = "ÑANDÚ ZZ 17"; }, "ÑANDÚ ZZ 17", 21.25, "Equipo 3",
            true },
        { "removed", 18, nullptr, "", 0, "", false },
    };
    for (const auto& c : cases) {
        List list(*this, true, "ByName");
        list.view.toValue(std::string(c.code % 3 == 0 ? "ñandú " : "Ñandú ") + std::to_string(c.code));
        ASSERT_TRUE(list.page.locateFromView()) << c.meanwhile;
        const Position highlighted = list.page.highlighted()->position;
        other.rec.CODE = c.code;
        ASSERT_TRUE(other.get("ByCode")) << c.meanwhile;
        if (c.write) {
            c.write(other.rec);
            ASSERT_TRUE(other.put()) << c.meanwhile;
        } else {
            ASSERT_TRUE(other.remove()) << c.meanwhile;
        }

        const Status read = list.view.readAsShown(highlighted);
        if (!c.write) {
            EXPECT_EQ(read.code, ErrorCode::KeyNotFound) << c.meanwhile << ": " << read.message;
            continue;
        }
        ASSERT_TRUE(read) << c.meanwhile << ": " << read.message;
        EXPECT_EQ(items.currentRecord(), highlighted.record) << c.meanwhile;
        EXPECT_EQ(items.rec.NAME.str(), c.name) << c.meanwhile;
        EXPECT_EQ(items.rec.AMOUNT, c.amount) << c.meanwhile;
        EXPECT_EQ(teams.rec.TITLE.str(), c.title) << c.meanwhile;
        EXPECT_EQ(items.rec.CODE == c.code, c.whole) << c.meanwhile; // no column shows the code
        EXPECT_EQ(!items.rec.Notes.str().empty(), c.whole) << c.meanwhile;
    }
}

// Between a list's reads another caller has its file join otherwise (the teams by the item's code, which
// matches no team on the second page), or stop joining, or join as the list had it but anew: each row read
// as shown and read whole still brings its own team, the one a read by the day finds, and the list's next
// page joins its lookup again.
TEST_F(BrowseReading, AListWhoseFileIsJoinedOtherwiseBetweenItsReadsShowsItsOwnLookup)
{
    const int team = Team_file.keyIndex("ByCode");
    const int code = static_cast<int>(Item::F::CODE);
    const struct {
        const char* meanwhile;
        std::function<Status()> join;
    } cases[] = {
        { "the teams joined by the item's code",
            [&] {
                return items.join({ { &teams, team, { code } } });
            } },
        { "no join", [&] { return items.join({}); } },
        { "the same join made anew",
            [&] {
                const std::vector<JoinedFile> same = items.joins();
                items.join({});
                return items.join(same);
            } },
    };
    for (const auto& c : cases) {
        List list(*this, true, "ByCode");
        ASSERT_TRUE(list.page.fillFromStart()) << c.meanwhile;
        ASSERT_TRUE(list.page.scrollPage(BrowsePage::Way::Forward)) << c.meanwhile;
        const std::string page = shown(list.page);
        ASSERT_NE(page.find("Equipo 1"), std::string::npos) << c.meanwhile;
        ASSERT_TRUE(c.join()) << c.meanwhile;
        for (const BrowseRow& row : list.page.rows()) {
            const std::string title = detail::asText(row.cells[2]);
            teams.rec.TITLE = "sin leer";
            ASSERT_TRUE(list.view.readAsShown(row.position)) << c.meanwhile;
            EXPECT_EQ(teams.rec.TITLE.str(), title) << c.meanwhile << ", read as shown";
            teams.rec.TITLE = "sin leer";
            ASSERT_TRUE(list.view.readWhole(row.position)) << c.meanwhile;
            EXPECT_EQ(teams.rec.TITLE.str(), title) << c.meanwhile << ", read whole";
        }
        ASSERT_TRUE(list.page.refresh()) << c.meanwhile;
        EXPECT_EQ(shown(list.page), page) << c.meanwhile;
        EXPECT_TRUE(items.joining()) << c.meanwhile;
    }
}

} // namespace
} // namespace vlm::test
