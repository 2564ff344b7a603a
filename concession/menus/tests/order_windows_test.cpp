// The extra kitchen orders and the price initialisation driven as a user drives them: orders numbered
// and stamped as their form opens, their lines with the product line and unit factor they carry, the
// list's rights and order, and another station writing while a form holds a record.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
// clang-format on

#include "concession/menus/windows/browse_cabped.h"
#include "concession/menus/windows/update_cabped.h"
#include "concession/menus/windows/update_detped.h"
#include "concession/menus/windows/wincostos.h"
#include "concession/procedures.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabped.h"
#include "dictionary/records/detped.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/unidades.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <string>

namespace vlm::test {

using namespace concession;

// Drives the price initialisation, the order form, the order line form and the orders list, and
// checks the stored records after each action. Orders and lines are mostly laid down by the add
// helpers, while a form is opened on a stored record or on a blank one. Two tests write to the
// files through a separate File object while a form is open, playing another station. Rights and
// login name are set on rights_ before a window starts, and scripted answers to warnings go into
// warnings_ before the form that will ask.
class OrderWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void procesarAddsTheMissingPricesAndCancelarNothing();
    void aNewOrderIsNumberedAndStampedWhenItsFormOpens();
    void cancellingANewOrderLeavesNothingAndFreesItsNumber();
    void aChangeKeepsTheStampAndTheObservationAloneIsAChange();
    void anotherStationsChangeWhileTheFormIsOpenIsShownNotOverwritten();
    void anOrderWithLinesCannotBeDeleted();
    void theLineTakesTheFactorOfItsFinalArticleAndUnit_data();
    void theLineTakesTheFactorOfItsFinalArticleAndUnit();
    void anUnchangedLineTakesItsArticlesLineAndFactorAgain();
    void theLinesOfTheHighlightedOrderRunByLineAndArticle();
    void eachRightOfTheOrdersListGovernsItsOwnButton_data();
    void eachRightOfTheOrdersListGovernsItsOwnButton();
    void imprimirHandsTheHighlightedOrderAndNothingWhenNoneIsListed();

private:
    // The unit defaults to 1, which matters only to tests that read the article's unit back.
    static void addArticle(Long code, const char* line, const char* name, Long unit = 1);
    static void addUnit(Long code, const char* abbreviation);
    static void addFactor(Long article, Long unit, Real factor);
    static void addOrder(Long number, StdDate day, const char* person, const char* remark = "");
    static void addLine(Long order, const char* line, Long article, Real quantity, Long unit);
    static CabPed storedOrder(Long number);
    std::unique_ptr<QuestionRecorder> questions_;
};

void OrderWindowsTest::initTestCase()
{
    registerProcedures(ProcedureRegistry::instance());
}

void OrderWindowsTest::init()
{
    openBench();
    // 0x7F is Access at bit 0 plus the six rights at bits 1 to 6, three for orders and three for
    // their lines: 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127.
    rights_->masks["BrowseCabPed"] = 0x7F;
    // The price window needs no more than bit 0, and a mask of 0 keeps it from opening.
    rights_->masks["WinCostos"] = 0x1;
    questions_ = std::make_unique<QuestionRecorder>();
}

void OrderWindowsTest::cleanup()
{
    questions_.reset();
    closeBench();
}

void OrderWindowsTest::addArticle(Long code, const char* line, const char* name, Long unit)
{
    addRecord<Articulo>(
        [&](Articulo& r) { r = Articulo { .LINCOD = line, .ARTCOD = code, .ARTNOM = name, .UNDCOD = unit }; });
}

void OrderWindowsTest::addUnit(Long code, const char* abbreviation)
{
    // The same text serves as name and abbreviation, so a test cannot tell which of the two a
    // window shows.
    addRecord<Unidades>(
        [&](Unidades& r) { r = Unidades { .UNDCOD = code, .UNDNOM = abbreviation, .UNDABR = abbreviation }; });
}

