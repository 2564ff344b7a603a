// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/documents/windows/reconstruir_saldos.h"
#include "warehouse/procedures.h"

#include <memory>
// clang-format on

namespace vlm::test {

// The rebuild window over a store with one purchase of 10 units for 50.00 dated 1 March 2024 and a
// balance that no longer says so.
class StockWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theRebuildIsStartedByNameAndOnlyWithItsRight();
    void cancelledItChangesNothing();
    void processedItRebuildsSilently();
    void aCutoffBeforeThePurchaseLeavesItOut();
    void balancesInUseElsewhereAreNamedAndNothingIsWritten();
    void theRebuildShowsItsProgressAndCanBeStoppedWritingNothing_data();
    void theRebuildShowsItsProgressAndCanBeStoppedWritingNothing();

private:
    RECONSTRUIR_SALDOS* start() { return startBrowse<RECONSTRUIR_SALDOS>(); }
    KrdexRes balance();

    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
};

void StockWindowsTest::init()
{
    openBench();
    rights_->masks["Reconstruir_Saldos"] = 1;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();

    warehouse::StockFiles files;
    QVERIFY(files.open());
    files.alm.rec.ALMCOD = warehouses::Costing;
    files.alm.rec.ALMCOSTEA = "SI";
    QVERIFY(files.alm.add());
    files.cab.rec = header(1, toStdDate(2024, 3, 1), "INGRESO", codes::Compra, warehouses::Costing);
    QVERIFY(files.cab.add());
    files.det.rec = line(files.cab.rec, 7, 10, 5);
    QVERIFY(files.det.add());
    files.kre.rec.ALMCOD = warehouses::Costing;
    files.kre.rec.ARTCOD = 7;
    files.kre.rec.SALACT = 999;
    QVERIFY(files.kre.add());
}

void StockWindowsTest::cleanup()
{
    codes_.reset();
    questions_.reset();
    closeBench();
}

KrdexRes StockWindowsTest::balance()
{
    const auto rows = all<KrdexRes>();
    return rows.empty() ? KrdexRes {} : rows.front();
}

void StockWindowsTest::theRebuildIsStartedByNameAndOnlyWithItsRight()
{
    ProcedureRegistry registry;
    warehouse::registerProcedures(registry);
    const std::unique_ptr<Procedure> made = registry.make("RECONSTRUIR_SALDOS");
    QVERIFY(made);
    QCOMPARE(made->procedureName(), std::string("RECONSTRUIR_SALDOS"));
    rights_->masks["Reconstruir_Saldos"] = 0;
    QVERIFY(!registry.start("RECONSTRUIR_SALDOS", frame_.get()));
    QVERIFY(qobject_cast<QMdiArea*>(frame_->centralWidget())->subWindowList().isEmpty());
}

void StockWindowsTest::cancelledItChangesNothing()
{
    auto* window = start();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("RECONSTRUIR SALDOS ACTUALES"));
    QVERIFY(window->press(RECONSTRUIR_SALDOS::Cancel));
    QCOMPARE(balance().SALACT, 999.0);
    QVERIFY(window->hasReturned());
}

void StockWindowsTest::processedItRebuildsSilently()
{
    auto* window = start();
    QVERIFY(window);
    QVERIFY(window->press(RECONSTRUIR_SALDOS::Process));
    QVERIFY(questions_->asked.empty());
    QVERIFY(questions_->told.empty());
    QCOMPARE(balance().SALACT, 10.0);
    QCOMPARE(balance().COSPRO, 5.0);
    QCOMPARE(balance().TOTVAL, 50.0);
    QVERIFY(window->hasReturned());
}

void StockWindowsTest::aCutoffBeforeThePurchaseLeavesItOut()
{
    auto* window = start();
    QVERIFY(window);
    window->control<QLineEdit>(RECONSTRUIR_SALDOS::Date)->setText("29/02/2024");
    QVERIFY(window->press(RECONSTRUIR_SALDOS::Process));
    QVERIFY(questions_->told.empty());
    QCOMPARE(balance().SALACT, 0.0);
}

void StockWindowsTest::balancesInUseElsewhereAreNamedAndNothingIsWritten()
{
    File<KrdexRes> elsewhere;
    QVERIFY(elsewhere.open());
    auto* window = start();
    QVERIFY(window);
    QVERIFY(window->press(RECONSTRUIR_SALDOS::Process));
    QCOMPARE(questions_->told.size(), std::size_t(1));
    QVERIFY(questions_->told.front().text.find(warehouse::BalancesInUse) != std::string::npos);
    elsewhere.close();
    QCOMPARE(balance().SALACT, 999.0);
}

void StockWindowsTest::theRebuildShowsItsProgressAndCanBeStoppedWritingNothing_data()
{
    QTest::addColumn<bool>("stop");
    QTest::addColumn<double>("stock");
    QTest::newRow("stopped") << true << 999.0;
    QTest::newRow("let run") << false << 10.0;
}

void StockWindowsTest::theRebuildShowsItsProgressAndCanBeStoppedWritingNothing()
{
    QFETCH(bool, stop);
    QFETCH(double, stock);
    ProgressWatch watch(stop);
    auto* window = start();
    QVERIFY(window);
    QVERIFY(window->press(RECONSTRUIR_SALDOS::Process));
    QVERIFY(watch.seen);
    QCOMPARE(watch.title, QStringLiteral("RECONSTRUIR SALDOS ACTUALES"));
    QVERIFY(watch.stopButton);
    QCOMPARE(watch.stopped, stop);
    QCOMPARE(balance().SALACT, stock);
    QCOMPARE(questions_->told.size(), std::size_t(stop ? 1 : 0));
    if (stop)
        QVERIFY(questions_->told.front().text.find(warehouse::RebuildStopped) != std::string::npos);
    QVERIFY(window->hasReturned());
    File<KrdexRes> released; // the pass let go of the balances, stopped or not
    QVERIFY(released.open(OpenMode::Exclusive));
}

} // namespace vlm::test

QTEST_MAIN(vlm::test::StockWindowsTest)
#include "stock_windows_test.moc"
