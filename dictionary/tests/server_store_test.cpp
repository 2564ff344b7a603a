#include "dictionary/engine/server_connection.h"
#include "dictionary/engine/server_statement.h"
#include "dictionary/engine/sql_quote.h"
#include "dictionary/engine/sqlite_connection.h"
#include "dictionary/engine/store_copy.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/tests/other_station.h"
#include "dictionary/tests/support/ended_process.h"
#include "engine_fixture.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vlm::test {
namespace {

// A server stopped or cut off in the middle of an action: the server rolls the action back, the
// station says which server it lost, and the next try finds the server again.
class LostServer : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(items.open());
        ASSERT_TRUE(balances.open());
        addAll(items, { item(1, "ARROZ", 1) });
    }
    void TearDown() override
    {
        items.close();
        balances.close();
        EngineTest::TearDown();
    }

    // An action over two files, cut off by `cut` before it commits.
    template <class Cut> Status cutAction(Cut cut)
    {
        Transaction tx({ &items, &balances });
        EXPECT_TRUE(tx.started()) << tx.status().message;
        items.rec = item(2, "FIDEOS", 1);
        EXPECT_TRUE(items.add());
        balances.rec = { 1, 1, 5.0 };
        EXPECT_TRUE(balances.add());
        cut();
        return tx.commit();
    }

    void expectReportedAndNothingHalfWritten(const Status& lost)
    {
        EXPECT_FALSE(lost);
        EXPECT_NE(lost.message.find("Se perdió la conexión con el servidor"), std::string::npos) << lost.message;
        EXPECT_NE(lost.message.find(database()), std::string::npos) << lost.message;
        EXPECT_EQ(items.records(), 1);
        EXPECT_EQ(balances.records(), 0);
        items.rec = item(2, "FIDEOS", 1);
        EXPECT_TRUE(items.add()); // the window tries again
        EXPECT_EQ(items.records(), 2);
    }

    File<Item> items;
    File<Balance> balances;
};

TEST_F(LostServer, ACutConnectionEndsTheActionWithoutHalfOfItAndTheNextTryWorks)
{
    const Status lost = cutAction([&] { ASSERT_TRUE(endSessions(std::getenv("VELMOR_TEST_SERVER"), database())); });
    expectReportedAndNothingHalfWritten(lost);
}

// A session the server ended while the station did nothing (a server restarted over lunch) costs the
// clerk nothing: the next action finds the server again and works.
TEST_F(LostServer, TheFirstReadAfterACutBetweenTwoActionsFindsTheServerAgain)
{
    ASSERT_TRUE(endSessions(std::getenv("VELMOR_TEST_SERVER"), database()));
    items.rec.CODE = 1;
    const Status first = items.get("ByCode");
    ASSERT_TRUE(first) << first.message;
    EXPECT_EQ(items.rec.NAME, "ARROZ");
    items.rec = item(2, "FIDEOS", 1);
    ASSERT_TRUE(endSessions(std::getenv("VELMOR_TEST_SERVER"), database()));
    EXPECT_TRUE(items.add());
    EXPECT_EQ(items.records(), 2);
}

// The same for a station whose files were all closed when its sessions ended, and for the server away a
// while before it came back: the first file opened afterwards opens, and reads and writes.
TEST_F(LostServer, TheFirstOpenAfterACutWhileNothingWasOpenFindsTheServerAgain)
{
    const std::string server = std::getenv("VELMOR_TEST_SERVER");
    for (const bool awayAWhile : { false, true }) {
        SCOPED_TRACE(awayAWhile ? "away a while" : "sessions ended");
        items.close();
        balances.close();
        if (awayAWhile) {
            ASSERT_TRUE(allowConnections(server, database(), false));
        }
        ASSERT_TRUE(endSessions(server, database()));
        ASSERT_TRUE(allowConnections(server, database(), true));
        const Status opened = items.open();
        ASSERT_TRUE(opened) << opened.message;
        items.rec.CODE = 1;
        EXPECT_TRUE(items.get("ByCode"));
        ASSERT_TRUE(balances.open());
    }
}