void OrderWindowsTest::addFactor(Long article, Long unit, Real factor)
{
    // A factor belongs to the pair of article and unit. The same unit may carry another factor for
    // another article, as 12 for article 10 and 0.5 for article 11.
    addRecord<Equivale>(
        [&](Equivale& r) { r = Equivale { .ARTCOD = article, .UNDCOD = unit, .EQUIVALENCIA = factor }; });
}

void OrderWindowsTest::addOrder(Long number, StdDate day, const char* person, const char* remark)
{
    addRecord<CabPed>([&](CabPed& r) {
        // The time is fixed at 07:00:00, so a later test can recognise a stamp that was kept and
        // one that was written anew.
        r = CabPed {
            .PEDIDO = number, .FECHA = day, .HORA = toStdTime(7, 0, 0), .PERSONA = person, .Observacion = remark
        };
    });
}

void OrderWindowsTest::addLine(Long order, const char* line, Long article, Real quantity, Long unit)
{
    addRecord<DetPed>([&](DetPed& r) {
        // The factor is not set here. A line made this way lacks it until its form is accepted.
        r = DetPed { .PEDIDO = order, .LINCOD = line, .ARTCOD = article, .CANTID = quantity, .UNDCOD = unit };
    });
}

CabPed OrderWindowsTest::storedOrder(Long number)
{
    // Goes through the file looking for the number. If the order is not there a blank record is
    // returned, so a check on its person or date fails instead of stopping the program.
    for (const CabPed& order : all<CabPed>("KeyPedido"))
        if (order.PEDIDO == number)
            return order;
    return {};
}

// ---------------------------------------------------------------------------------------------------
// Prices

void OrderWindowsTest::procesarAddsTheMissingPricesAndCancelarNothing()
{
    addArticle(1, "ABA", "ARROZ AÑEJO");
    // The second article has unit 2 and not the default, so the unit in its price row can be seen
    // to come from the article.
    addArticle(2, "CAR", "POLLO", 2);
    auto* window = startBrowse<WINCOSTOS>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("INICIALIZAR PRECIOS DE COMPRA"));
    QVERIFY(window->press(WINCOSTOS::Cancel));
    QVERIFY(window->hasReturned());
    QVERIFY(all<Precios>("KeyControl").empty());

    // The first window has already returned, so a new one is started for the second half.
    window = startBrowse<WINCOSTOS>();
    QVERIFY(window->press(WINCOSTOS::Process));
    QVERIFY(window->hasReturned());
    QVERIFY(questions_->told.empty()); // closes without a word
    // The key lists ABA before CAR, so rows[0] is the rice and rows[1] the chicken. Line, unit and
    // name are each read back from one of them.
    const std::vector<Precios> rows = all<Precios>("KeyControl");
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[1].LINCOD.str(), std::string("CAR"));
    QCOMPARE(rows[1].UNDCOD, 2);
    QCOMPARE(rows[0].ARTNOM.str(), std::string("ARROZ AÑEJO"));

    // Without Access the window is not started at all and startBrowse returns null.
    rights_->masks["WinCostos"] = 0;
    QVERIFY(!startBrowse<WINCOSTOS>());
}

// ---------------------------------------------------------------------------------------------------
// Headers

