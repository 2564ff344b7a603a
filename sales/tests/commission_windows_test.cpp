// The commission windows, driven as a user drives them from the menu: the report of what a salesman
// earned and the payment that marks it paid.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
// clang-format on

#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/repregcv.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/tests/other_station.h"
#include "sales/admin/reports/repcomisiones.h"
#include "sales/admin/windows/commission_window.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"

namespace vlm::test {

using sales::CommissionWindow;
using sales::WINCOMISIONES;
using sales::WINPAGOCOMISIONES;

// Opens the commission report and payment windows on a test bench, types into their controls,
// presses their buttons, and checks the windows, the records and the calls they leave behind. Each
// test starts from one salesman and two fully paid sales. Questions and messages go to a recorder
// that supplies scripted answers. The printed report is replaced by a callback that copies the
// work file's rows at the moment of the call. Two tests also act while the payment is running,
// triggered by the text of its progress label.
class CommissionWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every other private slot, on one and the same object,
    // so members keep their values from test to test unless something resets them.
    void init();
    void cleanup();

    void opensOnTheMonthSoFarForPaidReceivables();
    void allHidesAndClearsTheBalanceAllowed();
    void anUnknownSalesmanOpensHisPickList();
    void theReportListsWhatEarnsAndMarksNothing();
    void noToTheQuestionClosesAndMarksNothing();
    void thePaymentMarksWhatItReportsAndASecondRunFindsNothing();
    void aWorkFileInUseStopsThePaymentBeforeItMarks();
    void aPaymentStoppedMidwayMarksAndPrintsNothing();
    void aDocumentChangedSinceItWasSelectedIsLeftUnpaidAndNamed();

private:
    // Writes a sale that earns commission under the windows' opening settings: dated today, so
    // within the month so far, not annulled, and with a balance of zero because the payment equals
    // the debt. Header, receivable and payment share nromov, which ties them together.
    static void sale(Long nromov, double total)
    {
        // NUMERO repeats nromov, so a document number found in the work file or in a message
        // identifies the sale. TRACOD 1 matches the Gd_CFG_Venta that init sets.
        addRecord<CabMov>([&](CabMov& h) {
            h.NROMOV = nromov, h.FECHA = today(), h.TRACOD = 1, h.DOCCOD = "FA", h.SERIE = 1, h.NUMERO = nromov;
            h.CONCOD = 1, h.MONCOD = "MN", h.FLGANU = "NO", h.TOTAL = total, h.PIGV = 18, h.VENCOD = 7;
        });
        addRecord<CCtaCte>([&](CCtaCte& c) {
            c.TIPO = "CLIENTE", c.NROMOV = nromov, c.CONCOD = 1, c.FECHA = today(), c.DEUDA = total;
        });
        addRecord<DCtaCte>([&](DCtaCte& d) { d.NROMOV = nromov, d.DOCCOD = "EF", d.PAGO = d.AMORTIZA = total; });
    }
    // Gives one string per receivable in NROMOV order, so index 0 is sale 1. An unmarked
    // receivable gives "", one marked and dated today gives "SI hoy", and one marked with another
    // date would give only "SI".
    static std::vector<std::string> marks()
    {
        std::vector<std::string> out;
        for (const CCtaCte& c : all<CCtaCte>("KeyNroMov"))
            out.push_back(c.PAGADO.str() + (c.FECHAPAGO == today() ? " hoy" : ""));
        return out;
    }
    // Returns null when the window does not open, and callers must check it: QVERIFY leaves its
    // function with a plain return, so it cannot be used in one that returns a value.
    template <class W> W* startWithSalesman()
    {
        auto* window = startBrowse<W>();
        if (window) {
            type(window, CommissionWindow::SalesmanEntry, "7");
            window->control(CommissionWindow::Run)->setFocus(); // where a click on it leaves the focus
        }
        return window;
    }
    void recordReport()
    {
        recordCalls();
        // Answers every call as completed, so no real report runs. The work file has to be read
        // here, during the call, because this is the moment at which its rows are what the report
        // would print.
        answer_ = [this](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
            // Emptied on each call, so after a second run an empty list means that the report was
            // called again and found no rows; without a call the earlier numbers would remain.
            reported_.clear();
            for (const RepRegCV& r : all<RepRegCV>("KeyFecha"))
                reported_.push_back(r.NUMERO);
            // Other kinds of request leave asked_ untouched.
            if (const auto* asked = request.recordAs<sales::CommissionReportRequest>())
                asked_ = *asked;
            return CallAnswer { Response::Completed, {} };
        };
    }
    static void choose(CommissionWindow* window, const char* mode)
    {
        auto* combo = window->control<QComboBox>(CommissionWindow::Mode);
        combo->setCurrentIndex(combo->findText(mode));
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so it is emitted by hand for the window to react as it would to a click.
        emit combo->activated(combo->currentIndex());
    }

