// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "dictionary/settings.h"
#include "shell/app/tools/register_tools.h"
#include "shell/app/windows/acerca_de.h"
#include "shell/app/windows/borrar_compras.h"
#include "shell/app/windows/cambiar_precios.h"
#include "shell/app/windows/habilitar_documentos.h"
#include "shell/app/windows/url_handler.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
// clang-format on

namespace vlm::test {

class ToolWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deletingPurchasesAnsweredNoLeavesEverythingUnchanged_data();
    void deletingPurchasesAnsweredNoLeavesEverythingUnchanged();
    void deletingPurchasesAnsweredYesDeletesTheTypedMovements();
    void typedNumbersShowTheirProgressAndAStopChangesNone_data();
    void typedNumbersShowTheirProgressAndAStopChangesNone();
    void thePriceUpdateStandsOnItsOwnAndRaisesOnlyWhenAsked_data();
    void thePriceUpdateStandsOnItsOwnAndRaisesOnlyWhenAsked();
    void theToolsAndTheAboutBoxAreStartedByName();
    void theAboutBoxShowsTheCompanyAndOpensItsAddressFromTheLinkOnly();
    void onlyWebAddressesAreHandedToTheDesktop_data();
    void onlyWebAddressesAreHandedToTheDesktop();

private:
    template <class P> P* start() { return startBrowse<P>(); }
    std::vector<Long> headers();
    std::vector<Real> prices();

    // Made in init and dropped in cleanup, so no answer or message carries over from one row to
    // the next.
    std::unique_ptr<QuestionRecorder> questions_;
    std::vector<QUrl> opened_;
};

// Leaves movements 20, 21 and 22, each with a header marked "SI" and one line for article 1. The
// expected values in the deleting and enabling tests are built on these three.
void ToolWindowsTest::init()
{
    openBench();
    // Cerrar_Documentos is left out of the granted rights: theToolsAndTheAboutBoxAreStartedByName
    // needs one tool that is refused.
    for (const char* right : { "Borrar_Compras", "Habilitar_Documentos", "Cambiar_Precios", "Acerca_de" })
        rights_->masks[right] = 1;
    questions_ = std::make_unique<QuestionRecorder>();
    opened_.clear();
    // Records the address instead of starting a browser. The true it returns stands for a
    // successful opening, which onlyWebAddressesAreHandedToTheDesktop expects back from
    // URLHANDLER.
    installUrlOpener([this](const QUrl& url) {
        opened_.push_back(url);
        return true;
    });

    File<CabMov> cab;
    File<DetMov> det;
    QVERIFY(cab.open() && det.open());
    for (Long number : { 20, 21, 22 }) {
        cab.clear();
        cab.rec.NROMOV = number;
        cab.rec.IMPRESO = "SI";
        QVERIFY(cab.add());
        det.clear();
        det.rec.NROMOV = number;
        det.rec.ARTCOD = 1;
        QVERIFY(det.add());
    }
}

void ToolWindowsTest::cleanup()
{
    closeBench();
    // The opener set in init captures this object, so it is replaced before the object can go
    // away.
    installUrlOpener({});
    questions_.reset();
}

// Packs both movement files into one list, so that a single comparison covers headers, lines and
// marks. The data from init gives 20 21 22 -20 -21 -22 1 1 1.
std::vector<Long> ToolWindowsTest::headers()
{
    std::vector<Long> out;
    for (const CabMov& header : all<CabMov>())
        out.push_back(header.NROMOV);
    for (const DetMov& line : all<DetMov>())
        out.push_back(-line.NROMOV); // lines count negative
    // A second walk keeps the marks behind all the numbers; the first mark belongs to the first
    // header, the second to the second, and so on.
    for (const CabMov& header : all<CabMov>())
        out.push_back(header.IMPRESO == "SI" ? 1 : 0);
    return out;
}

std::vector<Real> ToolWindowsTest::prices()
{
    std::vector<Real> out;
    for (const Precios& row : all<Precios>())
        out.push_back(row.PRECIO);
    return out;
}

void ToolWindowsTest::deletingPurchasesAnsweredNoLeavesEverythingUnchanged_data()
{
    // The number of yeses given before the no: 0 queues {no} and expects one question, 1 queues
    // {yes, no} and expects two.
    QTest::addColumn<int>("yesBeforeNo");
    QTest::newRow("no to the first question") << 0;
    QTest::newRow("no to the second question") << 1;
}

