// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/documents/balance_recompute.h"
#include "warehouse/documents/windows/reconstruir_saldos.h"
#include "warehouse/documents/windows/update_almacen.h"
#include "warehouse/procedures.h"

#include <memory>
// clang-format on

namespace vlm::test {

// The rebuild window over a store with one purchase of 10 units for 50.00 dated 1 March 2024 and a
// balance that no longer says so.
class StockWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and again for each data row,
    // so every row starts with the same wrong balance.
    void init();
    void cleanup();

    void theRebuildIsStartedByNameAndOnlyWithItsRight();
    void cancelledItChangesNothing();
    void processedItRebuildsSilently();
    // Qt Test finds a table by its name: this slot must keep the test's exact name plus _data, or
    // the test runs without its rows.
    void aCutoffBeforeTheLastMovementIsRefusedNamingItsDate_data();
    void aCutoffBeforeTheLastMovementIsRefusedNamingItsDate();
    void balancesInUseElsewhereAreNamedAndNothingIsWritten();
    void theRebuildShowsItsProgressAndCanBeStoppedWritingNothing_data();
    void theRebuildShowsItsProgressAndCanBeStoppedWritingNothing();
    void aCostingFlagChangedInTheFormReplaysTheWarehouse_data();
    void aCostingFlagChangedInTheFormReplaysTheWarehouse();
    void aCostingFlagChangeWhileAnotherStationHoldsTheBalancesIsRefused();

private:
    RECONSTRUIR_SALDOS* start() { return startBrowse<RECONSTRUIR_SALDOS>(); }
    // The first balance in the store, or an empty record when there is none. It tells enough only
    // while the store holds the single balance init adds.
    KrdexRes balance();
    // A settled store and a second warehouse costing as `costing`, with two purchases and an issue.
    void settleWithAnotherWarehouse(const char* costing);
    // The warehouse's form, its flag changed to `costing` and OK pressed.
    warehouse::UPDATEALMACEN* changeFlag(const char* costing);

    static constexpr Long Changed = 5;
    // Differs from article 7, which init buys, so the two warehouses' movements stay apart by
    // article too.
    static constexpr Long Article = 8;

    // Both live inside the bench: init makes them after openBench, and cleanup drops them in
    // reverse order before closeBench.
    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
};

void StockWindowsTest::init()
{
    // Comes first because the rights set on the next line belong to the bench.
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
    // Article 7, 10 units at 5.00: the movement from which a rebuild must get stock 10, average
    // cost 5.00 and value 50.00.
    files.det.rec = line(files.cab.rec, 7, 10, 5);
    QVERIFY(files.det.add());
    files.kre.rec.ALMCOD = warehouses::Costing;
    files.kre.rec.ARTCOD = 7;
    // The one purchase cannot give 999, so this figure marks an untouched balance: a test that
    // reads 999 knows nothing was written, one that reads 10 knows the rebuild ran.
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

// Covers both ways in: make only builds the procedure by its name, while start also asks for the
// right. With the mask at 0, start must return false and leave no window in the frame's MDI area.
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
    // Silent means neither a question nor a message, so both of the recorder's lists must stay
    // empty.
    QVERIFY(questions_->asked.empty());
    QVERIFY(questions_->told.empty());
    QCOMPARE(balance().SALACT, 10.0);
    QCOMPARE(balance().COSPRO, 5.0);
    QCOMPARE(balance().TOTVAL, 50.0);
    QVERIFY(window->hasReturned());
}

// The limit is the purchase's own day: 1 March is accepted and 29 February, the day before it in a
// leap year, is refused. A refused row keeps the 999.
void StockWindowsTest::aCutoffBeforeTheLastMovementIsRefusedNamingItsDate_data()
{
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<double>("stock");
    QTest::newRow("the day before the purchase") << "29/02/2024" << true << 999.0;
    QTest::newRow("before 2001") << "31/12/2000" << true << 999.0;
    QTest::newRow("the purchase's day") << "01/03/2024" << false << 10.0;
    QTest::newRow("after it") << "02/03/2024" << false << 10.0;
}

void StockWindowsTest::aCutoffBeforeTheLastMovementIsRefusedNamingItsDate()
{
    QFETCH(QString, cutoff);
    QFETCH(bool, refused);
    QFETCH(double, stock);
    auto* window = start();
    QVERIFY(window);
    window->control<QLineEdit>(RECONSTRUIR_SALDOS::Date)->setText(cutoff);
    QVERIFY(window->press(RECONSTRUIR_SALDOS::Process));
    QCOMPARE(questions_->told.size(), std::size_t(refused ? 1 : 0));
    // The message must name the last movement's date, not the cutoff typed: for 29/02/2024 it
    // still says 01/03/2024.
    if (refused)
        QVERIFY(questions_->told.front().text.find("01/03/2024") != std::string::npos);
    QCOMPARE(balance().SALACT, stock);
}