void OrderWindowsTest::aNewOrderIsNumberedAndStampedWhenItsFormOpens()
{
    // The login is longer than the person shown and in small letters: the stamp is its first ten
    // letters in capitals, SUPERVISOR.
    rights_->login = "supervisor_general";
    // Taken before the form opens, as the lower bound for the stamped time.
    const StdTime before = clockNow();
    auto* first = open<UPDATECABPED>(Request::Insert);
    QCOMPARE(first->windowTitle(), QString("Agregando un Pedido"));
    QCOMPARE(first->control<QLineEdit>(UPDATECABPED::Number)->text().trimmed(), QString("000001"));
    QCOMPARE(first->control<QLineEdit>(UPDATECABPED::Person)->text().trimmed(), QString("SUPERVISOR"));
    QCOMPARE(all<CabPed>("KeyPedido").size(), std::size_t(1)); // stored at once, to be numbered
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);
    const CabPed stored = storedOrder(1);
    QCOMPARE(stored.PERSONA.str(), std::string("SUPERVISOR"));
    QCOMPARE(stored.FECHA, today());
    // The time entry keeps whole seconds.
    QVERIFY(stored.HORA + 100 > before && stored.HORA <= clockNow());

    // The highest number plus one, whatever the dates; the stamp may be overtyped before OK.
    addOrder(7, toStdDate(2020, 1, 1), "ANA");
    // The capital of ñ lies outside ASCII, so this login shows that the stamp converts accented
    // letters too.
    rights_->login = "ñusta";
    auto* next = open<UPDATECABPED>(Request::Insert);
    QCOMPARE(next->control<QLineEdit>(UPDATECABPED::Person)->text().trimmed(), QString("ÑUSTA"));
    // Typed over the stamp while the form is open. OK must store these values and not stamp the
    // order again.
    type(next, UPDATECABPED::Person, "COCINA");
    type(next, UPDATECABPED::Date, "24/12/2026");
    next->press(next->okButton());
    // The order is found under 8 because the highest number was 7, although order 7 has the older
    // date.
    QCOMPARE(storedOrder(8).PERSONA.str(), std::string("COCINA"));
    QCOMPARE(storedOrder(8).FECHA, toStdDate(2026, 12, 24));
}

void OrderWindowsTest::cancellingANewOrderLeavesNothingAndFreesItsNumber()
{
    // With order 3 stored, the form takes number 4.
    addOrder(3, toStdDate(2026, 12, 1), "ANA");
    auto* form = open<UPDATECABPED>(Request::Insert);
    // The second record is the one the form wrote to hold its number, and Cancel must remove it.
    QCOMPARE(all<CabPed>("KeyPedido").size(), std::size_t(2));
    // The form is cancelled with a change pending, so the record has to go even when something has
    // been entered.
    form->control<QPlainTextEdit>(UPDATECABPED::Remark)->setPlainText("NO VA");
    form->press(form->cancelButton());
    QCOMPARE(form->answer().response, Response::Cancelled);
    const std::vector<CabPed> left = all<CabPed>("KeyPedido");
    QCOMPARE(left.size(), std::size_t(1));
    QCOMPARE(left[0].PEDIDO, 3);

    auto* again = open<UPDATECABPED>(Request::Insert);
    // Number 4 is drawn again, since the cancelled order left no trace and 3 is once more the
    // highest.
    QCOMPARE(again->control<QLineEdit>(UPDATECABPED::Number)->text().trimmed(), QString("000004"));
    again->press(again->cancelButton());
    QCOMPARE(all<CabPed>("KeyPedido").size(), std::size_t(1));
}

void OrderWindowsTest::aChangeKeepsTheStampAndTheObservationAloneIsAChange()
{
    addOrder(5, toStdDate(2026, 11, 30), "ANA", "SIN AJI");
    // Another user opens the order. If a change stamped it again, the person would no longer be
    // ANA.
    rights_->login = "otro_usuario";
    auto* form = open<UPDATECABPED>(Request::Change, storedOrder(5));
    QCOMPARE(form->windowTitle(), QString("Cambiando un Pedido"));
    QCOMPARE(form->control<QLineEdit>(UPDATECABPED::Person)->text().trimmed(), QString("ANA"));
    // The observation is the single thing changed. If the form did not compare this field, it
    // would take the order as untouched and OK would write nothing.
    form->control<QPlainTextEdit>(UPDATECABPED::Remark)->setPlainText("SIN AJI, CON LIMÓN");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    const CabPed stored = storedOrder(5);
    QCOMPARE(stored.Observacion.str(), std::string("SIN AJI, CON LIMÓN"));
    QCOMPARE(stored.PERSONA.str(), std::string("ANA"));
    // The date and the 07:00:00 from addOrder must still be there, so neither was replaced by the
    // current day and time.
    QCOMPARE(stored.FECHA, toStdDate(2026, 11, 30));
    QCOMPARE(stored.HORA, toStdTime(7, 0, 0));
}

