#include "dictionary/engine/sqlite_connection.h"
#include "dictionary/engine/store_copy.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/tests/other_station.h"
#include "engine_fixture.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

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

TEST_F(LostServer, AReadAfterTheCutReportsItAndTheReadAfterThatFindsTheServerAgain)
{
    ASSERT_TRUE(endSessions(std::getenv("VELMOR_TEST_SERVER"), database()));
    items.rec.CODE = 1;
    const Status first = items.get("ByCode");
    EXPECT_NE(first.message.find("Se perdió la conexión con el servidor"), std::string::npos) << first.message;
    ASSERT_TRUE(items.get("ByCode"));
    EXPECT_EQ(items.rec.NAME, "ARROZ");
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

// A file held for exclusive use (a rebuild emptying and refilling it), its connection ended under it:
// the holder's every later step fails naming the lost connection, and another station still finds the
// file held until the holder lets it go.
TEST_F(LostServer, AFileHeldExclusivelyStaysHeldAndItsHolderIsToldItsConnectionWasLost)
{
    items.close();
    // Another station tries to open the file three times: before the cut, after it, and once the holder
    // has closed the file.
    const auto openItems = [] {
        File<Item> f;
        Status opened = f.open(OpenMode::Shared, false);
        if (opened.message.find("Se perdió la conexión") != std::string::npos) // its own session was ended too
            opened = f.open(OpenMode::Shared, false);
        return opened.isOk();
    };
    OtherStation before(OtherStation::Kind::OwnProcess, openItems);
    OtherStation afterTheCut(OtherStation::Kind::OwnProcess, openItems);
    OtherStation afterTheClose(OtherStation::Kind::OwnProcess, openItems);
    File<Item> held;
    ASSERT_TRUE(held.open(OpenMode::Exclusive));
    ASSERT_FALSE(before.act()) << "the file was not held";

    ASSERT_TRUE(endSessions(std::getenv("VELMOR_TEST_SERVER"), database()));
    for (int step = 0; step < 3; ++step) {
        held.set("ByCode");
        const Status read = held.next();
        EXPECT_FALSE(read) << "step " << step;
        EXPECT_NE(read.message.find("Se perdió la conexión con el servidor"), std::string::npos) << read.message;
    }
    const Status emptied = held.empty();
    EXPECT_FALSE(emptied);
    EXPECT_NE(emptied.message.find("Se perdió la conexión con el servidor"), std::string::npos) << emptied.message;
    EXPECT_FALSE(afterTheCut.act()) << "another station opened the file its holder still had";

    held.close();
    EXPECT_TRUE(afterTheClose.act());
    ASSERT_TRUE(items.open());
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
    EXPECT_NE(report.str().find("Balance.tps: no existe"), std::string::npos) << report.str();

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