TEST_F(LostServer, AServerKilledAndStartedAgainKeepsNoHalfOfTheActionItWasWriting)
{
    const char* data = std::getenv("VELMOR_TEST_SERVER_DATA");
    const char* restart = std::getenv("VELMOR_TEST_SERVER_RESTART");
    ASSERT_TRUE(data && restart) << "scripts/test names the test server's folder and how to start it again";
    const Status lost = cutAction([&] {
        pid_t postmaster = 0;
        std::ifstream(std::string(data) + "/postmaster.pid") >> postmaster;
        ASSERT_GT(postmaster, 0);
        ASSERT_EQ(::kill(postmaster, SIGKILL), 0);
        // The killed server's sessions take a moment to notice and go; until then it cannot start.
        int attempts = 0;
        while (std::system((std::string(restart) + " >/dev/null 2>&1").c_str()) != 0)
            ASSERT_LT(++attempts, 30) << "the test server did not start again";
    });
    expectReportedAndNothingHalfWritten(lost);
}

// A file held for exclusive use (a rebuild emptying and refilling it), its holder's session ended by the
// server. The server's lock went with the session, but the holder may still be at work: whichever comes
// first after the cut, the holder's next step or another process's open, the holder is told at every
// step until it opens the file again, and no other process gets in before the holder has let go.
struct AfterTheCut {
    const char* name;
    bool holderFirst; // the holder's next step comes before the other process's open
    OpenMode othersMode;
};

void PrintTo(const AfterTheCut& order, std::ostream* out)
{
    *out << order.name;
}

class HeldFileCutOff : public LostServer, public ::testing::WithParamInterface<AfterTheCut> {
protected:
    void SetUp() override
    {
        LostServer::SetUp();
        items.close();
    }

    // The holder's steps, each failing with the lost connection named.
    void expectEveryStepToldTheConnectionWasLost(File<Item>& held)
    {
        std::int64_t counted = 0;
        for (int step = 0; step < 3; ++step) {
            const Status count = held.records(counted);
            EXPECT_FALSE(count) << "step " << step << " counted " << counted;
            EXPECT_NE(count.message.find("Se perdió la conexión con el servidor"), std::string::npos) << count.message;
        }
        EXPECT_EQ(held.records(), -1) << "a count the holder could take for an empty file";
        held.set("ByCode");
        const Status read = held.next();
        EXPECT_NE(read.message.find("Se perdió la conexión con el servidor"), std::string::npos) << read.message;
        held.rec = item(9, "ÑANDÚ AÑEJO CON ACENTÓ", -1, -0.5);
        const Status added = held.add();
        EXPECT_NE(added.message.find("Se perdió la conexión con el servidor"), std::string::npos) << added.message;
        const Status emptied = held.empty();
        EXPECT_NE(emptied.message.find("Se perdió la conexión con el servidor"), std::string::npos) << emptied.message;
    }
};

// Whether an open was refused because a holder cut off from the server still has the file. A process
// whose own session the cut ended is told so at its first step, and opens again.
bool refusedAsHeldByACutOffHolder(File<Item>& file, OpenMode mode)
{
    Status opened = file.open(mode, false);
    if (opened.message.find("Se perdió la conexión") != std::string::npos)
        opened = file.open(mode, false);
    return !opened && opened.message.find("que perdió la conexión con el servidor") != std::string::npos;
}

std::function<bool()> refusedAsHeldByACutOffHolder(OpenMode mode)
{
    return [mode] {
        File<Item> f;
        return refusedAsHeldByACutOffHolder(f, mode);
    };
}

std::function<bool()> refused(OpenMode mode)
{
    return [mode] {
        File<Item> f;
        return !f.open(mode, false);
    };
}

std::function<bool()> opens(OpenMode mode)
{
    return [mode] {
        File<Item> f;
        return f.open(mode, false).isOk() && f.records() == 1;
    };
}

