#include "dictionary/engine/reads_together.h"
#include "dictionary/engine/transaction.h"
#include "engine_fixture.h"
#include "other_station.h"

#include <memory>
#include <unistd.h>

namespace vlm::test {
namespace {

using Kind = OtherStation::Kind;
class StationReads : public EngineTest {
protected:
    // Each case on an empty store of its own, against another station in a thread and in a process of its
    // own whose part is `part` (a child is made before this process opens anything of the case's store).
    template <class Case, std::size_t N, class Body>
    void eachCaseWithAnotherStation(const Case (&cases)[N], const std::function<bool()>& part, Body body)
    {
        for (Kind kind : { Kind::OwnThread, Kind::OwnProcess })
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", other station in " + kindName(kind));
                freshStore(++stores_);
                OtherStation other(kind, part);
                body(c, other);
            }
    }

private:
    int stores_ = 0;
};

// Another station's write: the record of `code` given another amount and name through `f`.
bool changeItem(File<Item>& f, Long code, Real amount, std::string_view name)
{
    if (!f.open())
        return false;
    f.rec.CODE = code;
    if (!f.get("ByCode"))
        return false;
    f.rec.AMOUNT = amount;
    f.rec.NAME = name;
    return f.put().isOk();
}

// A window shows what it read and waits for the user, its handle in the middle of an order: a list
// that read the page it said it reads, or a form that read a record or two of a scan and stopped.
// Another station meanwhile changes a record past them and adds one there; a second window of this
// station (a handle on the same connection) reads them as they are now, and the first handle's next
// read goes on from its last record with the other station's records as they are now too.
TEST_F(StationReads, AWindowLeftWithinAScanNeverHidesAnotherStationsWritesFromItsStation)
{
    struct Case {
        const char* name;
        bool forward;
        bool toldItsRows; // a list says how many rows it reads; a form only stops reading
        std::vector<Long> read;
        std::vector<Long> rest;
    };
    const Case cases[] = {
        { "a list's page from the start", true, true, { 10, 20, 30 }, { 40, 45, 50, 60, 70, 80 } },
        { "a list's page from the end", false, true, { 80, 70, 60 }, { 50, 45, 40, 30, 20, 10 } },
        { "a form's first two records", true, false, { 10, 20 }, { 30, 40, 45, 50, 60, 70, 80 } },
        { "a form's last record", false, false, { 80 }, { 70, 60, 50, 45, 40, 30, 20, 10 } },
    };
    const auto changeAndAdd = [] {
        File<Item> f;
        if (!changeItem(f, 50, -7.25, "ÑANDÚ CAMBIADO"))
            return false;
        f.rec = item(45, "ÁGUILA NUEVA", 3, 0);
        return f.add().isOk();
    };
    eachCaseWithAnotherStation(cases, changeAndAdd, [&](const Case& c, OtherStation& other) {
        File<Item> list;
        ASSERT_TRUE(list.open());
        for (Long code = 10; code <= 80; code += 10)
            addAll(list, { item(code, "ARTÍCULO " + std::to_string(code), code % 3, 1.5) });
        const auto readOn = [&](std::size_t most) {
            std::vector<Long> codes;
            while (codes.size() < most && (c.forward ? list.next() : list.previous()))
                codes.push_back(list.rec.CODE);
            return codes;
        };
        list.set("ByCode");
        if (c.toldItsRows)
            list.expectRows(static_cast<int>(c.read.size()));
        ASSERT_EQ(readOn(c.read.size()), c.read);
        if (!c.toldItsRows)
            letGoOfReads(); // the station waits for the user

        ASSERT_TRUE(other.act());

        File<Item> window;
        ASSERT_TRUE(window.open());
        ASSERT_EQ(window.connection(), list.connection());
        window.rec.CODE = 50;
        ASSERT_TRUE(window.get("ByCode"));
        EXPECT_EQ(window.rec.AMOUNT, -7.25);
        EXPECT_EQ(window.rec.NAME, "ÑANDÚ CAMBIADO");
        window.rec.CODE = 45;
        EXPECT_TRUE(window.get("ByCode")) << "the other station's new record is not seen";
        std::int64_t count = 0;
        ASSERT_TRUE(window.records(count));
        EXPECT_EQ(count, 9);

        EXPECT_EQ(readOn(100), c.rest);
    });
}

