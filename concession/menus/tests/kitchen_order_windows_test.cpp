// The four kitchen-order windows driven as a user drives them: what each hands its report, what it
// leaves in the work file, and a work file another window holds.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "concession/menus/kitchen_order_windows.h"
#include "concession/menus/reports/kitchen_order_report.h"
#include "concession/menus/windows/winpedido.h"
#include "concession/procedures.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/std_date.h"
#include "dictionary/work_file_run.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"

#include <optional>
#include <string>
#include <vector>

namespace vlm::test {

using namespace concession;

class KitchenOrderWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachWindowHandsItsReportTheNamesOfTheCodesItRunsOn_data();
    void eachWindowHandsItsReportTheNamesOfTheCodesItRunsOn();
    void aMenuCodeLongerThanItsPictureShowsWholeAndRuns();
    void aWorkFileHeldElsewhereIsToldAndNothingPrints();
    void eachExplosionStoppedMidwayPrintsNothing_data();
    void eachExplosionStoppedMidwayPrintsNothing();
    void theMenuReachesEveryWindowAndReport();

private:
    WINPEDIDO* start(const char* window);
    static void addMenuOf(Long code, Long concessionaire);

    std::unique_ptr<QuestionRecorder> questions_;
    std::optional<KitchenOrderReportRequest> handed_;
};

void KitchenOrderWindowsTest::initTestCase()
{
    registerProcedures(ProcedureRegistry::instance());
}

void KitchenOrderWindowsTest::init()
{
    openBench();
    questions_ = std::make_unique<QuestionRecorder>();
    for (const KitchenOrderWindow& window : KitchenOrderWindows)
        rights_->masks[window.rights] = 1;
    addRecord<Concesio>([](Concesio& r) { r = Concesio { .CCSCOD = 3, .NOMBRE = "MINERA CHUNGAR S.A.C." }; });
    addRecord<Concesio>([](Concesio& r) { r = Concesio { .CCSCOD = 5, .NOMBRE = "COMPAÑÍA MINERA ATACOCHA" }; });
    addRecord<Articulo>(
        [](Articulo& r) { r = Articulo { .LINCOD = "ABA", .ARTCOD = 100, .ARTNOM = "ARROZ AÑEJO", .UNDCOD = 1 }; });
    addRecord<Ingredie>(
        [](Ingredie& r) { r = Ingredie { .PRECOD = 10, .ARTCOD = 100, .CANTIDAD = 0.125, .UNDCOD = 1 }; });
    handed_.reset();
    recordCalls();
    answer_ = [this](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (name == "BROWSECONCESIO")
            return CallAnswer { Response::Completed, Concesio { .CCSCOD = 3, .NOMBRE = "MINERA CHUNGAR S.A.C." } };
        if (const auto* asked = request.recordAs<KitchenOrderReportRequest>())
            handed_ = *asked;
        return CallAnswer { Response::Completed, {} };
    };
}

void KitchenOrderWindowsTest::cleanup()
{
    closeBench();
    questions_.reset();
}

// A menu of today with one dish of 40 rations of preparation 10 (rice).
void KitchenOrderWindowsTest::addMenuOf(Long code, Long concessionaire)
{
    addRecord<Menu>([&](Menu& r) {
        r = Menu {
            .MENCOD = code, .NOMBRE = "ALMUERZO", .SEMANA = 1, .FECHA = today(), .DIA = "", .CCSCOD = concessionaire
        };
    });
    addRecord<Plato>([&](Plato& r) { r = Plato { .MENCOD = code, .COMCOD = 1, .PRECOD = 10, .RACIONES = 40 }; });
}

WINPEDIDO* KitchenOrderWindowsTest::start(const char* window)
{
    const KitchenOrderWindow* variant = kitchenOrderWindow(window);
    if (!variant)
        return nullptr;
    auto owned = std::make_unique<WINPEDIDO>(*variant);
    WINPEDIDO* opened = owned.get();
    return startProcedure(std::move(owned), frame_.get()) ? opened : nullptr;
}

