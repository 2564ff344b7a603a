#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "dictionary/tests/engine_fixture.h"
#include "dictionary/tests/other_station.h"
#include "shell/support/idle_reads.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace vlm::test {
namespace {

using Kind = OtherStation::Kind;
using IdleReads = EngineTest;

// A form read the last record of a file for the number of a new one, and the station waits for the
// user. Another station adds a record meanwhile: once the station's event loop has waited, another of
// its windows reads it, and the form's handle goes on from the record it read.
TEST_F(IdleReads, AStationsEventLoopWaitingLetsGoOfTheReadsItsWindowsLeftOpen)
{
    int argc = 1;
    char name[] = "tst_idle_reads";
    char* argv[] = { name, nullptr };
    QCoreApplication application(argc, argv);
    const ReadsLetGoWhenIdle letGo;
    int n = 0;
    for (Kind kind : { Kind::OwnThread, Kind::OwnProcess }) {
        SCOPED_TRACE(std::string("other station in ") + kindName(kind));
        freshStore(++n);
        OtherStation other(kind, [] {
            File<Item> f;
            f.rec = item(25, "ÑANDÚ AÑADIDO", 2, -1.5);
            return f.open() && f.add();
        });
        File<Item> form;
        ASSERT_TRUE(form.open());
        for (Long code : { 10, 20, 30 })
            addAll(form, { item(code, "ARTÍCULO " + std::to_string(code), 1, 2.5) });
        form.set("ByCode");
        ASSERT_TRUE(form.previous());
        ASSERT_EQ(form.rec.CODE, 30);

        ASSERT_TRUE(other.act());
        QEventLoop waiting;
        QTimer::singleShot(20, &waiting, &QEventLoop::quit);
        waiting.exec();

        File<Item> window;
        ASSERT_TRUE(window.open());
        window.rec.CODE = 25;
        EXPECT_TRUE(window.get("ByCode")) << "the other station's record is not seen";
        std::vector<Long> rest;
        while (form.previous())
            rest.push_back(form.rec.CODE);
        EXPECT_EQ(rest, (std::vector<Long> { 25, 20, 10 }));
    }
}

// The station's event loop waits for the user and wakes again at once.
void waitForTheUser()
{
    QEventLoop waiting;
    QTimer::singleShot(0, &waiting, &QEventLoop::quit);
    waiting.exec();
}

// A local store deleted, or replaced by another firm's, while a window of the station holds one of its
// files open. Between two of its event loop's waits, the station's later opens stand on the store its
// first open found; after the wait they find the store at the path. A thread whose waits are not
// watched looks at the store at every open, as before.
TEST_F(IdleReads, AStoreReplacedInTheMiddleOfAStepIsFoundByTheNextStep)
{
    if (onServer())
        GTEST_SKIP() << "a server keeps no store file in the folder";
    namespace fs = std::filesystem;
    int argc = 1;
    char name[] = "tst_idle_reads";
    char* argv[] = { name, nullptr };
    QCoreApplication application(argc, argv);
    struct Case {
        const char* what;
        bool stepsKept;
        bool replaced; // by another firm's store; else deleted
        std::vector<Long> laterInTheStep;
    };
    const Case cases[] = {
        { "steps kept, store deleted", true, false, { 1 } },
        { "steps kept, store replaced", true, true, { 1 } },
        { "no steps kept, store deleted", false, false, {} },
        { "no steps kept, store replaced", false, true, { 7 } },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path other;
        if (c.replaced) {
            freshStore(++n);
            other = pathSettings().currentFolder;
            File<Item> f;
            ASSERT_TRUE(f.open());
            addAll(f, { item(7, "ÑANDÚ DE LA OTRA EMPRESA", 3, -4.25) });
        }
        freshStore(++n);
        const fs::path place = pathSettings().currentFolder;
        std::optional<ReadsLetGoWhenIdle> station;
        if (c.stepsKept)
            station.emplace();
        File<Item> window;
        ASSERT_TRUE(window.open());
        addAll(window, { item(1, "ARTÍCULO DE ANTES", 1, 2.5) });
        waitForTheUser();

        File<Item> first;
        ASSERT_TRUE(first.open());
        for (const char* ending : { "-wal", "-shm" })
            fs::remove(place / (std::string("velmor.db") + ending));
        if (c.replaced)
            fs::rename(other / "velmor.db", place / "velmor.db");
        else
            fs::remove(place / "velmor.db");
        File<Item> later;
        ASSERT_TRUE(later.open());
        EXPECT_EQ(readAll(later, "ByCode", &Item::CODE), c.laterInTheStep);
        waitForTheUser();

        File<Item> next;
        ASSERT_TRUE(next.open());
        EXPECT_EQ(readAll(next, "ByCode", &Item::CODE), c.replaced ? std::vector<Long> { 7 } : std::vector<Long> {});
        addAll(next, { item(2, "AÑADIDO DESPUÉS", 2) });
        EXPECT_EQ(readAll(next, "ByCode", &Item::CODE),
            c.replaced ? (std::vector<Long> { 2, 7 }) : (std::vector<Long> { 2 }));
    }
}

} // namespace
} // namespace vlm::test
