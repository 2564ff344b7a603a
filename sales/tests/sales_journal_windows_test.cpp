// The sales journal windows for the accounting system, started as the menu starts them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "sales/admin/windows/winsiscont_ventas.h"
#include "shell/support/siscont_table.h"
#include "shell/support/tests/journal_window_checks.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"

#include <fstream>

namespace vlm::test {

using sales::SalesJournalWindow;
using sales::WINSISCONT_NC;
using sales::WINSISCONT_VENTAS;
using sales::WINSISCONT_VTASNC;

class SalesJournalWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void twoWindowsOpenWriteEachItsOwnJournalAndStayOpen();
    void aFailureIsToldAndThePreviousJournalStays();
    void withoutTheRatesTableOnlyTheWindowThatNeedsItIsRefused();
    void aWalkStoppedMidwayWritesNeitherTheJournalNorTheRates();
    void aRateTableNotWholeIsRefusedInItsOwnWords_data();
    void aRateTableNotWholeIsRefusedInItsOwnWords();
    void aRunWritesNothingInTheAccountingProgramsFolder();

private:
    static std::filesystem::path rates() { return hostPath(sisContTableName("MDH_TC.DBF")); }
    static void document(Long nromov, const char* code, double total)
    {
        addRecord<CabMov>([&](CabMov& h) {
            h.NROMOV = nromov, h.FECHA = today(), h.TRACOD = Gd_CFG_Venta, h.DOCCOD = code, h.SERIE = 1;
            h.NUMERO = nromov, h.CONCOD = 1, h.MONCOD = "MN", h.FLGANU = "NO", h.TOTAL = total, h.IMPRESO = "SI";
        });
    }
    static QString firstLineStart(const std::filesystem::path& journal)
    {
        return QString::fromStdString(bytesOf(journal).substr(0, 6));
    }

    std::unique_ptr<QuestionRecorder> told_;
};

void SalesJournalWindowsTest::init()
{
    openBench();
    Gd_CFG_Venta = 1;
    makeAccountingTables();
    for (const char* right : { "WinSisCont_VtasNC", "WinSisCont_Ventas", "WinSisCont_NC" })
        rights_->masks[right] = 1;
    addRecord<Contacto>([](Contacto& c) { c.CONCOD = 1, c.CONRAZ = "CLIENTE"; });
    document(1, "FA", 118);
    document(2, "NC", 11.8);
    told_ = std::make_unique<QuestionRecorder>();
}

void SalesJournalWindowsTest::cleanup()
{
    told_.reset();
    closeBench();
    Gd_CFG_Venta = 0;
}

// With two open, each GRABAR writes its own journal, whatever the shared file name says; success is
// silent and each window stays for another range, both dated today.
void SalesJournalWindowsTest::twoWindowsOpenWriteEachItsOwnJournalAndStayOpen()
{
    auto* sales = startBrowse<WINSISCONT_VTASNC>();
    auto* notes = startBrowse<WINSISCONT_NC>();
    QVERIFY(sales && notes);
    for (SalesJournalWindow* window :
        { static_cast<SalesJournalWindow*>(sales), static_cast<SalesJournalWindow*>(notes) }) {
        QCOMPARE(window->LD_DESDE, today());
        QCOMPARE(window->LD_HASTA, today());
    }
    writeEachItsOwnJournal(*notes, *sales, *told_, "Credito.txt", "Ventas.txt");
    QCOMPARE(firstLineStart(notes->journalPath()), QString("210001"));
    QCOMPARE(bytesOf(notes->journalPath()).size(), std::size_t { 3 * JournalLineBytes });
    QCOMPARE(firstLineStart(sales->journalPath()), QString("200001"));
    QCOMPARE(bytesOf(sales->journalPath()).size(), std::size_t { 6 * JournalLineBytes });
}

void SalesJournalWindowsTest::aFailureIsToldAndThePreviousJournalStays()
{
    auto* sales = startBrowse<WINSISCONT_VENTAS>();
    QVERIFY(sales);
    aFailedWriteKeepsTheJournal(
        *sales, *told_, 3, [] { document(3, "BV", 1e9); }, "BV 001-0000003");
}

// The rates table belongs to the accounting system: without it the window that needs it says so and
// stays shut (or, open already, writes nothing); the other window, and the program, go on.
void SalesJournalWindowsTest::withoutTheRatesTableOnlyTheWindowThatNeedsItIsRefused()
{
    auto* notes = startBrowse<WINSISCONT_NC>();
    QVERIFY(notes);
    std::filesystem::remove(rates());

    QVERIFY(startBrowse<WINSISCONT_VTASNC>() == nullptr);
    QVERIFY(warned(4, "MDH_TC"));
    QVERIFY(!notes->hasReturned());

    QVERIFY(notes->press(SalesJournalWindow::Write));
    QVERIFY(!std::filesystem::exists(notes->journalPath()));
    QVERIFY(!notes->hasReturned());
    QVERIFY(end_->ends.empty());
}

// The day's documents walked under the progress window, "Detener" pressed at the credit note: the
// previous journal stays, the accounting system's rates are not copied, the stop alone is told, and
// the window stays.
void SalesJournalWindowsTest::aWalkStoppedMidwayWritesNeitherTheJournalNorTheRates()
{
    auto* window = startBrowse<WINSISCONT_VTASNC>();
    QVERIFY(window);
    std::filesystem::create_directories(window->journalPath().parent_path());
    std::ofstream(window->journalPath()) << "el diario anterior";
    QVERIFY(all<Dolar>("KeyFecha").empty());
    const StoppedRun before = StoppedRun().file(window->journalPath()).rows<Dolar>();
    ProgressWatch watch(true, QStringLiteral("MOVIMIENTO 2 "));

    QVERIFY(window->press(SalesJournalWindow::Write));

    const QString wrong = before.whatWentWrong(
        watch, *window, told_->told, QStringLiteral("PROCESO DETENIDO: NO SE CREO EL ARCHIVO"), calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void SalesJournalWindowsTest::aRateTableNotWholeIsRefusedInItsOwnWords_data()
{
    rateTablesNotWhole();
}

// A rate table whose header counts other than the records it holds, or names a character set the
// system does not know, is refused naming what is wrong: a lower count would have the journal book
// at one day's rate, or none, without a word.
void SalesJournalWindowsTest::aRateTableNotWholeIsRefusedInItsOwnWords()
{
    auto* sales = startBrowse<WINSISCONT_VTASNC>();
    QVERIFY(sales);
    aRateTableNotWholeIsRefused(
        *sales, [this] { return startBrowse<WINSISCONT_NC>(); },
        [this](const std::string& words) { return warned(30, words); }, rates());
}

void SalesJournalWindowsTest::aRunWritesNothingInTheAccountingProgramsFolder()
{
    aJournalWritesNothingInTheAccountingFolder([this] { return startBrowse<WINSISCONT_VTASNC>(); }, rates());
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_sales_journal_windows, vlm::test::SalesJournalWindowsTest)
#include "sales_journal_windows_test.moc"