TEST_P(HeldFileCutOff, NoOtherProcessGetsInAndTheHolderIsToldUntilItOpensTheFileAgain)
{
    const AfterTheCut order = GetParam();
    OtherStation beforeTheCut(OtherStation::Kind::OwnProcess, refused(order.othersMode));
    OtherStation whileHeld(OtherStation::Kind::OwnProcess, refusedAsHeldByACutOffHolder(order.othersMode));
    OtherStation afterTheHolderWasTold(OtherStation::Kind::OwnProcess, refused(order.othersMode));
    OtherStation whileHeldAgain(OtherStation::Kind::OwnProcess, refused(order.othersMode));
    OtherStation afterTheClose(OtherStation::Kind::OwnProcess, opens(order.othersMode));
    File<Item> held;
    ASSERT_TRUE(held.open(OpenMode::Exclusive));
    ASSERT_TRUE(beforeTheCut.act()) << "the file was not held";

    ASSERT_TRUE(endSessions(std::getenv("VELMOR_TEST_SERVER"), database()));
    if (order.holderFirst) {
        expectEveryStepToldTheConnectionWasLost(held);
        EXPECT_TRUE(afterTheHolderWasTold.act()) << "another process opened the file its holder still had";
    } else {
        EXPECT_TRUE(whileHeld.act()) << "another process opened the file before its holder was told";
        expectEveryStepToldTheConnectionWasLost(held);
    }

    held.close();
    ASSERT_TRUE(held.open(OpenMode::Exclusive)) << "the holder cannot open the file again";
    EXPECT_EQ(held.records(), 1);
    EXPECT_TRUE(whileHeldAgain.act()) << "another process opened the file held again";
    held.close();
    EXPECT_TRUE(afterTheClose.act());
}

INSTANTIATE_TEST_SUITE_P(Orders, HeldFileCutOff,
    ::testing::Values(AfterTheCut { "HolderFirstOtherShared", true, OpenMode::Shared },
        AfterTheCut { "HolderFirstOtherExclusive", true, OpenMode::Exclusive },
        AfterTheCut { "OtherFirstShared", false, OpenMode::Shared },
        AfterTheCut { "OtherFirstExclusive", false, OpenMode::Exclusive }),
    [](const auto& info) { return std::string(info.param.name); });

// A holder in a process of its own, killed (SIGKILL) while it has the file: no process is left to be
// told, so the file goes to the next process that asks, whether the holder's session had been cut
// before or the server ends it with the dead process.
class KilledHolder {
public:
    KilledHolder()
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            File<Item> held;
            const char opened = held.open(OpenMode::Exclusive) ? 1 : 0;
            if (::write(ready[1], &opened, 1) != 1)
                ::_exit(3);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char opened = 0;
        holding_ = ::read(ready[0], &opened, 1) == 1 && opened == 1;
        ::close(ready[0]);
    }
    ~KilledHolder() { kill(); }
    KilledHolder(const KilledHolder&) = delete;
    KilledHolder& operator=(const KilledHolder&) = delete;

    bool holding() const { return holding_; }
    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    bool holding_ = false;
};