void ToolWindowsTest::deletingPurchasesAnsweredNoLeavesEverythingUnchanged()
{
    QFETCH(int, yesBeforeNo);
    for (int i = 0; i < yesBeforeNo; ++i)
        questions_->answers.push_back(true);
    questions_->answers.push_back(false);
    const std::vector<Long> before = headers();

    auto* window = start<BORRAR_COMPRAS>();
    QVERIFY(window);
    // Names a movement that exists; with no number typed, unchanged files would prove nothing
    // about the answer.
    window->control<QLineEdit>(BORRAR_COMPRAS::FirstNumber)->setText("21");
    QVERIFY(window->press(BORRAR_COMPRAS::Delete));

    // A no must end the questioning, so exactly one question more than the yeses has been asked.
    QCOMPARE(questions_->asked.size(), std::size_t(yesBeforeNo + 1));
    QCOMPARE(questions_->asked.back().caption, std::string("VERIFIQUE BIEN LOS NUMEROS DE MOVIMIENTOS"));
    QVERIFY(window->hasReturned());
    QCOMPARE(window->answer().response, Response::Cancelled);
    QCOMPARE(headers(), before);
}

void ToolWindowsTest::deletingPurchasesAnsweredYesDeletesTheTypedMovements()
{
    questions_->answers = { true, true };
    auto* window = start<BORRAR_COMPRAS>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("BORRAR COMPRAS TEMPORALES"));
    // This window lives inside the main window's MDI area, unlike the price update, which is
    // checked for the opposite.
    QVERIFY(qobject_cast<QMdiSubWindow*>(window->hostWindow()));
    window->control<QLineEdit>(BORRAR_COMPRAS::FirstNumber)->setText("21");
    // The field ids run on from FirstNumber. Offsets 1 to 3 stay as they opened, so the pass has
    // to get past the gap to reach 22.
    window->control<QLineEdit>(BORRAR_COMPRAS::FirstNumber + 4)->setText("22");
    QVERIFY(window->press(BORRAR_COMPRAS::Delete));

    QCOMPARE(questions_->questionTexts(),
        (std::vector<std::string> {
            "ESTA SEGURO DE BORRAR LAS COMPRAS TEMPORALES ? ||", "SE PROCEDE A BORRAR LAS COMPRAS TEMPORALES ? ||" }));
    QVERIFY(questions_->told.empty());
    // What remains is header 20, its line as -20 and its mark as 1; 21 and 22 are gone from both
    // files.
    QCOMPARE(headers(), (std::vector<Long> { 20, -20, 1 }));
    // Cancelled is the response after a completed deletion as well as after a no, so it does not
    // tell the two apart.
    QCOMPARE(window->answer().response, Response::Cancelled);
}

void ToolWindowsTest::typedNumbersShowTheirProgressAndAStopChangesNone_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("afterwards"); // the movements, their lines and their marks
    for (const bool stop : { true, false }) {
        // A stopped pass must leave the state from init, whichever tool ran; a finished deletion
        // leaves movement 20 alone.
        const QString done = stop ? "20 21 22 -20 -21 -22 1 1 1" : "20 -20 1";
        QTest::addRow("delete%s", stop ? ", stopped" : "") << "BORRAR_COMPRAS" << stop << done;
        // Enabling removes nothing: all headers and lines stay, and just the marks of 21 and 22
        // drop from 1 to 0.
        QTest::addRow("enable%s", stop ? ", stopped" : "")
            << "HABILITAR_DOCUMENTOS" << stop << (stop ? done : "20 21 22 -20 -21 -22 1 0 0");
    }
}

