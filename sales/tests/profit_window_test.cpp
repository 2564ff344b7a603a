// The PROFIT export window, started as the menu starts it.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/profit_pendiente.h"
#include "sales/admin/profit_export.h"
#include "sales/admin/profit_month_file.h"
#include "sales/admin/profit_run.h"
#include "sales/admin/windows/liberar_profit.h"
#include "sales/admin/windows/winventas_profit.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"

#include <fstream>

namespace vlm::test {

using sales::WINVENTAS_PROFIT;

class ProfitWindowTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheMonthSoFarAndTheMonthsFile();
    void exportsMarksTellsAndCloses();
    void aFailureIsToldMarksNothingAndStaysOpen();
    void aRunStoppedMidwayWritesAndMarksNothing();
    void aSecondClerkIsToldAnotherRunGoesOn();
    void aSupervisorReleasesALostStationsRunOnceAskedAgain();
    void aDraftIsLeftOutAndCountedInTheClosingMessage();

private:
    static CabMov sale()
    {
        File<CabMov> cab;
        cab.open();
        cab.rec.NROMOV = 1;
        cab.get("CabMov01");
        return cab.rec;
    }

    std::unique_ptr<QuestionRecorder> told_;
};

void ProfitWindowTest::init()
{
    openBench();
    Gd_CFG_Venta = 1;
    rights_->masks["WinVentas_Profit"] = 1;
    rights_->masks["Liberar_Profit"] = 1;
    addRecord<Contacto>([](Contacto& c) { c.CONCOD = 1, c.CONRAZ = "CLIENTE"; });
    addRecord<CabMov>([](CabMov& h) {
        h.NROMOV = 1, h.FECHA = today(), h.TRACOD = 1, h.DOCCOD = "FA", h.SERIE = 1, h.NUMERO = 9, h.CONCOD = 1;
        h.MONCOD = "MN", h.FLGANU = "NO", h.BIOG = h.SUBTOT = 100, h.IGV = 18, h.TOTAL = 118;
    });
    told_ = std::make_unique<QuestionRecorder>();
}

void ProfitWindowTest::cleanup()
{
    told_.reset();
    closeBench();
    Gd_CFG_Venta = 0;
}

void ProfitWindowTest::opensOnTheMonthSoFarAndTheMonthsFile()
{
    auto* window = startBrowse<WINVENTAS_PROFIT>();
    QVERIFY(window);
    const auto day = fromStdDate(today());
    QCOMPARE(window->from, toStdDate(day.year() / day.month() / std::chrono::day { 1 }));
    QCOMPARE(window->to, today());
    QCOMPARE(window->LD_REGISTRO, 0);
    QCOMPARE(window->fileName(), sales::profitFileName(today()));
}

// The row number typed is the first row's; the message names the file after it was written and its
// document marked, and the window closes.
void ProfitWindowTest::exportsMarksTellsAndCloses()
{
    auto* window = startBrowse<WINVENTAS_PROFIT>();
    QVERIFY(window);
    type(window, WINVENTAS_PROFIT::RegisterEntry, "101");
    QVERIFY(window->press(WINVENTAS_PROFIT::Export));
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QCOMPARE(told_->told.front().caption, std::string("A V I S O"));
    QCOMPARE(told_->told.front().text, "     SE HA CREADO EL ARCHIVO " + window->fileName());
    QVERIFY(window->hasReturned());
    auto rows = DbfFile<RV435MM>::readAll(hostPath(window->fileName()), RV435MM_file);
    QVERIFY(rows);
    QCOMPARE(rows->size(), std::size_t { 1 });
    QCOMPARE(rows->front().REGISTRO, 101.0);
    QCOMPARE(sale().SISCONT_TRANSFERIDO.str(), std::string("SI"));
    QCOMPARE(Gd_Fecha_Hasta, today());
}

void ProfitWindowTest::aFailureIsToldMarksNothingAndStaysOpen()
{
    auto* window = startBrowse<WINVENTAS_PROFIT>();
    QVERIFY(window);
    std::ofstream(hostPath(".\\PROFIT")) << "a file where the folder goes";
    QVERIFY(window->press(WINVENTAS_PROFIT::Export));
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QVERIFY(told_->told.front().text.starts_with("     NO SE PUDO CREAR EL ARCHIVO " + window->fileName()));
    QVERIFY(!window->hasReturned());
    QVERIFY(sale().SISCONT_TRANSFERIDO.blank());
}