// A step of a window reads its files together: on the local store one state of it, its read locks
// taken once; on the server each read as it comes. Another station changes a record the step read;
// whatever the step does next, what it writes is kept beside the other station's write, and once the
// step ends (or lets go of its reads) the station reads the store as it is now.
TEST_F(StationReads, ReadsHeldTogetherForAStepNeverHideOrRefuseWhatCameAfterThem)
{
    enum class Then { Nothing, InnerStepEnds, WritesARecord, WritesInATransaction, WaitsForTheUser };
    struct Case {
        const char* name;
        Then then;
        bool stepSeesTheChange; // on the local store, a read still inside the step
    };
    const Case cases[] = {
        { "the step goes on reading", Then::Nothing, false },
        { "a step inside it ends", Then::InnerStepEnds, false },
        { "the step writes a record", Then::WritesARecord, true },
        { "the step writes in a transaction", Then::WritesInATransaction, true },
        { "a message waits for the user", Then::WaitsForTheUser, true },
    };
    const auto change = [] {
        File<Item> f;
        return changeItem(f, 20, -0.01, "PEÑA CAMBIADA");
    };
    eachCaseWithAnotherStation(cases, change, [&](const Case& c, OtherStation& other) {
        File<Item> list;
        File<Item> form;
        ASSERT_TRUE(list.open());
        ASSERT_TRUE(form.open());
        addAll(list, { item(10, "ÁNGEL", 1, 0), item(20, "PEÑA", 2, 1234567.89), item(30, "ÚRSULA", 3, 0) });
        const auto amountOf20 = [&] {
            list.rec.CODE = 20;
            const Status s = list.get("ByCode");
            return s ? list.rec.AMOUNT : Real { -999 };
        };
        {
            const ReadsTogether step({ &list, &form });
            ASSERT_EQ(amountOf20(), 1234567.89);
            {
                const ReadsTogether inner({ &list });
                ASSERT_EQ(amountOf20(), 1234567.89);
                ASSERT_TRUE(other.act());
            }
            switch (c.then) {
            case Then::Nothing:
            case Then::InnerStepEnds:
                break;
            case Then::WritesARecord:
                form.rec = item(40, "ÑUSTA", 4, -3.5);
                ASSERT_TRUE(form.add());
                break;
            case Then::WritesInATransaction: {
                Transaction tx({ &form });
                ASSERT_TRUE(tx.started()) << tx.status().message;
                form.rec.CODE = 30;
                ASSERT_TRUE(form.get("ByCode"));
                form.rec.AMOUNT = 7;
                ASSERT_TRUE(form.put());
                ASSERT_TRUE(tx.commit());
                break;
            }
            case Then::WaitsForTheUser:
                letGoOfReads();
                break;
            }
            const bool seen = c.stepSeesTheChange || onServer();
            EXPECT_EQ(amountOf20(), seen ? -0.01 : 1234567.89);
        }
        EXPECT_EQ(amountOf20(), -0.01) << "the next step does not see the other station's write";
        EXPECT_EQ(list.rec.NAME, "PEÑA CAMBIADA");
        std::int64_t count = 0;
        ASSERT_TRUE(form.records(count));
        EXPECT_EQ(count, c.then == Then::WritesARecord ? 4 : 3);
        form.rec.CODE = 30;
        ASSERT_TRUE(form.get("ByCode"));
        EXPECT_EQ(form.rec.AMOUNT, c.then == Then::WritesInATransaction ? 7 : 0);
    });
}

// Stations in processes of their own, given up in any order without acting while others still wait:
// each ends at once (a later station's child held an earlier one's pipe open, and the earlier one's end
// waited for ever). The alarm turns a wait into a failure.
TEST(OtherStations, GivenUpInAnyOrderWithoutActingEachEndsWhileOthersWait)
{
    ::alarm(60);
    for (const bool firstGivenUpFirst : { true, false }) {
        auto first = std::make_unique<OtherStation>(Kind::OwnProcess, [] { return true; });
        auto second = std::make_unique<OtherStation>(Kind::OwnProcess, [] { return true; });
        auto third = std::make_unique<OtherStation>(Kind::OwnProcess, [] { return true; });
        (firstGivenUpFirst ? first : second).reset();
        EXPECT_TRUE(third->act());
        (firstGivenUpFirst ? second : first).reset();
    }
    ::alarm(0);
}

} // namespace
} // namespace vlm::test