void ToolWindowsTest::typedNumbersShowTheirProgressAndAStopChangesNone()
{
    QFETCH(QString, procedure);
    QFETCH(bool, stop);
    QFETCH(QString, afterwards);
    questions_->answers = { true, true };
    // Has to exist before the press, since its findings are checked as soon as press returns.
    ProgressWatch watch(stop);
    // The two branches yield different pointer types; casting one to the base lets the other
    // convert to it.
    ProcessWindow* window = procedure == "BORRAR_COMPRAS" ? static_cast<ProcessWindow*>(start<BORRAR_COMPRAS>())
                                                          : start<HABILITAR_DOCUMENTOS>();
    QVERIFY(window);
    // The ids of BORRAR_COMPRAS address both windows here, so HABILITAR_DOCUMENTOS must number its
    // entry fields the same way.
    window->control<QLineEdit>(BORRAR_COMPRAS::FirstNumber)->setText("21");
    window->control<QLineEdit>(BORRAR_COMPRAS::FirstNumber + 4)->setText("22");
    // Stops the build if the two button ids drift apart, because the press below uses one id for
    // both windows.
    static_assert(int(BORRAR_COMPRAS::Delete) == int(HABILITAR_DOCUMENTOS::Enable));
    QVERIFY(window->press(BORRAR_COMPRAS::Delete));
    QVERIFY(watch.seen);
    QCOMPARE(watch.title, window->windowTitle());
    QVERIFY(watch.stopButton);
    QStringList shown;
    for (const Long n : headers())
        shown << QString::number(n);
    QCOMPARE(shown.join(' '), afterwards);
    // One message after a stop, none after a full pass. A failed QCOMPARE leaves the test, so
    // front() below finds an element.
    QCOMPARE(questions_->told.size(), std::size_t(stop ? 1 : 0));
    if (stop)
        QVERIFY(questions_->told.front().text.starts_with("PROCESO DETENIDO")); // a stop, not a failure
}

void ToolWindowsTest::thePriceUpdateStandsOnItsOwnAndRaisesOnlyWhenAsked_data()
{
    // The index in the update box: 0 is NO and keeps 9.5, 1 is SI and raises the price to 10, from
    // cost 8 at a 20 % margin: 8 / (1 - 0.20).
    QTest::addColumn<int>("choice");
    QTest::addColumn<double>("price");
    QTest::newRow("NO") << 0 << 9.5;
    QTest::newRow("SI") << 1 << 10.0;
}

void ToolWindowsTest::thePriceUpdateStandsOnItsOwnAndRaisesOnlyWhenAsked()
{
    QFETCH(int, choice);
    QFETCH(double, price);
    {
        // The price row reaches its margin through line code A01 and its cost through article 1
        // and unit 1, so these keys must agree across the three files. The block ends the File
        // objects before the window starts.
        File<Linea> lin;
        File<Catalogo> cat;
        File<Precios> pre;
        QVERIFY(lin.open() && cat.open() && pre.open());
        lin.rec.LINCOD = "A01";
        lin.rec.PORUTI = 20;
        QVERIFY(lin.add());
        cat.rec.PROCOD = 5;
        cat.rec.ARTCOD = 1;
        cat.rec.UNDCOD = 1;
        cat.rec.PRESOL = 8;
        QVERIFY(cat.add());
        pre.rec.LINCOD = "A01";
        pre.rec.ARTCOD = 1;
        pre.rec.UNDCOD = 1;
        pre.rec.ARTNOM = "CEMENTO";
        pre.rec.PRECIO = 9.5;
        QVERIFY(pre.add());
    }

    auto* window = start<CAMBIAR_PRECIOS>();
    QVERIFY(window);
    QVERIFY(!qobject_cast<QMdiSubWindow*>(window->hostWindow()));
    auto* update = window->control<QComboBox>(CAMBIAR_PRECIOS::Update);
    // The box opens on NO, so prices rise only after a deliberate choice.
    QCOMPARE(update->currentText(), QStringLiteral("NO"));
    update->setCurrentIndex(choice);
    QVERIFY(window->press(CAMBIAR_PRECIOS::Process));

    QVERIFY(questions_->asked.empty());
    QVERIFY(window->hasReturned());
    QCOMPARE(prices(), std::vector<Real> { price });
    // The name is padded to 40 characters, 7 for CEMENTO and 33 blanks, then a blank and the price
    // as it stands after the step, without trailing zeros.
    QCOMPARE(window->progressText(), "CEMENTO" + std::string(33, ' ') + " " + (choice ? "10" : "9.5"));
}

void ToolWindowsTest::theToolsAndTheAboutBoxAreStartedByName()
{
    ProcedureRegistry registry;
    registerShellTools(registry);
    for (const char* name : { "HABILITAR_DOCUMENTOS", "CERRAR_DOCUMENTOS", "BORRAR_COMPRAS", "CAMBIAR_CTACTE_SALDOS",
             "CAMBIAR_LINEAS", "CAMBIAR_PRECIOS", "ACERCA_DE" }) {
        // make builds a procedure without starting it and asks for no right: the refusal count
        // below is still one after all these calls.
        const std::unique_ptr<Procedure> made = registry.make(name);
        QVERIFY2(made, name);
        QCOMPARE(made->procedureName(), std::string(name));
    }
    // A tool the user has no right to opens nothing.
    QVERIFY(!registry.start("CERRAR_DOCUMENTOS", frame_.get()));
    QCOMPARE(rights_->refusals, 1);
    QVERIFY(qobject_cast<QMdiArea*>(frame_->centralWidget())->subWindowList().isEmpty());
}

