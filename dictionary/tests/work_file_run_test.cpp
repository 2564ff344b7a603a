#include "dictionary/engine/sqlite_connection.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/repcxc01.h"
#include "dictionary/work_file_run.h"
#include "engine_fixture.h"
#include "other_station.h"

#include <csignal>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace vlm::test {
namespace {

// Each row of a run is told apart by one number; the other fields of unique keys take it too.
void mark(RepCxC01& r, Long n)
{
    r.NROMOV = n;
}
void mark(Kardex& r, Long n)
{
    r.NROMOV = n;
}
void mark(Item& r, Long n)
{
    r.CODE = n;
    r.NAME = std::to_string(n);
}
void mark(Balance& r, Long n)
{
    r.BOX = r.DAY = n;
}
Long markOf(const RepCxC01& r)
{
    return r.NROMOV;
}
Long markOf(const Kardex& r)
{
    return r.NROMOV;
}
Long markOf(const Item& r)
{
    return r.CODE;
}
Long markOf(const Balance& r)
{
    return r.BOX;
}

// The station's real work files stay in its local store whatever the settings; two shared files go
// to the server on the server runs, so the run is proved on both stores.
template <class A, class B> struct FilePair {
    using First = A;
    using Second = B;
};
using Pairs = ::testing::Types<FilePair<RepCxC01, Kardex>, FilePair<Item, Balance>>;

template <class P> class WorkFileRunTest : public EngineTest {
protected:
    using A = typename P::First;
    using B = typename P::Second;

    // A whole run, as a report window makes it; the rows' marks go to both files.
    static Status fill(std::initializer_list<Long> marks)
    {
        File<A> a;
        File<B> b;
        WorkFileRun run({ &a, &b });
        if (Status s = run.start(); !s)
            return s;
        for (Long n : marks) {
            a.clear();
            b.clear();
            mark(a.rec, n);
            mark(b.rec, n);
            if (Status s = a.add(); !s)
                return s;
            if (Status s = b.add(); !s)
                return s;
        }
        if (Status s = run.flush(); !s)
            return s;
        // The report reads through handles of its own while the run still holds the files.
        EXPECT_EQ(rowsOf<A>(), std::set<Long>(marks));
        return Status::ok();
    }

    template <class R> static std::set<Long> rowsOf()
    {
        File<R> f;
        EXPECT_TRUE(f.open());
        std::set<Long> out;
        f.set();
        while (f.next())
            out.insert(markOf(f.rec));
        return out;
    }
    void expectRows(const std::set<Long>& marks)
    {
        EXPECT_EQ(rowsOf<A>(), marks);
        EXPECT_EQ(rowsOf<B>(), marks);
    }
};
TYPED_TEST_SUITE(WorkFileRunTest, Pairs);

void expectFilled(const Status& s)
{
    ASSERT_TRUE(s) << s.message;
}

TYPED_TEST(WorkFileRunTest, ASecondRunLeavesOnlyItsOwnRows)
{
    expectFilled(this->fill({ 1, 2, 3 }));
    this->expectRows({ 1, 2, 3 });
    expectFilled(this->fill({ 7, 8 }));
    this->expectRows({ 7, 8 });
    expectFilled(this->fill({}));
    this->expectRows({});
}

TYPED_TEST(WorkFileRunTest, AFileHeldElsewhereRefusesTheRunNamingItAndKeepsThePreviousRows)
{
    using A = typename TestFixture::A;
    using B = typename TestFixture::B;
    expectFilled(this->fill({ 1, 2 }));
    struct Case {
        const char* why;
        bool holdSecond; // the second file, so the first was already taken when the run is refused
        OpenMode mode;
    };
    const Case cases[] = {
        { "a report reading the first file", false, OpenMode::Shared },
        { "a window holding the first file alone", false, OpenMode::Exclusive },
        { "a report reading the second file", true, OpenMode::Shared },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        File<A> heldA;
        File<B> heldB;
        FileHandle& held = c.holdSecond ? static_cast<FileHandle&>(heldB) : heldA;
        ASSERT_TRUE(held.open(c.mode));

        File<A> a;
        File<B> b;
        WorkFileRun run({ &a, &b });
        const Status refused = run.start();
        EXPECT_EQ(refused.code, ErrorCode::AccessDenied);
        EXPECT_EQ(run.fileInUse(), held.decl().label);
        EXPECT_NE(refused.message.find(held.decl().label), std::string::npos) << refused.message;
        EXPECT_FALSE(a.isOpen() || b.isOpen());
        held.close();
        this->expectRows({ 1, 2 });
    }
    expectFilled(this->fill({ 5 }));
    this->expectRows({ 5 });
}

// Between the emptying and the shared reopening a run holds its files by no handle at all; another
// run, of this station or of another, must still find them taken.
TYPED_TEST(WorkFileRunTest, ARunGoingOnRefusesAnotherEvenWhileItsFilesAreClosed)
{
    using A = typename TestFixture::A;
    using B = typename TestFixture::B;
    const auto anotherRunIsRefused = [] {
        File<A> a;
        File<B> b;
        WorkFileRun run({ &a, &b });
        return run.start().code == ErrorCode::AccessDenied && run.fileInUse() == FileOf<A>::decl.label;
    };
    OtherStation otherProcess(OtherStation::Kind::OwnProcess, anotherRunIsRefused);
    {
        File<A> a;
        File<B> b;
        WorkFileRun run({ &a, &b });
        ASSERT_TRUE(run.start());
        EXPECT_TRUE(anotherRunIsRefused());
        a.close();
        b.close();
        EXPECT_TRUE(anotherRunIsRefused());
        EXPECT_TRUE(otherProcess.act());
    }
    expectFilled(this->fill({ 9 }));
    this->expectRows({ 9 });
}

} // namespace
} // namespace vlm::test