// Each window asks for its codes in its own entries; "..." picks concessionaire 3. The heading is
// named after the codes the run filters on, read as it starts (D51): a name a pick list left beside a
// code typed over afterwards never heads the report.
void KitchenOrderWindowsTest::eachWindowHandsItsReportTheNamesOfTheCodesItRunsOn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pick"); // the "..." pressed first, 0 for none
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("title");
    QTest::newRow("picked then 0 typed: nobody") << "WINPEDIDO"
                                                 << "PEDIDO DE COCINA PARA MENUS TOTAL" << int(WINPEDIDO::PickCode)
                                                 << QList<int> { WINPEDIDO::Code } << QStringList { "0" } << "REPPEDIDO"
                                                 << "";
    QTest::newRow("picked concessionaire") << "WINPEDIDO"
                                           << "PEDIDO DE COCINA PARA MENUS TOTAL" << int(WINPEDIDO::PickCode)
                                           << QList<int> {} << QStringList {} << "REPPEDIDO"
                                           << "MINERA CHUNGAR S.A.C.";
    QTest::newRow("by menus, code typed")
        << "WINPEDIDO_MENUS"
        << "PEDIDO DE COCINA PARA MENUS POR MENUS" << 0 << QList<int> { WINPEDIDO::Code, WINPEDIDO::Slot1 }
        << QStringList { "5", "1" } << "REPPEDIDO"
        << "COMPAÑÍA MINERA ATACOCHA";
    QTest::newRow("valued, 5 and two zeros")
        << "WINPEDIDO_VALORIZADO"
        << "PEDIDO DE COCINA PARA MENUS TOTAL VALORIZADO" << 0 << QList<int> { WINPEDIDO::Slot1 } << QStringList { "5" }
        << "REPPEDIDO_VALORIZADO"
        << "COMPAÑÍA MINERA ATACOCHA, , ";
    QTest::newRow("valued, picked into the third")
        << "WINPEDIDO_VALORIZADO"
        << "PEDIDO DE COCINA PARA MENUS TOTAL VALORIZADO" << int(WINPEDIDO::PickSlot3)
        << QList<int> { WINPEDIDO::Slot1 } << QStringList { "5" } << "REPPEDIDO_VALORIZADO"
        << "COMPAÑÍA MINERA ATACOCHA, , MINERA CHUNGAR S.A.C.";
    QTest::newRow("per concessionaire, none") << "WINPEDIDO_VALORIZADO_CONCESIONARIO"
                                              << "PEDIDO DE COCINA PARA MENUS TOTAL VALORIZADO X CONCESIONARIO" << 0
                                              << QList<int> {} << QStringList {} << "REPPEDIDO_VALORIZADO_CONCESIONARIO"
                                              << ", , ";
}

void KitchenOrderWindowsTest::eachWindowHandsItsReportTheNamesOfTheCodesItRunsOn()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(int, pick);
    QFETCH(QList<int>, entries);
    QFETCH(QStringList, typed);
    QFETCH(QString, report);
    QFETCH(QString, title);
    addMenuOf(1, 5);
    WINPEDIDO* opened = start(window.toUtf8().constData());
    QVERIFY(opened);
    QCOMPARE(opened->hostWindow()->windowTitle(), caption);
    QCOMPARE(opened->LD_DESDE, today());
    QCOMPARE(opened->LD_HASTA, today());
    if (pick != 0)
        opened->press(pick);
    for (qsizetype i = 0; i < entries.size(); ++i)
        type(opened, entries[i], typed[i]);
    opened->press(WINPEDIDO::Print);
    QVERIFY(!calls_.empty());
    QCOMPARE(QString::fromStdString(calls_.back()), report);
    QVERIFY(handed_);
    QCOMPARE(QString::fromStdString(handed_->name), title);
    QCOMPARE(handed_->from, today());
    QVERIFY(!opened->hasReturned()); // open for another run
    QVERIFY(questions_->told.empty());
}