// The month's documents walked under the progress window, "Detener" pressed at the second: the month's
// file keeps what it held, the first document is not marked as sent, and the window stays.
void ProfitWindowTest::aRunStoppedMidwayWritesAndMarksNothing()
{
    addRecord<CabMov>([](CabMov& h) {
        h.NROMOV = 2, h.FECHA = today(), h.TRACOD = 1, h.DOCCOD = "BV", h.SERIE = 1, h.NUMERO = 10, h.CONCOD = 1;
        h.MONCOD = "MN", h.FLGANU = "NO", h.BIOG = h.SUBTOT = 50, h.IGV = 9, h.TOTAL = 59;
    });
    auto* window = startBrowse<WINVENTAS_PROFIT>();
    QVERIFY(window);
    const auto file = hostPath(window->fileName());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "el archivo anterior";
    const StoppedRun before = StoppedRun().file(file).rows<CabMov>();
    ProgressWatch watch(true, QStringLiteral("MOVIMIENTO 2 "));

    QVERIFY(window->press(WINVENTAS_PROFIT::Export));

    const QString wrong = before.whatWentWrong(
        watch, *window, told_->told, QStringLiteral("PROCESO DETENIDO: NO SE CREO EL ARCHIVO"), calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(sale().SISCONT_TRANSFERIDO.blank());
}

// Another window, process or station is exporting: the clerk is told so, nothing is written or marked,
// and the window stays for another try.
void ProfitWindowTest::aSecondClerkIsToldAnotherRunGoesOn()
{
    Status status;
    const auto otherRun = sales::ProfitRunHold::take(status);
    QVERIFY2(otherRun, status.message.c_str());
    auto* window = startBrowse<WINVENTAS_PROFIT>();
    QVERIFY(window);
    QVERIFY(window->press(WINVENTAS_PROFIT::Export));
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QCOMPARE(told_->told.front().text,
        "     NO SE PUDO CREAR EL ARCHIVO " + window->fileName() + " ||" + sales::ProfitRunInUse);
    QVERIFY(!window->hasReturned());
    QVERIFY(!std::filesystem::exists(hostPath(window->fileName())));
    QVERIFY(sale().SISCONT_TRANSFERIDO.blank());
}

// A boleta saved and not printed shows only the number its form peeked: it is left out, unmarked, and
// the closing message counts it.
void ProfitWindowTest::aDraftIsLeftOutAndCountedInTheClosingMessage()
{
    addRecord<CabMov>([](CabMov& h) {
        h.NROMOV = 2, h.FECHA = today(), h.TRACOD = 1, h.TIPMOV = "SALIDA", h.DOCCOD = "BV", h.SERIE = 1;
        h.NUMERO = 150, h.CONCOD = 1, h.MONCOD = "MN", h.FLGANU = "NO", h.IMPRESO = "NO", h.TOTAL = 59;
    });
    auto* window = startBrowse<WINVENTAS_PROFIT>();
    QVERIFY(window);
    QVERIFY(window->press(WINVENTAS_PROFIT::Export));
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QCOMPARE(told_->told.front().text,
        "     SE HA CREADO EL ARCHIVO " + window->fileName() + " ||1 documentos sin imprimir no se exportaron");
    auto rows = DbfFile<RV435MM>::readAll(hostPath(window->fileName()), RV435MM_file);
    QVERIFY(rows);
    QCOMPARE(rows->size(), std::size_t { 1 });
    File<CabMov> cab;
    QVERIFY(cab.open());
    cab.rec.NROMOV = 2;
    QVERIFY(cab.get("CabMov01"));
    QVERIFY(cab.rec.SISCONT_TRANSFERIDO.blank());
}

// What stops a run as a kill would.
struct RunStopped { };

// A station of another machine stopped its run after its commit and was lost: the supervisor names it,
// with the run's date and time to the minute, and confirms. Named wrongly, or not confirmed, nothing is
// released and the window stays; released, its sale goes again and the supervisor is told that the lost
// station's file must not be taken into PROFIT.
void ProfitWindowTest::aSupervisorReleasesALostStationsRunOnceAskedAgain()
{
    sales::ProfitRequest stopped { today(), today(), 1, today(), toStdTime(10, 15, 42) };
    stopped.reached = [](sales::ProfitStep step) {
        if (step == sales::ProfitStep::Committed)
            throw RunStopped {};
    };
    bool thrown = false;
    try {
        sales::exportToProfit(sales::profitFileName(today()), stopped);
    } catch (const RunStopped&) {
        thrown = true;
    }
    QVERIFY(thrown);
    File<ProfitPendiente> runs;
    QVERIFY(runs.open());
    runs.set();
    QVERIFY(runs.next());
    runs.rec.ESTACION = "CAJA-ÑAÑA-1";
    runs.rec.LUGAR = "CAJA-ÑAÑA-1/5d1e0c0ffee0 /srv/velmor/PROFIT";
    QVERIFY(runs.put());
    // The run's file was lost with that machine: none waits here for this station to finish.
    QVERIFY(std::filesystem::remove(
        hostPath(sales::pendingProfitName(sales::profitFileName(today()), stopped.day, stopped.time))));
    QCOMPARE(sale().SISCONT_TRANSFERIDO.str(), std::string("SI"));

    auto* window = startBrowse<sales::LIBERAR_PROFIT>();
    QVERIFY(window);
    QCOMPARE(window->hostWindow()->focusWidget(), window->control(sales::LIBERAR_PROFIT::StationEntry));
    const auto release = [&](const char* station, const char* time, bool confirmed) {
        told_->told.clear();
        told_->answers = { confirmed };
        type(window, sales::LIBERAR_PROFIT::StationEntry, station);
        type(window, sales::LIBERAR_PROFIT::TimeEntry, time);
        return window->press(sales::LIBERAR_PROFIT::Release);
    };
    QVERIFY(release("CAJA-ÑAÑA-1", "10:15", false));
    QVERIFY(told_->told.empty());
    QVERIFY(release("CAJA-2", "10:15", true));
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QVERIFY(told_->told.front().text.starts_with("NO SE LIBERO LA EXPORTACION AL PROFIT"));
    QVERIFY(!window->hasReturned());
    QCOMPARE(runs.records(), 1);

    QVERIFY(release("CAJA-ÑAÑA-1", "10:15", true));
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    const std::string& text = told_->told.front().text;
    QVERIFY2(text.find("SUS 1 DOCUMENTOS QUEDARON COMO NO ENVIADOS") != std::string::npos, text.c_str());
    QVERIFY2(text.find("NO LO INCORPORE AL PROFIT") != std::string::npos, text.c_str());
    QVERIFY(window->hasReturned());
    QCOMPARE(runs.records(), 0);
    QVERIFY(sale().SISCONT_TRANSFERIDO.blank());
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_profit_window, vlm::test::ProfitWindowTest)
#include "profit_window_test.moc"