    std::unique_ptr<QuestionRecorder> told_;
    // Document numbers found in the work file at the latest call. They outlive a test, so check
    // calls_ first to know that they belong to the current one.
    std::vector<Long> reported_;
    sales::CommissionReportRequest asked_;
};

void CommissionWindowsTest::init()
{
    openBench();
    // This global must equal the TRACOD that sale() writes, or the two sales would not count as
    // sales.
    Gd_CFG_Venta = 1;
    rights_->masks["WinComisiones"] = 1;
    rights_->masks["WinPagoComisiones"] = 1;
    addRecord<Vendedor>([](Vendedor& v) { v.VENCOD = 7, v.VENNOM = "JOSÉ PEÑA ÑAUPARI", v.PORCOM = 3; });
    sale(1, 118);
    sale(2, 236);
    told_ = std::make_unique<QuestionRecorder>();
}

void CommissionWindowsTest::cleanup()
{
    // The recorder is released before the bench closes, the reverse of the order in init.
    told_.reset();
    closeBench();
    // The global outlives the test object's bench, so it is put back for whatever runs next.
    Gd_CFG_Venta = 0;
}

void CommissionWindowsTest::opensOnTheMonthSoFarForPaidReceivables()
{
    auto* report = startBrowse<WINCOMISIONES>();
    auto* payment = startBrowse<WINPAGOCOMISIONES>();
    QVERIFY(report && payment);
    QCOMPARE(report->windowTitle(), QString("REP DE COMISIONES"));
    QCOMPARE(payment->windowTitle(), QString("PAGO DE COMISIONES"));
    QCOMPARE(payment->control<QPushButton>(CommissionWindow::Run)->text(), QString("PAGAR"));
    const QDate now = QDate::currentDate();
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (CommissionWindow* window :
        { static_cast<CommissionWindow*>(report), static_cast<CommissionWindow*>(payment) }) {
        QCOMPARE(window->LD_VENCOD, 0);
        QCOMPARE(window->control<QComboBox>(CommissionWindow::Mode)->currentText(), QString("CANCELADAS"));
        QCOMPARE(window->control<QLineEdit>(CommissionWindow::Balance)->text().trimmed(), QString("0.00"));
        QVERIFY(!window->control(CommissionWindow::Balance)->isHidden());
        // The range starts on the first of the current month: on 15/04/2024 the entry would read
        // 01/04/2024.
        QCOMPARE(window->control<QLineEdit>(CommissionWindow::FromEntry)->text(),
            QDate(now.year(), now.month(), 1).toString("dd/MM/yyyy"));
        QCOMPARE(window->control<QLineEdit>(CommissionWindow::ToEntry)->text(), now.toString("dd/MM/yyyy"));
    }
}

void CommissionWindowsTest::allHidesAndClearsTheBalanceAllowed()
{
    auto* window = startBrowse<WINCOMISIONES>();
    QVERIFY(window);
    // A balance other than zero is typed first; otherwise the zero checked after choosing TODAS
    // would prove nothing.
    type(window, CommissionWindow::Balance, "5.00");
    QCOMPARE(window->LD_SALDO, 5.0);
    choose(window, "TODAS");
    QCOMPARE(window->LD_SALDO, 0.0);
    QVERIFY(window->control(CommissionWindow::Balance)->isHidden());
    QVERIFY(window->control(CommissionWindow::BalancePrompt)->isHidden());
    choose(window, "CANCELADAS");
    QVERIFY(!window->control(CommissionWindow::Balance)->isHidden());
    QVERIFY(!window->control(CommissionWindow::BalancePrompt)->isHidden());
}