void StockWindowsTest::balancesInUseElsewhereAreNamedAndNothingIsWritten()
{
    // A plain open handle stands in for another station. It is enough to stop the rebuild, which
    // needs the balances to itself.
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
    // Must exist before Process is pressed: the rebuild runs within that press, and the checks
    // after it read what the watch saw meanwhile.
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
        QCOMPARE(questions_->told.front().text, std::string(warehouse::RebuildStopped)); // a stop, not a failure
    QVERIFY(window->hasReturned());
    File<KrdexRes> released; // the pass let go of the balances, stopped or not
    QVERIFY(released.open(OpenMode::Exclusive));
}

void StockWindowsTest::settleWithAnotherWarehouse(const char* costing)
{
    // Mends init's 999 before the second warehouse exists. Otherwise a later rebuild would write
    // that balance, and a test could not expect 0 balances written.
    QVERIFY(warehouse::rebuildBalances(today()).done());
    addRecord<Almacen>([&](Almacen& a) {
        a.ALMCOD = Changed;
        a.ALMNOM = "ALMACEN DE LA SEÑORA NÚÑEZ";
        a.ALMCOSTEA = costing;
    });
    postPurchasesAndAnIssue(Changed, Article, 10, toStdDate(2024, 3, 2));
}

// Hands back the form whether or not OK was accepted, so the caller decides what to expect: a
// completed answer, or a form still open after a refusal.
warehouse::UPDATEALMACEN* StockWindowsTest::changeFlag(const char* costing)
{
    rights_->masks["UpdateAlmacen"] = 0x0F;
    Almacen record;
    // The store holds init's warehouse too, so the record is chosen by its code.
    for (const Almacen& a : all<Almacen>())
        if (a.ALMCOD == Changed)
            record = a;
    auto* form = open<warehouse::UPDATEALMACEN>(Request::Change, record);
    form->control<QComboBox>(warehouse::UPDATEALMACEN::Costing)->setCurrentText(costing);
    form->press(form->okButton());
    return form;
}

// The two directions of the change. Stock is 16 in both, so only cost and value differ: costing
// gives 16 x 6.00 = 96.00, not costing gives 0 and 0.
void StockWindowsTest::aCostingFlagChangedInTheFormReplaysTheWarehouse_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("cost");
    QTest::addColumn<double>("value");
    // The old flag's balance would keep 6.00 and 96.00 after the change, and a rebuild would then
    // rewrite it to 0/0: the next issue must find the balance the new flag gives.
    QTest::newRow("costing no more") << "SI"
                                     << "NO" << 0.0 << 0.0;
    QTest::newRow("costing from now") << "NO"
                                      << "SI" << 6.0 << 96.0;
}

void StockWindowsTest::aCostingFlagChangedInTheFormReplaysTheWarehouse()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, cost);
    QFETCH(double, value);
    // The buffer behind qPrintable lasts only until this statement ends, so the called method must
    // not keep the pointer.
    settleWithAnotherWarehouse(qPrintable(from));
    auto* form = changeFlag(qPrintable(to));
    QCOMPARE(form->answer().response, Response::Completed);

    warehouse::StockFiles files;
    QVERIFY(files.open());
    const KrdexRes b = balanceOf(files, Changed, Article);
    QCOMPARE(b.SALACT, 16.0);
    QCOMPARE(b.COSPRO, cost);
    QCOMPARE(b.TOTVAL, value);
    // Closed before the rebuild, which is refused while another handle has the balances open.
    files.close();
    const warehouse::RebuildOutcome after = warehouse::rebuildBalances(today());
    QVERIFY(after.done());
    // The rebuild works from the movements, so 0 written means the form already left every balance
    // as a full rebuild would.
    QCOMPARE(after.balancesWritten, 0);
}

void StockWindowsTest::aCostingFlagChangeWhileAnotherStationHoldsTheBalancesIsRefused()
{
    settleWithAnotherWarehouse("SI");
    File<KrdexRes> rebuilding;
    // Plays a rebuild running on another station, which holds the balances exclusively.
    QVERIFY(rebuilding.open(OpenMode::Exclusive));
    auto* form = changeFlag("NO");
    QVERIFY(!form->hasReturned());
    QVERIFY(warned(0, warehouse::BalancesHeldElsewhere));
    // Let go before the store is opened again below, since an exclusive hold would keep the
    // balances from being read.
    rebuilding.close();
    form->press(form->cancelButton());

    warehouse::StockFiles files;
    QVERIFY(files.open());
    // Balance and flag must stay together: 96.00 is the value under the old flag, which has to
    // read SI still.
    QCOMPARE(balanceOf(files, Changed, Article).TOTVAL, 96.0);
    files.alm.rec.ALMCOD = Changed;
    QVERIFY(files.alm.get("Almace01"));
    QCOMPARE(files.alm.rec.ALMCOSTEA.str(), std::string("SI"));
}

} // namespace vlm::test

// The class is declared in a .cpp, so moc's output for it is included below; without that include
// its meta-object would be missing at link time.
VELMOR_QT_TEST_MAIN(tst_stock_windows, vlm::test::StockWindowsTest)
#include "stock_windows_test.moc"