namespace vlm::test {
namespace {

// A work file with a unique key (kept while a run adds its rows) and keys that let records share values
// (set aside then, and made again after the last row).
inline constexpr FileDecl WorkItems_file { "WorkItems", "WIT", FileKind::Indexed, FilePlace::LocalWork, Create | Thread,
    ".\\TEMPORAL\\WorkItems.tps", nullptr, Item::fieldDefs, Item_keys };

class KeysAfterRows : public EngineTest {
protected:
    static std::vector<Item> before() { return { item(1, "VICUÑA DEL SUR", 5), item(2, "alpaca año", 5) }; }
    static std::vector<Item> run() { return { item(3, "Zorro", 9), item(4, "llama ÑUÑOA", 9), item(5, "LLAMA", 7) }; }

    static Status fill(const std::vector<Item>& rows)
    {
        File<Item> work(WorkItems_file);
        WorkFileRun taken({ &work });
        return writeWorkRows(taken, work, rows);
    }
    // The rows by two keys that let records share values (names without regard to case, the later day
    // first; days, then codes) and backwards by the key that refuses a second record of a name.
    static std::vector<std::vector<Long>> readEveryWay()
    {
        File<Item> work(WorkItems_file);
        const Status opened = work.open();
        EXPECT_TRUE(opened) << opened.message;
        if (!opened)
            return {};
        return { readAll(work, "ByNameDayMixed", &Item::CODE), readAll(work, "ByDayCode", &Item::CODE),
            readAll(work, "ByName", &Item::CODE, true) };
    }
    // Starts a run whose keys are made after its rows (only those of `readBy` when it names any) and
    // adds `rows`; false at the first refusal.
    static bool startAndAdd(WorkFileRun& taken, File<Item>& work, const std::vector<Item>& rows,
        WorkFileRun::KeysMade keys = WorkFileRun::KeysMade::AfterTheRows, std::vector<std::string_view> readBy = {})
    {
        if (!taken.start(keys, std::move(readBy)))
            return false;
        for (const Item& row : rows) {
            work.rec = row;
            if (!work.add())
                return false;
        }
        return true;
    }
    static inline const std::vector<std::vector<Long>> ReadBefore { { 2, 1 }, { 1, 2 }, { 1, 2 } };
    static inline const std::vector<std::vector<Long>> ReadAfterTheRun { { 5, 4, 3 }, { 5, 3, 4 }, { 3, 4, 5 } };
};

// What a run leaves, and what any handle or station finds while it runs and after it ends, however it
// ends: flushed, taken back, or killed among its rows (its process gone before it made the keys again).
TEST_F(KeysAfterRows, EveryHandleAndStationFindsTheFileAsDeclaredWhileARunAddsItsRowsAndAfterIt)
{
    enum class End { Flushed, Abandoned, Killed };
    struct Case {
        const char* why;
        End end;
        bool reopened; // the run's handle closed and another of this thread opened among its rows
    };
    const Case cases[] = {
        { "flushed", End::Flushed, false },
        { "flushed after the file was opened again among its rows", End::Flushed, true },
        { "taken back", End::Abandoned, false },
        { "taken back after the file was opened again among its rows", End::Abandoned, true },
        { "killed among its rows", End::Killed, false },
    };
    const auto readsAsExpected = [](const std::vector<std::vector<Long>>& expected) -> std::function<bool()> {
        return [&expected] { return readEveryWay() == expected; };
    };
    const auto killedRun = [] {
        File<Item> work(WorkItems_file);
        WorkFileRun taken({ &work });
        if (!startAndAdd(taken, work, run()))
            return false;
        ::raise(SIGKILL);
        return true;
    };
    // Every other process is made before this one opens anything, and each is told to act once, so that
    // none waits on a pipe that one made after it still holds open.
    std::vector<std::unique_ptr<OtherStation>> midway, after;
    for (const Case& c : cases) {
        midway.push_back(std::make_unique<OtherStation>(
            OtherStation::Kind::OwnProcess, c.end == End::Killed ? killedRun : readsAsExpected(ReadBefore)));
        after.push_back(std::make_unique<OtherStation>(
            OtherStation::Kind::OwnProcess, readsAsExpected(c.end == End::Flushed ? ReadAfterTheRun : ReadBefore)));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(fill(before()));
        if (c.end == End::Killed) {
            EXPECT_FALSE(midway[i]->act()); // the run's process, killed
        } else {
            File<Item> work(WorkItems_file);
            WorkFileRun taken({ &work });
            EXPECT_TRUE(startAndAdd(taken, work, run()));
            // The key that refuses a second record of a name still does.
            work.rec = item(6, "ZORRO", 1);
            EXPECT_EQ(work.add().code, ErrorCode::DuplicateKey);
            if (c.reopened) {
                work.close();
                File<Item> again(WorkItems_file);
                const Status opened = again.open();
                EXPECT_TRUE(opened) << opened.message;
                EXPECT_EQ(readAll(again, "ByNameDayMixed", &Item::CODE), ReadAfterTheRun[0]);
            }
            EXPECT_TRUE(midway[i]->act()) << "another station among the run's rows";
            if (c.end == End::Flushed)
                EXPECT_TRUE(taken.flush());
            else
                taken.abandon();
        }
        EXPECT_EQ(readEveryWay(), c.end == End::Flushed ? ReadAfterTheRun : ReadBefore);
        EXPECT_TRUE(after[i]->act()) << "another station after the run";
    }
}

// How many records each key of the work file holds in the store, by the key's name.
std::map<std::string, long> entriesByKey()
{
    File<Item> work(WorkItems_file);
    EXPECT_TRUE(work.open());
    SQLite::Database& db = static_cast<SqliteConnection*>(work.connection())->db();
    SQLite::Statement keys(db,
        "SELECT m.name, (SELECT IFNULL(sum(d.ncell), 0) FROM dbstat d WHERE d.name = m.name) FROM sqlite_master m"
        " WHERE m.type = 'index' AND m.sql IS NOT NULL AND m.tbl_name = 'WorkItems' COLLATE NOCASE");
    std::map<std::string, long> entries;
    while (keys.executeStep()) {
        const std::string name = keys.getColumn(0).getString();
        entries[name.substr(name.find('$') + 1)] = keys.getColumn(1).getInt64();
    }
    return entries;
}

// Runs one after another on one work file, each ending with the keys its report reads by made and the
// others owed or made whole: whatever a run left, this process and another read every key in order.
TEST_F(KeysAfterRows, ARunMakesTheKeysItsReportReadsAndEveryKeyStillReadsInOrderAfterIt)
{
    using Made = WorkFileRun::KeysMade;
    struct Case {
        const char* why;
        bool before; // the rows of before(), else those of run()
        Made keys;
        std::vector<std::string_view> readBy;
        std::map<std::string, long> entries;
    };
    const Case cases[] = {
        { "after the rows, read by name", false, Made::AfterTheRows, { "bynamedaymixed" },
            { { "ByCode", 3 }, { "ByName", 3 }, { "ByDayDesc", 0 }, { "ByDayCode", 0 }, { "ByNameDayMixed", 3 } } },
        { "with each row, after a run that left keys owed", true, Made::WithEachRow, {},
            { { "ByCode", 2 }, { "ByName", 2 }, { "ByDayDesc", 2 }, { "ByDayCode", 2 }, { "ByNameDayMixed", 2 } } },
        { "after the rows, read by day", false, Made::AfterTheRows, { "ByDayCode" },
            { { "ByCode", 3 }, { "ByName", 3 }, { "ByDayDesc", 0 }, { "ByDayCode", 3 }, { "ByNameDayMixed", 0 } } },
        { "after the rows, naming no key", true, Made::AfterTheRows, {},
            { { "ByCode", 2 }, { "ByName", 2 }, { "ByDayDesc", 2 }, { "ByDayCode", 2 }, { "ByNameDayMixed", 2 } } },
    };
    std::vector<std::unique_ptr<OtherStation>> others;
    for (const Case& c : cases)
        others.push_back(std::make_unique<OtherStation>(OtherStation::Kind::OwnProcess,
            [expected = c.before ? ReadBefore : ReadAfterTheRun] { return readEveryWay() == expected; }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.why);
        {
            File<Item> work(WorkItems_file);
            WorkFileRun taken({ &work });
            ASSERT_TRUE(startAndAdd(taken, work, c.before ? before() : run(), c.keys, c.readBy));
            ASSERT_TRUE(taken.flush());
            EXPECT_EQ(readEveryWay(), c.before ? ReadBefore : ReadAfterTheRun) << "the run's own report";
        }
        EXPECT_EQ(entriesByKey(), c.entries);
        EXPECT_EQ(readEveryWay(), c.before ? ReadBefore : ReadAfterTheRun);
        EXPECT_TRUE(others[i]->act()) << "another station after the run";
    }
}

// Two stations, each in its folder with its own work store, run at the same moment: neither is refused
// nor sees the other's rows, and each store ends with its own rows under every key.
TEST_F(KeysAfterRows, TwoStationsMakeTheKeysOfTheirOwnWorkFilesAtTheSameMoment)
{
    const std::filesystem::path here = pathSettings().currentFolder;
    const std::filesystem::path there = folder() / "otra-estacion";
    std::filesystem::create_directories(there);
    OtherStation other(OtherStation::Kind::OwnProcess, [&] {
        pathSettings().currentFolder = there;
        File<Item> work(WorkItems_file);
        WorkFileRun taken({ &work });
        return startAndAdd(taken, work, before()) && taken.flush() && readEveryWay() == ReadBefore;
    });
    File<Item> work(WorkItems_file);
    WorkFileRun taken({ &work });
    ASSERT_TRUE(startAndAdd(taken, work, run()));
    EXPECT_TRUE(other.act());
    EXPECT_TRUE(taken.flush());
    EXPECT_EQ(readEveryWay(), ReadAfterTheRun);
    pathSettings().currentFolder = there;
    EXPECT_EQ(readEveryWay(), ReadBefore);
    pathSettings().currentFolder = here;
}

} // namespace
} // namespace vlm::test