// The form holds the order while another station changes who typed it: OK shows the stored order
// instead of writing over it, and a second OK writes what is shown with the user's further edits.
void OrderWindowsTest::anotherStationsChangeWhileTheFormIsOpenIsShownNotOverwritten()
{
    addOrder(5, toStdDate(2026, 11, 30), "ANA");
    auto* form = open<UPDATECABPED>(Request::Change, storedOrder(5));
    {
        // A separate File object reads and rewrites the order after the form has taken its copy.
        // The key field is filled before get, because the record is looked up by it.
        File<CabPed> station;
        QVERIFY(station.open());
        station.rec.PEDIDO = 5;
        QVERIFY(station.get("KeyPedido"));
        station.rec.PERSONA = "BETO";
        QVERIFY(station.put());
    }
    // The user's own edit touches another field than the station's, and the conflict must be
    // noticed all the same.
    type(form, UPDATECABPED::Time, "08:15:00");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    // Nothing of the user's edit was written: the file keeps BETO and 07:00:00, and the form now
    // shows BETO.
    QCOMPARE(storedOrder(5).PERSONA.str(), std::string("BETO"));
    QCOMPARE(storedOrder(5).HORA, toStdTime(7, 0, 0));
    QCOMPARE(form->control<QLineEdit>(UPDATECABPED::Person)->text().trimmed(), QString("BETO"));

    // The time is typed again because the form went back to the stored order and dropped the first
    // edit.
    type(form, UPDATECABPED::Time, "08:15:00");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    // Both changes are now in the file: the person from the other station and the time from this
    // user.
    QCOMPARE(storedOrder(5).PERSONA.str(), std::string("BETO"));
    QCOMPARE(storedOrder(5).HORA, toStdTime(8, 15, 0));
}

void OrderWindowsTest::anOrderWithLinesCannotBeDeleted()
{
    addOrder(5, toStdDate(2026, 11, 30), "ANA");
    addLine(5, "ABA", 1, 2, 1);
    // The scripted replies are laid out before the form opens, because a deletion runs while open
    // is under way. The last one, No, ends the attempt after the refusal, and the form answers
    // Cancelled without a button being pressed.
    warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
    auto* form = open<UPDATECABPED>(Request::Delete, storedOrder(5));
    QCOMPARE(form->answer().response, Response::Cancelled);
    // The warning names DetPed, the file whose records hold the order back.
    QVERIFY(warned(13, "DetPed"));
    QCOMPARE(all<CabPed>("KeyPedido").size(), std::size_t(1));

    // Its line deleted first, the order goes.
    warnings_->answers = { WarningButton::Ok };
    auto* line = open<UPDATEDETPED>(Request::Delete, all<DetPed>("KeyPedido").front());
    QCOMPARE(line->answer().response, Response::Completed);
    // The replies are set again for each deletion, one Ok apiece, so that none left from an
    // earlier step is used here.
    warnings_->answers = { WarningButton::Ok };
    form = open<UPDATECABPED>(Request::Delete, storedOrder(5));
    QCOMPARE(form->answer().response, Response::Completed);
    QVERIFY(all<CabPed>("KeyPedido").empty());
}

// ---------------------------------------------------------------------------------------------------
// Lines

