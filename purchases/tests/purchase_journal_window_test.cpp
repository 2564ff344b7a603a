// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QTest>

#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "purchases/procedures.h"
#include "purchases/purchase_journal.h"
#include "purchases/windows/winsiscont_compras.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <filesystem>
#include <fstream>
#include <memory>
// clang-format on

namespace vlm::test {

using purchases::WINSISCONT_COMPRAS;

// One factura of 5 March 2017 (3 lines in the journal).
class PurchaseJournalWindowTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and cleanup after it, so each test has its own
    // bench, records and recorder.
    void init();
    void cleanup();

    void grabarWritesItsOwnFileAndStaysOpen();
    void aFailureIsToldAndThePreviousFileStays();
    void withoutItsRightTheWindowDoesNotOpen();

private:
    WINSISCONT_COMPRAS* openWindow(const char* from, const char* to);
    static std::string bytesOf(const std::filesystem::path& path);

    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
};

void PurchaseJournalWindowTest::init()
{
    openBench();
    // The window opens only with this right; the last test sets it to 0.
    rights_->masks["WinSisCont_Compras"] = 1;
    // The recorder keeps the messages that the window shows, so a test can check their number and
    // text.
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    addRecord<Contacto>([](Contacto& r) {
        r.CONCOD = 45;
        r.CONRUC = "20123456789";
        r.CONRAZ = "COMERCIAL ANDINA";
    });
    addRecord<CabMov>([](CabMov& r) {
        r.NROMOV = 1;
        r.FECHA = r.FCHDOC = toStdDate(2017, 3, 5);
        r.TRACOD = codes::Compra;
        r.CONCOD = 45;
        r.DOCCOD = "FA";
        r.SERIE = 1;
        // This number comes back in the failure message as FA 001-0000345.
        r.NUMERO = 345;
        r.MONCOD = "MN";
        r.BIOG = r.BI = r.SUBTOT = 100;
        r.IGV = 18;
        r.TOTAL = 118;
    });
}

void PurchaseJournalWindowTest::cleanup()
{
    // What init made is released in the opposite order, and the bench goes last.
    codes_.reset();
    questions_.reset();
    closeBench();
}

WINSISCONT_COMPRAS* PurchaseJournalWindowTest::openWindow(const char* from, const char* to)
{
    auto* window = startBrowse<WINSISCONT_COMPRAS>();
    // No window means that it did not open; callers check for null before they use the result.
    if (!window)
        return nullptr;
    type(window->control<QLineEdit>(WINSISCONT_COMPRAS::FromDate), from);
    type(window->control<QLineEdit>(WINSISCONT_COMPRAS::ToDate), to);
    return window;
}

std::string PurchaseJournalWindowTest::bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Another journal window named its file last; GRABAR still writes the purchases journal, says nothing,
// and the window stays for another range, whose run replaces the file.
void PurchaseJournalWindowTest::grabarWritesItsOwnFileAndStaysOpen()
{
    auto* window = openWindow("05/03/2017", "05/03/2017");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("EXPORTAR COMPRAS AL SISCONT"));
    QVERIFY(window->control(WINSISCONT_COMPRAS::FromCalendar) && window->control(WINSISCONT_COMPRAS::ToCalendar));
    // This is set after the window has opened and before it writes, so a window that took its path
    // from the shared name would write to Pagos.txt.
    Gd_File_PC_MSISCONT = ".\\SisCont\\Pagos.txt";
    QVERIFY(window->press(WINSISCONT_COMPRAS::Write));
    QVERIFY(!window->hasReturned());
    QVERIFY(questions_->told.empty());
    const std::filesystem::path own = hostPath(purchases::PurchaseJournalName);
    QCOMPARE(window->journalPath(), own);
    // One purchase gives three lines of 239 characters, each with CR LF: 723 bytes.
    QCOMPARE(bytesOf(own).size(), std::size_t { 3 * 241 });
    QVERIFY(!std::filesystem::exists(hostPath(Gd_File_PC_MSISCONT.str())));

    // The range now starts a day after it ends, so it holds no purchase and the run must replace
    // the file with an empty one.
    type(window->control<QLineEdit>(WINSISCONT_COMPRAS::FromDate), "06/03/2017");
    QVERIFY(window->press(WINSISCONT_COMPRAS::Write));
    // The size alone would not show that the file is there, since bytesOf also returns an empty
    // text for a file it cannot open.
    QVERIFY(std::filesystem::exists(own));
    QCOMPARE(bytesOf(own).size(), std::size_t { 0 });
    QVERIFY(window->press(WINSISCONT_COMPRAS::Close));
    QVERIFY(window->hasReturned());
}

// The purchase's amount cannot be written: the window tells why, naming the purchase, and the file of
// the run before is left as it was.
void PurchaseJournalWindowTest::aFailureIsToldAndThePreviousFileStays()
{
    auto* window = openWindow("05/03/2017", "05/03/2017");
    QVERIFY(window);
    QVERIFY(window->press(WINSISCONT_COMPRAS::Write));
    // The first run succeeds and leaves a full file, whose bytes the refused run must not change.
    const std::string previous = bytesOf(window->journalPath());
    {
        // The block closes this file after the change is stored and before the window reads the
        // header again.
        File<CabMov> cab;
        QVERIFY(cab.open());
        cab.rec.NROMOV = 1;
        QVERIFY(cab.get("CabMov01"));
        // 2000000000.00 takes thirteen characters, one more than the amount slot has.
        cab.rec.TOTAL = 2e9;
        QVERIFY(cab.put());
    }
    QVERIFY(window->press(WINSISCONT_COMPRAS::Write));
    QVERIFY(!window->hasReturned());
    // Exactly one message over both runs: the first one succeeded and said nothing.
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told[0].caption, std::string("EXPORTAR COMPRAS AL SISCONT"));
    QVERIFY2(questions_->told[0].text.find("FA 001-0000345") != std::string::npos, questions_->told[0].text.c_str());
    QCOMPARE(bytesOf(window->journalPath()), previous);
}

void PurchaseJournalWindowTest::withoutItsRightTheWindowDoesNotOpen()
{
    rights_->masks["WinSisCont_Compras"] = 0;
    QVERIFY(!startBrowse<WINSISCONT_COMPRAS>());
    // A refused window must not leave a journal behind either.
    QVERIFY(!std::filesystem::exists(hostPath(purchases::PurchaseJournalName)));
}

} // namespace vlm::test

// The macro supplies the program's entry point. The moc output is included after it because the
// Q_OBJECT class is declared in this source and not in a header.
VELMOR_QT_TEST_MAIN(tst_purchase_journal_window, vlm::test::PurchaseJournalWindowTest)
#include "purchase_journal_window_test.moc"
