#include "dictionary/tests/engine_fixture.h"
#include "dictionary/tests/other_station.h"
#include "shell/support/idle_reads.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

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

} // namespace
} // namespace vlm::test