void OrderWindowsTest::theLineTakesTheFactorOfItsFinalArticleAndUnit_data()
{
    // An article is typed, then a unit, then finalArticle if it is not empty. The expected factor
    // and line are those of the pair that stands when OK is pressed.
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("finalArticle");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("line");
    // Article 10 with unit 2 has the factor 12 and belongs to line ABA.
    QTest::newRow("the article's unit in its equivalences") << "10"
                                                            << "2"
                                                            << "" << 12.0 << "ABA";
    // There is no factor for article 10 with unit 3. The line is accepted all the same and stored
    // with 0.
    QTest::newRow("a unit the article does not have") << "10"
                                                      << "3"
                                                      << "" << 0.0 << "ABA";
    // Typing unit 2 for article 10 finds 12, but the article then becomes 11. The stored factor
    // must be the 0.5 of article 11, and the line CAR.
    QTest::newRow("article changed after the unit, pair present") << "10"
                                                                  << "2"
                                                                  << "11" << 0.5 << "CAR";
    // The change goes the other way, from 11 to 10, and unit 3 has no factor for either: the
    // factor is 0 while the line still follows the final article.
    QTest::newRow("article changed after the unit, pair absent") << "11"
                                                                 << "3"
                                                                 << "10" << 0.0 << "ABA";
}

void OrderWindowsTest::theLineTakesTheFactorOfItsFinalArticleAndUnit()
{
    QFETCH(QString, article);
    QFETCH(QString, unit);
    QFETCH(QString, finalArticle);
    QFETCH(double, factor);
    QFETCH(QString, line);
    addArticle(10, "ABA", "ARROZ");
    addArticle(11, "CAR", "CARNE");
    addUnit(1, "KG");
    addUnit(2, "SACO");
    addUnit(3, "LATA");
    // These are the two stored pairs, both for unit 2. Unit 3 exists as a unit but has no factor
    // with any article.
    addFactor(10, 2, 12.0);
    addFactor(11, 2, 0.5);
    addOrder(5, toStdDate(2026, 12, 1), "ANA");
    // The request carries the order number, which ties the new line to order 5 without it being
    // typed.
    auto* form = open<UPDATEDETPED>(Request::Insert, DetPed { .PEDIDO = 5 });
    QCOMPARE(form->windowTitle(), QString("Agregando un Articulo"));
    type(form, UPDATEDETPED::Article, article);
    type(form, UPDATEDETPED::Quantity, "2.125");
    type(form, UPDATEDETPED::Unit, unit);
    // The article is retyped after the unit, so a factor looked up only when the unit was entered
    // would be out of date at OK.
    if (!finalArticle.isEmpty())
        type(form, UPDATEDETPED::Article, finalArticle);
    form->press(form->okButton());
    QVERIFY(!form->hasReturned()); // ready for the next line
    form->press(form->cancelButton());
    // Cancel leaves a form that has already stored a line, so the answer is Completed and that
    // line stays.
    QCOMPARE(form->answer().response, Response::Completed);
    const std::vector<DetPed> stored = all<DetPed>("KeyPedido");
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].EQUIVALENCIA, factor);
    QCOMPARE(QString::fromStdString(stored[0].LINCOD.str()), line);
    QCOMPARE(stored[0].CANTID, 2.125);
    // The order has a date, but it is not copied to the line, whose own date stays 0.
    QCOMPARE(stored[0].FECHA, 0);
}

// Another station moves the article to another line and changes the factor while the line form is
// open: OK on the untouched line carries both.
void OrderWindowsTest::anUnchangedLineTakesItsArticlesLineAndFactorAgain()
{
    addArticle(10, "ABA", "ARROZ");
    addUnit(2, "SACO");
    addFactor(10, 2, 12.0);
    addOrder(5, toStdDate(2026, 12, 1), "ANA");
    // The stored line says ABA and has no factor yet, so both checked values must be written by
    // OK.
    addLine(5, "ABA", 10, 3, 2);
    const DetPed before = all<DetPed>("KeyPedido").front();
    auto* form = open<UPDATEDETPED>(Request::Change, before);
    QCOMPARE(form->windowTitle(), QString("Cambiando un Articulo"));
    {
        File<Articulo> articles;
        QVERIFY(articles.open());
        // Each lookup needs all the fields of its key filled first: the article code alone for the
        // article, article and unit together for the factor.
        articles.rec.ARTCOD = 10;
        QVERIFY(articles.get("Articu06"));
        articles.rec.LINCOD = "GRA";
        QVERIFY(articles.put());
        File<Equivale> factors;
        QVERIFY(factors.open());
        factors.rec.ARTCOD = 10;
        factors.rec.UNDCOD = 2;
        QVERIFY(factors.get("KeyControl"));
        factors.rec.EQUIVALENCIA = 25.0;
        QVERIFY(factors.put());
    }
    // Nothing was typed, yet OK must still look up article and factor again and store GRA and 25,
    // not the ABA and 12 that were valid when the form opened.
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    const DetPed after = all<DetPed>("KeyPedido").front();
    QCOMPARE(after.LINCOD.str(), std::string("GRA"));
    QCOMPARE(after.EQUIVALENCIA, 25.0);
    // The quantity is the user's own figure and is not affected by the new lookup.
    QCOMPARE(after.CANTID, 3.0);
}