void CommissionWindowsTest::anUnknownSalesmanOpensHisPickList()
{
    recordCalls();
    auto* window = startBrowse<WINCOMISIONES>();
    QVERIFY(window);
    type(window, CommissionWindow::SalesmanEntry, "7");
    QVERIFY(calls_.empty());
    QCOMPARE(
        window->control<QLineEdit>(CommissionWindow::SalesmanName)->text().trimmed(), QString("JOSÉ PEÑA ÑAUPARI"));
    // Code 7 was found without any call; 99 has no record, so the pick list is called once and the
    // name shown for 7 must be gone.
    type(window, CommissionWindow::SalesmanEntry, "99");
    QCOMPARE(calls_, std::vector<std::string> { "BROWSEVENDEDOR" });
    QCOMPARE(window->control<QLineEdit>(CommissionWindow::SalesmanName)->text().trimmed(), QString());
}

void CommissionWindowsTest::theReportListsWhatEarnsAndMarksNothing()
{
    recordReport();
    auto* window = startWithSalesman<WINCOMISIONES>();
    QVERIFY(window);
    QVERIFY(window->press(CommissionWindow::Run));
    // The report alone asks no confirmation, unlike the payment.
    QVERIFY(told_->asked.empty());
    QCOMPARE(calls_, std::vector<std::string> { "REPCOMISIONES" });
    QCOMPARE(reported_, (std::vector<Long> { 1, 2 }));
    QCOMPARE(asked_.salesman, 7);
    QCOMPARE(asked_.mode.str(), std::string("CANCELADAS"));
    QCOMPARE(marks(), (std::vector<std::string> { "", "" }));
    QVERIFY(!window->hasReturned());
}

void CommissionWindowsTest::noToTheQuestionClosesAndMarksNothing()
{
    recordReport();
    auto* window = startWithSalesman<WINPAGOCOMISIONES>();
    QVERIFY(window);
    // Answers are prepared before the press, because the question is asked and answered while
    // press is still running.
    told_->answers = { false };
    QVERIFY(window->press(CommissionWindow::Run));
    QCOMPARE(told_->asked.size(), std::size_t { 1 });
    QCOMPARE(told_->asked[0].caption, std::string("¡ A D V E R T E N C I A !"));
    QCOMPARE(told_->asked[0].text, std::string("SEGURO DE PAGAR LAS COMISIONES ?"));
    QVERIFY(window->hasReturned());
    // Refusing must come before the report as well as before the marks.
    QVERIFY(calls_.empty());
    QCOMPARE(marks(), (std::vector<std::string> { "", "" }));
}

void CommissionWindowsTest::thePaymentMarksWhatItReportsAndASecondRunFindsNothing()
{
    recordReport();
    auto* window = startWithSalesman<WINPAGOCOMISIONES>();
    QVERIFY(window);
    // One answer for each of the two runs.
    told_->answers = { true, true };
    QVERIFY(window->press(CommissionWindow::Run));
    QCOMPARE(calls_, std::vector<std::string> { "REPCOMISIONES" });
    QCOMPARE(reported_, (std::vector<Long> { 1, 2 }));
    QCOMPARE(marks(), (std::vector<std::string> { "SI hoy", "SI hoy" }));
    QVERIFY(!window->hasReturned());

    // The window stayed open, so the same range and salesman are run again. Both receivables now
    // carry their mark, so the report is called with no rows and no message is shown.
    QVERIFY(window->press(CommissionWindow::Run));
    QVERIFY(reported_.empty());
    QVERIFY(told_->told.empty());
}

// The work file is taken before anything is marked: while another window holds it the payment is
// refused with the file named, and every receivable stays unpaid (D10, D4).
void CommissionWindowsTest::aWorkFileInUseStopsThePaymentBeforeItMarks()
{
    recordReport();
    // Held open until the test ends, so the work file is in use for the whole payment.
    File<RepRegCV> inAnotherWindow;
    QVERIFY(inAnotherWindow.open());
    auto* window = startWithSalesman<WINPAGOCOMISIONES>();
    QVERIFY(window);
    // The question is still answered yes, so the refusal comes from the work file and not from the
    // user.
    told_->answers = { true };
    QVERIFY(window->press(CommissionWindow::Run));
    QVERIFY(calls_.empty());
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    QVERIFY(told_->told[0].text.find("RepRegCV") != std::string::npos);
    QCOMPARE(marks(), (std::vector<std::string> { "", "" }));
    QVERIFY(!window->hasReturned());
}

