// The cash movement list opened while the server is away: the clerk is told once that the server is
// lost, never that today's rate is missing.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QTest>
// clang-format on

#include "cash/procedures.h"
#include "cash/windows/browse_movimien.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/dolar.h"
#include "dictionary/std_date.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/server_away_bench.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

using namespace cash;

class CashServerAwayTest : public QObject, public ServerAwayBench {
    Q_OBJECT

private slots:
    void initTestCase() { registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup() { closeServerAwayBench(); }

    void theListOpenedWithTheServerAwayTellsTheServerNotTheRate();

private:
    void expectToldOnceNamingTheServer() const
    {
        const std::vector<std::string> texts = told();
        QCOMPARE(texts.size(), std::size_t { 1 });
        QVERIFY2(texts[0].find(database_) != std::string::npos, texts[0].c_str());
        QVERIFY2(texts[0].find("TIPO DE CAMBIO") == std::string::npos, texts[0].c_str());
        QVERIFY2(end_->ends.empty(), end_->ends.empty() ? "" : end_->ends.front().c_str());
    }
};

// Today has its rate: nothing should send the clerk to enter it.
void CashServerAwayTest::init()
{
    openServerAwayBench();
    for (const char* name : { "BrowseMovimien", "BrowseDolar", "UpdateDolar" })
        rights_->masks[name] = 0x1F;
    addRecord<Caja>([](Caja& r) { r = Caja { 1, "CAJA PRINCIPAL Ñ" }; });
    addRecord<Dolar>([](Dolar& r) { r = Dolar { .FECHA = today(), .VENTA = 3.72, .COMPRA = 3.70 }; });
}

void CashServerAwayTest::theListOpenedWithTheServerAwayTellsTheServerNotTheRate()
{
    if (database_.empty())
        QSKIP("a server store's case");
    recordCalls();
    serverAway();
    QVERIFY(!startBrowse<BROWSEMOVIMIEN>());
    expectToldOnceNamingTheServer();
    QVERIFY(calls_.empty()); // the rate list is not opened either

    serverBack();
    forgetWhatWasTold();
    BROWSEMOVIMIEN* browse = startBrowse<BROWSEMOVIMIEN>();
    QVERIFY(browse);
    QVERIFY(told().empty());
    QVERIFY(calls_.empty());
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_cash_server_away, vlm::test::CashServerAwayTest)
#include "cash_server_away_test.moc"