void OrderWindowsTest::theLinesOfTheHighlightedOrderRunByLineAndArticle()
{
    addArticle(3, "CAR", "POLLO");
    addArticle(7, "ABA", "AZUCAR");
    addArticle(9, "ABA", "ARROZ");
    addUnit(1, "KG");
    addOrder(1, toStdDate(2026, 12, 1), "ANA");
    addOrder(2, toStdDate(2026, 12, 14), "BETO", "URGENTE");
    // The lines are stored out of order on purpose, so the list can only be right if it sorts
    // them.
    addLine(1, "ABA", 7, 1, 1);
    addLine(2, "CAR", 3, 4, 1);
    addLine(2, "ABA", 9, 2, 1);
    addLine(2, "ABA", 7, 0.5, 1);
    addLine(2, "ABA", 7, 1.5, 1); // one article on two lines: both kept
    auto* browse = startBrowse<BROWSECABPED>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("CONSULTA DE PEDIDOS"));
    QCOMPARE(column(*browse, 0), (QStringList { "000002", "000001" })); // newest first
    QCOMPARE(row(*browse, 0).last(), QString("URGENTE"));
    QTableView* lines = browse->browseList(1).table();
    // Line comes before article code: ABA 7 twice, ABA 9, then CAR 3, although 3 is the lowest
    // code. Within ABA it is the code that counts and not the name, so AZUCAR, 7, stands before
    // ARROZ, 9.
    QCOMPARE(column(lines, 1), (QStringList { "AZUCAR", "AZUCAR", "ARROZ", "POLLO" }));
    // The quantities tell the two lines of article 7 apart and show them in the order they were
    // stored.
    QCOMPARE(column(lines, 2), (QStringList { "0.50000", "1.50000", "2.00000", "4.00000" }));

    // A line code's first letter steps to the lines of that line.
    lines->setFocus();
    // C finds line CAR, whose one line is the fourth row, index 3. The match is on the line code,
    // as no article name here begins with C.
    QTest::keyClick(lines, Qt::Key_C);
    QCOMPARE(lines->currentIndex().row(), 3);

    // Moving down the orders list goes from order 2 to order 1, and the lines list must follow at
    // once with the single line of that order.
    QTest::keyClick(browse->browseList(0).table(), Qt::Key_Down);
    QCOMPARE(column(lines, 1), (QStringList { "AZUCAR" }));
    browse->press(BROWSECABPED::Close);
}

void OrderWindowsTest::eachRightOfTheOrdersListGovernsItsOwnButton_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<int>>("enabled");
    // Print and Close have no right of their own and are expected to be enabled in every row.
    const QList<int> always { BROWSECABPED::Print, BROWSECABPED::Close };
    QTest::newRow("Access alone") << 1 << always;
    // Each further row adds one bit to Access, from 1 | 2 = 3 up to 1 | 64 = 65, so a button wired
    // to the wrong bit fails in its row.
    QTest::newRow("Agregar Cab") << (1 | 2) << (always + QList<int> { BROWSECABPED::AddOrder });
    QTest::newRow("Cambiar Cab") << (1 | 4) << (always + QList<int> { BROWSECABPED::ChangeOrder });
    QTest::newRow("Eliminar Cab") << (1 | 8) << (always + QList<int> { BROWSECABPED::DeleteOrder });
    QTest::newRow("Agregar Det") << (1 | 16) << (always + QList<int> { BROWSECABPED::AddLine });
    QTest::newRow("Cambiar Det") << (1 | 32) << (always + QList<int> { BROWSECABPED::ChangeLine });
    QTest::newRow("Eliminar Det") << (1 | 64) << (always + QList<int> { BROWSECABPED::DeleteLine });
}