// The salesman's documents read under the progress window, "Detener" pressed at the second: nothing is
// marked paid, the previous run's rows stay for its report, no report is called, and the window stays.
void CommissionWindowsTest::aPaymentStoppedMidwayMarksAndPrintsNothing()
{
    recordReport();
    // Number 77 matches neither sale, so this row can only be the earlier run's.
    addRecord<RepRegCV>([](RepRegCV& r) { r.NUMERO = 77; }); // the previous run's
    auto* window = startWithSalesman<WINPAGOCOMISIONES>();
    QVERIFY(window);
    told_->answers = { true };
    // Taken after the setup and before the press, so that what it is compared with afterwards
    // differs only by what the run did.
    const StoppedRun before = StoppedRun().rows<RepRegCV>().rows<CabMov>();
    ProgressWatch watch(true, QStringLiteral("MOVIMIENTO 2 "));

    QVERIFY(window->press(CommissionWindow::Run));

    const QString wrong = before.whatWentWrong(
        watch, *window, told_->told, QStringLiteral("PROCESO DETENIDO: NO SE IMPRIMIO NADA"), calls_);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The receivables are checked here because the snapshot covers only RepRegCV and CabMov.
    QCOMPARE(marks(), (std::vector<std::string> { "", "" }));
}

// Another station removes the payment of the first document once the selection has read it: the payment
// marks and reports the second alone, and names the first at the end (D57).
void CommissionWindowsTest::aDocumentChangedSinceItWasSelectedIsLeftUnpaidAndNamed()
{
    recordReport();
    auto* window = startWithSalesman<WINPAGOCOMISIONES>();
    QVERIFY(window);
    told_->answers = { true };
    // Passing null instead of an edit deletes the record: the payment line of movement 1, which
    // leaves its 118 owed again.
    OtherStation other(
        OtherStation::Kind::OwnThread, [] { return writeMovementRecord<DCtaCte>("KeyNroMov", 1, nullptr); });
    bool removed = false;
    ProgressWatch watch([&](const QString& label) {
        // The label for movement 2 shows that movement 1 has already been read. The trailing space
        // keeps a label such as "MOVIMIENTO 20" from matching, and the flag stops further removals
        // once one has succeeded.
        if (label.contains(QStringLiteral("MOVIMIENTO 2 ")) && !removed)
            removed = other.act();
        // False lets the run continue to its end instead of stopping it.
        return false;
    });

    QVERIFY(window->press(CommissionWindow::Run));

    // Checked first, since without the removal the payment would rightly mark both documents.
    QVERIFY(removed);
    QCOMPARE(calls_, std::vector<std::string> { "REPCOMISIONES" });
    QCOMPARE(reported_, (std::vector<Long> { 2 }));
    QCOMPARE(marks(), (std::vector<std::string> { "", "SI hoy" }));
    QCOMPARE(told_->told.size(), std::size_t { 1 });
    // The document's name is built from its header: code FA, series 1 as 001 and number 1 as
    // 0000001. The bar separates the heading from the document named under it.
    QCOMPARE(told_->told[0].text,
        std::string("LAS DEMAS COMISIONES SE PAGARON; ESTAS NO:|EL DOCUMENTO FA 001-0000001 CAMBIO EN OTRA "
                    "ESTACION DESPUES DE LA SELECCION: NO SE PAGO SU COMISION"));
    QVERIFY(!window->hasReturned());
}

} // namespace vlm::test

// The class with Q_OBJECT is declared in a .cpp, so moc's output for it has to be included here,
// after the declaration, or its meta-object would be missing at link time.
VELMOR_QT_TEST_MAIN(tst_commission_windows, vlm::test::CommissionWindowsTest)
#include "commission_windows_test.moc"