void ToolWindowsTest::theAboutBoxShowsTheCompanyAndOpensItsAddressFromTheLinkOnly()
{
    // The address reaches the settings through reloadSettings, so it is called after the variable
    // is set and again after it is removed.
    qputenv("VELMOR_ABOUT_URL", "https://www.ejemplo.pe/contacto");
    reloadSettings();
    // The company name is a global that outlives this test, so the old value is kept and put back
    // at the end.
    const String<60> savedCompany = Gd_CFG_Empresa;
    Gd_CFG_Empresa = "COMERCIAL ANDINA S.A.C.";

    auto* about = start<ACERCA_DE>();
    QVERIFY(about);
    QVERIFY(
        about->control<QLineEdit>(ACERCA_DE::Company)->text().startsWith(QStringLiteral("COMERCIAL ANDINA S.A.C.")));
    QCOMPARE(about->control<QLabel>(ACERCA_DE::Link)->text(), QStringLiteral("https://www.ejemplo.pe/contacto"));

    QTest::mousePress(about->control(ACERCA_DE::Heading), Qt::LeftButton);
    QTest::mousePress(about->control(ACERCA_DE::Company), Qt::LeftButton);
    QVERIFY(opened_.empty());
    // QTest presses the centre of a widget unless given a point; here the press lands near the
    // link's corner.
    QTest::mousePress(about->control(ACERCA_DE::Link), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(opened_.size(), std::size_t { 1 });
    QCOMPARE(opened_.front(), QUrl(QStringLiteral("https://www.ejemplo.pe/contacto")));

    about->procedureReturn();
    QCOMPARE(about->answer().response, Response::Cancelled);
    Gd_CFG_Empresa = savedCompany;
    qunsetenv("VELMOR_ABOUT_URL");
    reloadSettings();
}

void ToolWindowsTest::onlyWebAddressesAreHandedToTheDesktop_data()
{
    QTest::addColumn<QString>("address");
    // The address the opener must receive; empty means URLHANDLER must refuse and return false.
    QTest::addColumn<QString>("handed");
    QTest::newRow("http") << "http://www.ejemplo.pe"
                          << "http://www.ejemplo.pe";
    QTest::newRow("https, blanks around") << "  https://ejemplo.pe/a?b=1   "
                                          << "https://ejemplo.pe/a?b=1";
    // QUrl writes scheme and host in small letters, hence the different expected text.
    QTest::newRow("upper-case scheme") << "HTTPS://EJEMPLO.PE"
                                       << "https://ejemplo.pe";
    // 19 characters and 300 letters make 319; the cut at 255 keeps 236 of the letters.
    const QString longPath = QStringLiteral("https://ejemplo.pe/") + QString(300, QLatin1Char('a'));
    QTest::newRow("cut to 255") << longPath << longPath.left(255);
    QTest::newRow("a program") << "C:\\WINDOWS\\SYSTEM32\\CALC.EXE"
                               << "";
    QTest::newRow("a file") << "file:///etc/passwd"
                            << "";
    QTest::newRow("a script") << "javascript:alert(1)"
                              << "";
    QTest::newRow("another scheme") << "ftp://ejemplo.pe"
                                    << "";
    // An accepted scheme is not enough: an address without a host is refused too.
    QTest::newRow("no host") << "http://"
                             << "";
    QTest::newRow("blank") << "   "
                           << "";
}

void ToolWindowsTest::onlyWebAddressesAreHandedToTheDesktop()
{
    QFETCH(QString, address);
    QFETCH(QString, handed);
    const bool was = URLHANDLER(address.toStdString());
    QCOMPARE(was, !handed.isEmpty());
    if (handed.isEmpty()) {
        // Returning false is not sufficient; a refused address must never have reached the opener.
        QVERIFY(opened_.empty());
    } else {
        QCOMPARE(opened_.size(), std::size_t { 1 });
        QCOMPARE(opened_.front().toString(), handed);
    }
}

} // namespace vlm::test

// A Q_OBJECT class declared in a .cpp needs its moc output included here, after the class.
VELMOR_QT_TEST_MAIN(tst_tool_windows, vlm::test::ToolWindowsTest)
#include "tool_windows_test.moc"