// The server lets go of a dead process's session a moment after the process is gone: the open is tried
// again for as long as that may take, and only the last try's outcome counts.
Status openedOnceTheServerNoticed(File<Item>& file)
{
    const auto givenUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        const Status opened = file.open(OpenMode::Exclusive, false);
        if (opened || std::chrono::steady_clock::now() > givenUp)
            return opened;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST_F(LostServer, AHolderKilledLetsGoOfTheFileWhetherOrNotItsSessionWasCutBefore)
{
    items.close();
    for (const bool cutFirst : { false, true }) {
        SCOPED_TRACE(cutFirst ? "cut, then killed" : "killed");
        KilledHolder holder;
        ASSERT_TRUE(holder.holding());
        File<Item> other;
        EXPECT_FALSE(other.open(OpenMode::Shared, false)) << "the file was not held";
        if (cutFirst) {
            ASSERT_TRUE(endSessions(std::getenv("VELMOR_TEST_SERVER"), database()));
            EXPECT_TRUE(refusedAsHeldByACutOffHolder(other, OpenMode::Shared))
                << "the cut holder, still running, was not waited for";
        }
        holder.kill();
        const Status opened = openedOnceTheServerNoticed(other);
        ASSERT_TRUE(opened) << opened.message;
        EXPECT_EQ(other.records(), 1);
    }
}

// A holder cut off on another machine (another machine id) cannot be looked at from here: it is waited
// for, and the refusal names its station. An ended holder of this machine is crossed out as soon as a
// station of this machine reaches the folder, also one written before the host was renamed, so that
// stations elsewhere, which cannot tell, find the file free again.
TEST_F(LostServer, AHolderOfAnotherMachineIsWaitedForAndThisMachinesEndedHoldersAreCrossedOutByItsStations)
{
    items.close();
    auto& server = static_cast<ServerConnection&>(*balances.connection());
    const auto enter = [&](const ProcessIdentity& holder) {
        ASSERT_TRUE(server.exec("DELETE FROM vlm_holds; INSERT INTO vlm_holds VALUES ('item', "
            + quoteLiteral(holder.machine) + ", " + quoteLiteral(holder.station) + ", " + std::to_string(holder.pid)
            + ", " + quoteLiteral(holder.process) + ")"));
    };
    const auto entries = [&] {
        ServerStatement count(server, "SELECT count(*) FROM vlm_holds");
        return count.step() ? count.integer(0) : -1;
    };
    const auto reachesTheFolder = [] {
        File<Balance> other;
        return other.open().isOk();
    };
    OtherStation afterAnotherMachinesHolder(OtherStation::Kind::OwnProcess, reachesTheFolder);
    OtherStation afterThisMachinesHolder(OtherStation::Kind::OwnProcess, reachesTheFolder);
    OtherStation afterTheRenamedHostsHolder(OtherStation::Kind::OwnProcess, reachesTheFolder);

    ProcessIdentity elsewhere = endedProcess(true);
    elsewhere.machine = "CAJA-ÑAÑA-2/5d1e0c0ffee0c0ffee0c0ffee0c0ffee";
    elsewhere.station = "CAJA-ÑAÑA-2";
    enter(elsewhere);
    const Status refused = items.open(OpenMode::Shared, false);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message.find("estación CAJA-ÑAÑA-2"), std::string::npos) << refused.message;
    ASSERT_TRUE(afterAnotherMachinesHolder.act());
    EXPECT_EQ(entries(), 1) << "another machine's holder was taken to have ended";

    enter(endedProcess(true));
    ASSERT_TRUE(afterThisMachinesHolder.act());
    EXPECT_EQ(entries(), 0) << "this machine's ended holder was left in the register";

    enter(underFormerHostName(endedProcess(true), "CAJA-ÑAÑA-ANTES"));
    ASSERT_TRUE(afterTheRenamedHostsHolder.act());
    EXPECT_EQ(entries(), 0) << "this machine's ended holder under its former host name was left in the register";
    ASSERT_TRUE(items.open(OpenMode::Exclusive, false));
    EXPECT_EQ(items.records(), 1);
}

// A firm moving from one station to several copies its folder to the server, and can copy it back.
using StoreCopy = EngineTest;

TEST_F(StoreCopy, AFolderGoesToTheServerAndBackWithEveryRecordAndNeverOverwrites)
{
    const FileDecl* const files[] = { &Item_file, &Balance_file };
    {
        File<Item> local;
        local.useStore(StoreKind::Local);
        ASSERT_TRUE(local.open());
        addAll(local, { item(3, "CAFÉ", 1, 2.5), item(1, "ñandu", 2, 0.1), item(2, "ARROZ", 3, 1e-9) });
    }
    std::ostringstream report;
    const Status there = copyFiles(files, StoreKind::Local, StoreKind::Server, report);
    ASSERT_TRUE(there) << there.message;
    // A file the firm never used is counted, not named: there is nothing of it to copy.
    EXPECT_NE(report.str().find("1 archivo de .\\ que la firma aún no usa"), std::string::npos) << report.str();
    EXPECT_EQ(report.str().find("Balance"), std::string::npos) << report.str();

    File<Item> onServer; // the settings name the server
    ASSERT_TRUE(onServer.open());
    EXPECT_EQ(readAll(onServer, "ByName", &Item::CODE), (std::vector<Long> { 2, 3, 1 }));
    onServer.rec.CODE = 2;
    ASSERT_TRUE(onServer.get("ByCode"));
    EXPECT_EQ(onServer.rec.AMOUNT, 1e-9);
    onServer.close();

    const Status again = copyFiles(files, StoreKind::Local, StoreKind::Server, report);
    EXPECT_FALSE(again);
    EXPECT_NE(again.message.find("ya tiene registros"), std::string::npos) << again.message;

    std::filesystem::remove(folder() / "velmor.db");
    const Status back = copyFiles(files, StoreKind::Server, StoreKind::Local, report);
    ASSERT_TRUE(back) << back.message;
    File<Item> local;
    local.useStore(StoreKind::Local);
    ASSERT_TRUE(local.open());
    EXPECT_EQ(readAll(local, "ByCode", &Item::CODE), (std::vector<Long> { 1, 2, 3 }));
    EXPECT_EQ(readAll(local, "ByName", &Item::CODE), (std::vector<Long> { 2, 3, 1 }));
}