// Menu 12345 has more digits than the menu entry's four: it shows whole, its name beside it, and the
// run explodes it, so a code a pick list hands back never stops the window.
void KitchenOrderWindowsTest::aMenuCodeLongerThanItsPictureShowsWholeAndRuns()
{
    addMenuOf(12345, 3);
    addMenuOf(7, 3);
    WINPEDIDO* opened = start("WINPEDIDO_MENUS");
    QVERIFY(opened);
    type(opened, WINPEDIDO::Code, "3");
    type(opened, WINPEDIDO::Slot2, "12345");
    QCOMPARE(opened->control<QLineEdit>(WINPEDIDO::Slot2)->text().trimmed(), QString("12345"));
    QCOMPARE(opened->control<QLineEdit>(WINPEDIDO::SlotName2)->text().trimmed(), QString("ALMUERZO"));
    QCOMPARE(opened->control<QLineEdit>(WINPEDIDO::Code)->text().trimmed(), QString("03"));
    opened->press(WINPEDIDO::Print);
    QCOMPARE(calls_, std::vector<std::string> { "REPPEDIDO" });
    const std::vector<RepCNC01> rows = all<RepCNC01>();
    QCOMPARE(rows.size(), std::size_t { 1 });
    QCOMPARE(rows.front().CANTIDAD, 5.0); // menu 12345 alone: 40 rations of 0.125
}

// Another window's run holds the station's work file: the run is told so, no report is called, and
// the other run's rows stay as they were.
void KitchenOrderWindowsTest::aWorkFileHeldElsewhereIsToldAndNothingPrints()
{
    addMenuOf(1, 0);
    WINPEDIDO* opened = start("WINPEDIDO");
    QVERIFY(opened);
    {
        File<RepCNC01> other;
        WorkFileRun holding({ &other });
        QVERIFY(writeWorkRows(holding, other, { RepCNC01 { .ARTCOD = 999, .CANTIDAD = 1 } }));
        opened->press(WINPEDIDO::Print);
    }
    QVERIFY(calls_.empty());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QVERIFY(questions_->told.front().text.find("RepCNC01") != std::string::npos);
    QCOMPARE(questions_->told.front().caption, std::string("PEDIDO DE COCINA PARA MENUS TOTAL"));
    const std::vector<RepCNC01> rows = all<RepCNC01>();
    QCOMPARE(rows.size(), std::size_t { 1 });
    QCOMPARE(rows.front().ARTCOD, 999);
    QVERIFY(!opened->hasReturned());
}

// Each window explodes today's two menus under the progress window; "Detener" pressed at the second
// calls no report, leaves the work file as the previous run left it, and the window stays.
void KitchenOrderWindowsTest::eachExplosionStoppedMidwayPrintsNothing_data()
{
    QTest::addColumn<QString>("window");
    for (const KitchenOrderWindow& window : KitchenOrderWindows)
        QTest::newRow(window.window) << QString(window.window);
}

void KitchenOrderWindowsTest::eachExplosionStoppedMidwayPrintsNothing()
{
    QFETCH(QString, window);
    addMenuOf(1, 0);
    addMenuOf(2, 0);
    addRecord<RepCNC01>([](RepCNC01& r) { r = RepCNC01 { .ARTCOD = 999, .CANTIDAD = 1 }; }); // the previous run's
    WINPEDIDO* opened = start(window.toUtf8().constData());
    QVERIFY(opened);
    const StoppedRun before = StoppedRun().rows<RepCNC01>();
    ProgressWatch watch(true, QStringLiteral("MENU 2 "));

    opened->press(WINPEDIDO::Print);

    const QString wrong = before.whatWentWrong(
        watch, *opened, questions_->told, QStringLiteral("PROCESO DETENIDO: NO SE IMPRIMIO NADA"), calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void KitchenOrderWindowsTest::theMenuReachesEveryWindowAndReport()
{
    for (const KitchenOrderWindow& window : KitchenOrderWindows) {
        QVERIFY2(ProcedureRegistry::instance().contains(window.window), window.window);
        QVERIFY2(ProcedureRegistry::instance().contains(window.report), window.report);
    }
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_kitchen_order_windows, vlm::test::KitchenOrderWindowsTest)
#include "kitchen_order_windows_test.moc"
