// The collections and payments journal windows, started as the menu starts them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "accounts/windows/winsiscont_money.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "shell/support/siscont_table.h"
#include "shell/support/tests/journal_window_checks.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"

#include <fstream>

namespace vlm::test {

using accounts::MoneyJournalWindow;
using accounts::WINSISCONT_COBRANZAS;
using accounts::WINSISCONT_PAGOS;

class MoneyJournalWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bothWindowsOpenWriteEachItsOwnJournalAndStayOpen();
    void aFailureIsToldAndThePreviousJournalStays();
    void withoutTheRatesTableOnlyTheWindowThatNeedsItIsRefused();
    void aCharacterTheCodePageLacksIsToldInEitherWindow_data();
    void aCharacterTheCodePageLacksIsToldInEitherWindow();
    void aWalkStoppedMidwayWritesNeitherTheJournalNorTheRates_data();
    void aWalkStoppedMidwayWritesNeitherTheJournalNorTheRates();
    void aRateTableNotWholeIsRefusedInItsOwnWords_data();
    void aRateTableNotWholeIsRefusedInItsOwnWords();
    void aRunWritesNothingInTheAccountingProgramsFolder();

private:
    static std::filesystem::path rates() { return hostPath(sisContTableName("MDH_TC.DBF")); }
    static void payment(Long nromov, const char* kind, double paid)
    {
        addRecord<CCtaCte>([&](CCtaCte& a) {
            a.TIPO = kind, a.NROMOV = nromov, a.CONCOD = 1, a.DOCCOD = "FA", a.MONCOD = "MN", a.DEUDA = 2e9;
        });
        addRecord<DCtaCte>([&](DCtaCte& d) {
            d.NROMOV = nromov, d.FECHA = today(), d.DOCCOD = "EF", d.MONCOD = "MN", d.PAGO = paid, d.NROCJA = nromov;
        });
    }
    static QString journalOrigin(const std::filesystem::path& journal)
    {
        return QString::fromStdString(bytesOf(journal).substr(0, 2));
    }

    std::unique_ptr<QuestionRecorder> told_;
};

void MoneyJournalWindowsTest::init()
{
    openBench();
    makeAccountingTables();
    rights_->masks["WinSisCont_Cobranzas"] = 1;
    rights_->masks["WinSisCont_Pagos"] = 1;
    addRecord<Contacto>([](Contacto& c) { c.CONCOD = 1, c.CONRAZ = "CLIENTE Y PROVEEDOR"; });
    payment(1, "VENTAS", 118);
    payment(2, "COMPRAS", 236);
    told_ = std::make_unique<QuestionRecorder>();
}

void MoneyJournalWindowsTest::cleanup()
{
    told_.reset();
    closeBench();
}

// With both open, each GRABAR writes its own journal, whatever the shared file name says; success is
// silent and each window stays for another range.
void MoneyJournalWindowsTest::bothWindowsOpenWriteEachItsOwnJournalAndStayOpen()
{
    auto* collections = startBrowse<WINSISCONT_COBRANZAS>();
    auto* payments = startBrowse<WINSISCONT_PAGOS>();
    QVERIFY(collections && payments);
    QCOMPARE(collections->control<QLineEdit>(MoneyJournalWindow::FromEntry)->text(),
        collections->control<QLineEdit>(MoneyJournalWindow::ToEntry)->text());
    QVERIFY(!collections->control<QLineEdit>(MoneyJournalWindow::FromEntry)->text().trimmed().isEmpty());

    writeEachItsOwnJournal(*collections, *payments, *told_, "Cobran.txt", "Pagos.txt");
    QCOMPARE(journalOrigin(collections->journalPath()), QString("23"));
    QCOMPARE(journalOrigin(payments->journalPath()), QString("24"));
}

void MoneyJournalWindowsTest::aFailureIsToldAndThePreviousJournalStays()
{
    auto* collections = startBrowse<WINSISCONT_COBRANZAS>();
    QVERIFY(collections);
    aFailedWriteKeepsTheJournal(
        *collections, *told_, 2, [] { payment(3, "VENTAS", 1e9); }, "EL PAGO EF");
}

// The rates table belongs to the accounting system: without it the window that needs it says so and
// stays shut (or, open already, writes nothing); the other window, and the program, go on.
void MoneyJournalWindowsTest::withoutTheRatesTableOnlyTheWindowThatNeedsItIsRefused()
{
    auto* payments = startBrowse<WINSISCONT_PAGOS>();
    QVERIFY(payments);
    std::filesystem::remove(rates());

    QVERIFY(startBrowse<WINSISCONT_COBRANZAS>() == nullptr);
    QVERIFY(warned(4, "MDH_TC"));
    QVERIFY(!payments->hasReturned());

    QVERIFY(payments->press(MoneyJournalWindow::Write));
    QVERIFY(!std::filesystem::exists(payments->journalPath()));
    QVERIFY(!payments->hasReturned());
    QVERIFY(end_->ends.empty());
}