// Every record of both test files on one store, in key order, as text: equal texts, equal files.
std::string everyRecordOn(StoreKind store)
{
    std::ostringstream all;
    File<Item> items;
    items.useStore(store);
    if (items.open(OpenMode::Shared, false)) {
        items.set("ByCode");
        while (items.next())
            all << items.rec.CODE << '|' << items.rec.NAME.str() << '|' << items.rec.DAY << '|' << items.rec.AMOUNT
                << '\n';
    }
    File<Balance> balances;
    balances.useStore(store);
    if (balances.open(OpenMode::Shared, false)) {
        balances.set("BoxDay");
        while (balances.next())
            all << balances.rec.BOX << '|' << balances.rec.DAY << '|' << balances.rec.BALANCE << '\n';
    }
    return all.str();
}

// A record an older version wrote (a Latin-1 letter the engine no longer writes) in the second file:
// the copy is refused naming the file and the record, leaves nothing on the server, and succeeds once
// the record is mended.
TEST_F(StoreCopy, ARecordTheServerRefusesLeavesNothingThereAndTheCopyCanBeMadeAgain)
{
    const FileDecl* const files[] = { &Balance_file, &Item_file };
    {
        File<Balance> balances;
        balances.useStore(StoreKind::Local);
        ASSERT_TRUE(balances.open());
        for (Long day = 1; day <= 3; ++day) {
            balances.rec = { 7, day, day * 1.5 };
            ASSERT_TRUE(balances.add());
        }
        File<Item> items;
        items.useStore(StoreKind::Local);
        ASSERT_TRUE(items.open());
        addAll(items, { item(1, "ARROZ", 1, 2.5), item(2, "CAFE", 2), item(3, "ÑANDÚ", 3, -4) });
        SQLite::Database& db = static_cast<SqliteConnection*>(items.connection())->db();
        db.exec("UPDATE \"Item\" SET \"NAME\" = CAST(X'434146C9' AS TEXT) WHERE \"CODE\" = 2");
    }
    const std::string local = everyRecordOn(StoreKind::Local);

    std::ostringstream report;
    const Status refused = copyFiles(files, StoreKind::Local, StoreKind::Server, report);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message.find("Item"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.find("CODE = «2»"), std::string::npos) << refused.message;
    EXPECT_EQ(everyRecordOn(StoreKind::Server), "") << "the records copied before the refused one stayed";

    {
        File<Item> items;
        items.useStore(StoreKind::Local);
        ASSERT_TRUE(items.open());
        SQLite::Database& db = static_cast<SqliteConnection*>(items.connection())->db();
        db.exec("UPDATE \"Item\" SET \"NAME\" = 'CAFÉ' WHERE \"CODE\" = 2");
    }
    const std::string mended = everyRecordOn(StoreKind::Local);
    ASSERT_NE(mended, local);
    const Status copied = copyFiles(files, StoreKind::Local, StoreKind::Server, report);
    ASSERT_TRUE(copied) << copied.message;
    EXPECT_EQ(everyRecordOn(StoreKind::Server), mended);

    std::filesystem::remove(folder() / "velmor.db");
    const Status back = copyFiles(files, StoreKind::Server, StoreKind::Local, report);
    ASSERT_TRUE(back) << back.message;
    EXPECT_EQ(everyRecordOn(StoreKind::Local), mended);
}

} // namespace
} // namespace vlm::test