void OrderWindowsTest::eachRightOfTheOrdersListGovernsItsOwnButton()
{
    QFETCH(int, mask);
    QFETCH(QList<int>, enabled);
    // One order with one line gives the change and delete buttons a record to work on, so that
    // their state depends on the mask alone.
    addArticle(7, "ABA", "AZUCAR");
    addOrder(1, toStdDate(2026, 12, 1), "ANA");
    addLine(1, "ABA", 7, 1, 1);
    rights_->masks["BrowseCabPed"] = static_cast<std::uint32_t>(mask);
    auto* browse = startBrowse<BROWSECABPED>();
    QVERIFY(browse);
    // The buttons missing from the row's list must be disabled, so a right that opens more than
    // its own button is caught as well.
    for (int button :
        { BROWSECABPED::AddOrder, BROWSECABPED::ChangeOrder, BROWSECABPED::DeleteOrder, BROWSECABPED::Print,
            BROWSECABPED::Close, BROWSECABPED::AddLine, BROWSECABPED::ChangeLine, BROWSECABPED::DeleteLine })
        QCOMPARE(browse->control<QPushButton>(button)->isEnabled(), enabled.contains(button));
    browse->press(BROWSECABPED::Close);

    // Without bit 0 the list itself does not open, which is why every data row includes it.
    rights_->masks["BrowseCabPed"] = 0;
    QVERIFY(!startBrowse<BROWSECABPED>());
}

void OrderWindowsTest::imprimirHandsTheHighlightedOrderAndNothingWhenNoneIsListed()
{
    recordCalls();
    Long handed = -1;
    // Answers in place of the called report and keeps the number of the order handed over. For a
    // request without an order recordAs gives null and handed stays at -1.
    answer_ = [&](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
        if (const CabPed* order = request.recordAs<CabPed>())
            handed = order->PEDIDO;
        return CallAnswer {};
    };
    auto* browse = startBrowse<BROWSECABPED>();
    QVERIFY(browse);
    // The right to add lines is granted, so the button is disabled for want of an order to hold
    // the line.
    QVERIFY(!browse->control<QPushButton>(BROWSECABPED::AddLine)->isEnabled());
    browse->press(BROWSECABPED::Print);
    // Print stays enabled on an empty list, but pressing it must make no call.
    QVERIFY(calls_.empty());
    browse->press(BROWSECABPED::Close);

    // The orders are stored before a second list is started, so that it has them from the
    // beginning.
    addOrder(1, toStdDate(2026, 12, 1), "ANA");
    addOrder(2, toStdDate(2026, 12, 14), "BETO");
    browse = startBrowse<BROWSECABPED>();
    // The newest order, 2, is on top, so one step down highlights order 1. A report that took the
    // first row instead of the highlighted one would be handed 2.
    QTest::keyClick(browse->browseList(0).table(), Qt::Key_Down);
    browse->press(BROWSECABPED::Print);
    QCOMPARE(calls_, (std::vector<std::string> { "PRINT_PEDIDO" }));
    QCOMPARE(handed, 1);
}

} // namespace vlm::test

// Gives this class its own test program. The moc output follows it because the Q_OBJECT class is
// declared in this .cpp.
VELMOR_QT_TEST_MAIN(tst_order_windows, vlm::test::OrderWindowsTest)
#include "order_windows_test.moc"
