#include "dictionary/engine/transaction.h"
#include "engine_fixture.h"
#include "other_station.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace vlm::test {
namespace {

using Kind = OtherStation::Kind;
namespace fs = std::filesystem;
using std::chrono::steady_clock;

// A station posting a long batch writes one transaction right after another. Another station that asks
// for one write meanwhile must get its turn between two of them, not give up after the lock wait with
// the store "in use by another station".
class StationTurns : public EngineTest {
protected:
    // Each ask waits as a station does, for the program's own lock wait: a shorter one would fail the
    // ask whenever a busy machine kept the batch from its processor for that long in mid-transaction.
    // The batch goes on until the asking station is done, so every ask meets it whatever the wait.
    static constexpr int Asks = 20;
    // Each of the batch's transactions holds the store a while, as a posting of many lines does: the
    // store is free only for the instant between two of them.
    static constexpr auto HoldEach = std::chrono::milliseconds(50);
    // Only against a test gone wrong (a station waiting here for ever would hold up the whole run): far
    // beyond the lock wait, and beyond what the busiest machine takes for one ask.
    static constexpr auto NeverAfter = std::chrono::minutes(5);
    static constexpr Long BatchCodes = 1;
    static constexpr Long AskedCodes = 1'000'000;

    // The batch: one record a transaction, back to back, until the stop mark appears in the folder.
    static bool writeBackToBack(const fs::path& stop)
    {
        File<Item> batch;
        if (!batch.open())
            return false;
        const auto giveUp = steady_clock::now() + NeverAfter;
        for (Long code = BatchCodes; !fs::exists(stop); ++code) {
            Transaction tx({ &batch });
            if (!tx.started() || steady_clock::now() > giveUp)
                return false;
            batch.rec = item(code, "LOTE AÑEJO " + std::to_string(code), 1, -0.5);
            if (!batch.add())
                return false;
            std::this_thread::sleep_for(HoldEach);
            if (!tx.commit())
                return false;
        }
        return true;
    }

    // The records the store holds now, or -1.
    static std::int64_t recordsNow(File<Item>& f)
    {
        std::int64_t count = 0;
        return f.records(count) ? count : -1;
    }

    // One write: a user action's transaction, or a single record written outside any.
    static bool writeOne(File<Item>& f, bool inTransaction)
    {
        if (!inTransaction)
            return f.add().isOk();
        Transaction tx({ &f });
        return tx.started() && f.add() && tx.commit();
    }

    // Asks for one write at a time, each once the batch has written again since the last: every ask
    // meets the batch in the middle of its run. True when every ask got in.
    static bool askToWrite(bool inTransaction)
    {
        File<Item> asking;
        if (!asking.open())
            return false;
        std::int64_t seen = 0;
        for (int ask = 0; ask < Asks; ++ask) {
            const auto giveUp = steady_clock::now() + NeverAfter;
            std::int64_t now = 0;
            while ((now = recordsNow(asking)) <= seen) {
                if (now < 0 || steady_clock::now() > giveUp)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            asking.rec = item(AskedCodes + ask, "PIDE ÑANDÚ " + std::to_string(ask), 2, 0);
            if (!writeOne(asking, inTransaction))
                return false;
            seen = now + 1;
        }
        return true;
    }
};

TEST_F(StationTurns, AStationAskingToWriteGetsItsTurnWhileAnotherWritesBackToBack)
{
    struct Case {
        Kind batch;
        Kind asking;
        bool inTransaction;
    };
    const Case cases[] = {
        { Kind::OwnProcess, Kind::OwnProcess, true },
        { Kind::OwnProcess, Kind::OwnThread, true },
        { Kind::OwnThread, Kind::ThisProcess, true }, // two connections of one process
        { Kind::OwnProcess, Kind::OwnProcess, false },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("batch in ") + kindName(c.batch) + ", asking station in " + kindName(c.asking)
            + (c.inTransaction ? ", in a transaction" : ", a single write"));
        freshStore(++n);
        const fs::path stop = pathSettings().currentFolder / "batch-stop";
        OtherStation batch(c.batch, [stop] { return writeBackToBack(stop); });
        OtherStation asking(c.asking, [c] { return askToWrite(c.inTransaction); });
        {
            File<Item> made; // the table, before either station looks for it
            ASSERT_TRUE(made.open());
        }
        bool batchDone = false;
        std::thread batchRun([&] { batchDone = batch.act(); });
        const bool everyAskGotIn = asking.act();
        std::ofstream(stop).put('\n');
        batchRun.join();
        EXPECT_TRUE(everyAskGotIn) << "an ask gave up while the batch wrote";
        EXPECT_TRUE(batchDone) << "the batch failed or never stopped";
        File<Item> check;
        ASSERT_TRUE(check.open());
        check.rec.CODE = AskedCodes + Asks - 1;
        EXPECT_EQ(check.get("ByCode").isOk(), everyAskGotIn);
    }
}

} // namespace
} // namespace vlm::test