void MoneyJournalWindowsTest::aCharacterTheCodePageLacksIsToldInEitherWindow_data()
{
    QTest::addColumn<bool>("collections");
    QTest::newRow("collections") << true;
    QTest::newRow("payments") << false;
}

// The journal is written with "?" for the letter, and the user is told which letter went, as the
// purchases journal tells it.
void MoneyJournalWindowsTest::aCharacterTheCodePageLacksIsToldInEitherWindow()
{
    QFETCH(bool, collections);
    File<Contacto> contacts;
    QVERIFY(contacts.open());
    contacts.rec.CONCOD = 1;
    QVERIFY(contacts.get("Contac01"));
    contacts.rec.CONRAZ = "CAFÉ € DEL SUR";
    QVERIFY(contacts.put());
    MoneyJournalWindow* window = collections ? static_cast<MoneyJournalWindow*>(startBrowse<WINSISCONT_COBRANZAS>())
                                             : startBrowse<WINSISCONT_PAGOS>();
    QVERIFY(window);
    QVERIFY(window->press(MoneyJournalWindow::Write));
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QVERIFY2(told_->told.front().text.find("€") != std::string::npos, told_->told.front().text.c_str());
    QVERIFY(bytesOf(window->journalPath()).find("CAF\x90 ? DEL SUR") != std::string::npos); // É in the DOS code page
    QCOMPARE(bytesOf(window->journalPath()).size(), std::size_t { 2 * 241 });
    QVERIFY(!window->hasReturned());
}

void MoneyJournalWindowsTest::aWalkStoppedMidwayWritesNeitherTheJournalNorTheRates_data()
{
    QTest::addColumn<bool>("collections");
    QTest::addColumn<QString>("stopAt");
    QTest::newRow("collections") << true << QStringLiteral("CUENTA 3 ");
    QTest::newRow("payments") << false << QStringLiteral("CUENTA 4 ");
}

// The day's payments walked under the progress window, "Detener" pressed at the second of the journal's
// kind: the previous journal stays, the accounting system's rates are not copied, the stop alone is
// told, and the window stays.
void MoneyJournalWindowsTest::aWalkStoppedMidwayWritesNeitherTheJournalNorTheRates()
{
    QFETCH(bool, collections);
    QFETCH(QString, stopAt);
    payment(3, "VENTAS", 50);
    payment(4, "COMPRAS", 60);
    MoneyJournalWindow* window = collections ? static_cast<MoneyJournalWindow*>(startBrowse<WINSISCONT_COBRANZAS>())
                                             : startBrowse<WINSISCONT_PAGOS>();
    QVERIFY(window);
    std::filesystem::create_directories(window->journalPath().parent_path());
    std::ofstream(window->journalPath()) << "el diario anterior";
    QVERIFY(all<Dolar>("KeyFecha").empty());
    const StoppedRun before = StoppedRun().file(window->journalPath()).rows<Dolar>();
    ProgressWatch watch(true, stopAt);

    QVERIFY(window->press(MoneyJournalWindow::Write));

    const QString wrong = before.whatWentWrong(
        watch, *window, told_->told, QStringLiteral("PROCESO DETENIDO: NO SE CREO EL ARCHIVO"), calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void MoneyJournalWindowsTest::aRateTableNotWholeIsRefusedInItsOwnWords_data()
{
    rateTablesNotWhole();
}

// A rate table whose header counts other than the records it holds, or names a character set the
// system does not know, is refused naming what is wrong, in either window.
void MoneyJournalWindowsTest::aRateTableNotWholeIsRefusedInItsOwnWords()
{
    auto* payments = startBrowse<WINSISCONT_PAGOS>();
    QVERIFY(payments);
    aRateTableNotWholeIsRefused(
        *payments, [this] { return startBrowse<WINSISCONT_COBRANZAS>(); },
        [this](const std::string& words) { return warned(30, words); }, rates());
}

void MoneyJournalWindowsTest::aRunWritesNothingInTheAccountingProgramsFolder()
{
    aJournalWritesNothingInTheAccountingFolder([this] { return startBrowse<WINSISCONT_COBRANZAS>(); }, rates());
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_money_journal_windows, vlm::test::MoneyJournalWindowsTest)
#include "money_journal_windows_test.moc"
