// The concessionaire and menu windows driven as a user and a calling window drive them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
// clang-format on

#include "concession/menus/menu_copy.h"
#include "concession/menus/reports/menu_report.h"
#include "concession/menus/windows/browse_concesio.h"
#include "concession/menus/windows/browse_menu.h"
#include "concession/menus/windows/copiar_menu.h"
#include "concession/menus/windows/select_menu.h"
#include "concession/menus/windows/update_concesio.h"
#include "concession/menus/windows/update_menu.h"
#include "concession/menus/windows/update_plato.h"
#include "concession/menus/windows/winmenus.h"
#include "concession/procedures.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"
#include "dictionary/std_date.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <string>
#include <vector>

namespace vlm::test {

using namespace concession;

// Drives the concessionaire, menu, dish, copy and report windows through their own controls, then
// checks what they show against what the files hold. Records are laid down directly by the add
// helpers, so a window under test meets data it did not write itself. Windows started with open or
// startBrowse are pressed from the test body, while a window called modally is handled inside the
// callback given to driveModalCalls, or replaced by answer_ after recordCalls. The bench, the
// rights and the notice recorder are set up again by init, so a test may change a mask or a
// handler without undoing it.
class MenuWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test, and init and cleanup around each test
    // function. For a data-driven test they also run around each data row, so rows do not share
    // records or windows.
    void initTestCase();
    void init();
    void cleanup();

    void aNewConcessionaireTakesTheNextCodeAndACancelledOneLeavesNothing();
    void aNameRepeatedInOtherLetterCaseIsRefused();
    void blankNamesShowOnlyByCode();
    void thePickListOpensAtTheTopAndChoosesNothingFromAnEmptyList();
    void theHistoryKeyFillsTheNameOnly();

    void newMenusTakeTheNextCode();
    // Qt Test does not run a slot ending in _data as a test: it calls it to fill the table of rows
    // for the slot of the same name without the suffix. The two names must therefore change
    // together.
    void theWeekdayIsTheDatesAtEveryOk_data();
    void theWeekdayIsTheDatesAtEveryOk();
    void concessionaireZeroAtOkOpensThePickListAndCancellingItWritesNothing();
    void cancellingANewMenuRemovesTheDishesItsTabAdded();
    void theDishesTabNamesEachDishsComponentAndPreparation();
    void theMenuHistoryKeyNeverReachesTheCode();
    void theMenuPickListReadsWeekDateAndCodeAsNumbers();
    void eachRightOfTheMenusListGovernsItsOwnButton_data();
    void eachRightOfTheMenusListGovernsItsOwnButton();
    void aDishNeedsAHighlightedMenuAndACopyItsTarget();
    void calcularTotalsTheHighlightedMenu();
    void copiarReplacesTheHighlightedMenusDishes();
    void theReportIsHandedTheCodeTypedNotTheNameLastPicked();

private:
    static void addConcessionaire(Long code, const char* name);
    // The default date of 0 stands for a menu without a date.
    static void addMenu(Long code, const char* name, Long concessionaire, StdDate date = 0);
    static void addDish(Long menu, Long preparation, Long rations);
    static void addRecipe(Long preparation, const char* name, Real quantity);
    static QStringList codes(const BROWSECONCESIO& browse, int tab);
    std::vector<std::string> told() const;

    // Built again by init for each test, so the notices that told reads belong to the current test
    // alone.
    std::unique_ptr<QuestionRecorder> questions_;
};

void MenuWindowsTest::initTestCase()
{
    // Windows are called by name, as in callProcedure("SELECTMENU", ...), so the names must be in
    // the shared registry before the first test runs.
    registerProcedures(ProcedureRegistry::instance());
}

void MenuWindowsTest::init()
{
    openBench();
    questions_ = std::make_unique<QuestionRecorder>();
    // 0xF sets bits 0 to 3, the whole set of rights used for the concessionaire list.
    rights_->masks["BrowseConcesio"] = 0xF;
    // 0x3FF is bit 0, Access, plus the nine rights at bits 1 to 9 that the button test goes
    // through one by one: 1 + 2 + 4 and so on up to 512 makes 1023.
    rights_->masks["BrowseMenu"] = 0x3FF;
    // Every report variant names its own rights entry, and bit 0 alone is granted on each.
    for (const MenuReportVariant& variant : MenuReports)
        rights_->masks[variant.rights] = 1;
}

void MenuWindowsTest::cleanup()
{
    closeBench();
    questions_.reset();
}

void MenuWindowsTest::addConcessionaire(Long code, const char* name)
{
    // Assigning a whole record, rather than single fields, returns the fields not named here to
    // their defaults.
    addRecord<Concesio>([&](Concesio& r) { r = Concesio { .CCSCOD = code, .NOMBRE = name }; });
}

void MenuWindowsTest::addMenu(Long code, const char* name, Long concessionaire, StdDate date)
{
    addRecord<Menu>([&](Menu& r) {
        // The week is fixed at 10 and the weekday is left blank whatever the date, so a menu made
        // here does not follow the rule that the weekday matches the date. A test of that rule has
        // to save through the form.
        r = Menu { .MENCOD = code, .NOMBRE = name, .SEMANA = 10, .FECHA = date, .DIA = "", .CCSCOD = concessionaire };
    });
}

void MenuWindowsTest::addDish(Long menu, Long preparation, Long rations)
{
    // The component is fixed at 1, the same one addRecipe gives its preparations, so a dish added
    // here and a recipe with the same preparation code belong together.
    addRecord<Plato>(
        [&](Plato& r) { r = Plato { .MENCOD = menu, .COMCOD = 1, .PRECOD = preparation, .RACIONES = rations }; });
}

// A preparation of component 1 with one line of article 100.
void MenuWindowsTest::addRecipe(Long preparation, const char* name, Real quantity)
{
    // The preparation and its line are tied by PRECOD. TOTAL is not set, so it stays at its
    // default until Calcular fills it, and no record is made for article 100 or unit 1.
    addRecord<Preparac>([&](Preparac& r) { r = Preparac { .PRECOD = preparation, .NOMBRE = name, .COMCOD = 1 }; });
    addRecord<Ingredie>(
        [&](Ingredie& r) { r = Ingredie { .PRECOD = preparation, .ARTCOD = 100, .CANTIDAD = quantity, .UNDCOD = 1 }; });
}

std::vector<std::string> MenuWindowsTest::told() const
{
    // Copies only the texts, in the order the notices were recorded, so a test can compare the
    // full list and thereby also prove that no further notice was given.
    std::vector<std::string> out;
    for (const ProcessNotice& notice : questions_->told)
        out.push_back(notice.text);
    return out;
}

QStringList MenuWindowsTest::codes(const BROWSECONCESIO& browse, int tab)
{
    // The tab must change before the column is read, because it decides which records are listed:
    // tab 0 leaves out blank names, tab 1 shows them too.
    browse.control<QTabWidget>(BROWSECONCESIO::Sheet)->setCurrentIndex(tab);
    return column(browse, 0);
}

void MenuWindowsTest::aNewConcessionaireTakesTheNextCodeAndACancelledOneLeavesNothing()
{
    // Each step adds its records to the same file. The first step must leave the file empty again,
    // or the second would not start from exactly codes 1, 2 and 7.
    struct Step {
        const char* why;
        std::vector<Long> present;
        QString drawn;
    };
    // In the second step the highest code is 7, so 008 is drawn although 3 to 6 are free: gaps are
    // not filled.
    const Step steps[] = {
        { "an empty file starts at 1", {}, "001" },
        { "the highest plus one", { 1, 2, 7 }, "008" },
    };
    for (const Step& step : steps) {
        for (Long code : step.present)
            addConcessionaire(code, "");
        // Counted before the form opens, giving 0 in the first step and 3 in the second, so a
        // record left behind by a cancelled form shows up as one too many.
        const std::size_t before = all<Concesio>("KeyCCSCod").size();
        for (int twice = 0; twice < 2; ++twice) { // a cancelled code is drawn again
            auto* form = open<UPDATECONCESIO>(Request::Insert);
            QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando un Concesionario"));
            // QVERIFY2 is used instead of a plain comparison so that a failure prints which step
            // it came from.
            QVERIFY2(form->control<QLineEdit>(UPDATECONCESIO::Code)->text().trimmed() == step.drawn, step.why);
            form->press(form->cancelButton());
            QCOMPARE(all<Concesio>("KeyCCSCod").size(), before);
        }
    }
}

void MenuWindowsTest::aNameRepeatedInOtherLetterCaseIsRefused()
{
    // The Ñ lies outside ASCII, so the repeated name is found only if the comparison folds
    // accented letters as well as A to Z.
    addConcessionaire(1, "MINERA CHUNGAR ÑAÑA");
    auto* form = open<UPDATECONCESIO>(Request::Insert);
    type(form, UPDATECONCESIO::Name, "minera chungar ñaña");
    form->press(form->okButton());
    QVERIFY(warned(24, "Nombre"));
    // The refused OK leaves the form open with its drawn code, so the name can be corrected in
    // place.
    QVERIFY(!form->hasReturned());
    type(form, UPDATECONCESIO::Name, "MINERA ATACOCHA");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    // The record laid down first plus the corrected one make 2, so the refused OK stored no extra
    // record.
    QCOMPARE(all<Concesio>("KeyCCSCod").size(), std::size_t(2));
}

void MenuWindowsTest::blankNamesShowOnlyByCode()
{
    // Two blank names stand side by side here, unlike two equal names that are filled in.
    addConcessionaire(1, "");
    addConcessionaire(2, "");
    addConcessionaire(3, "VOLCAN");
    auto* browse = startBrowse<BROWSECONCESIO>();
    QVERIFY(browse);
    QCOMPARE(codes(*browse, 0), (QStringList { "003" }));
    QCOMPARE(codes(*browse, 1), (QStringList { "001", "002", "003" }));
}

// The nine windows that pick a concessionaire start at the top of the list; an empty list offers no
// choice at all, rather than answering completed with no concessionaire.
void MenuWindowsTest::thePickListOpensAtTheTopAndChoosesNothingFromAnEmptyList()
{
    // Both flags start at true, the value the checks reject, so the test also fails if the handler
    // never runs.
    bool selectEnabled = true;
    bool pressed = true;
    // The handler is set before the call because callProcedure returns only when the window has
    // closed, so all presses must happen inside it. This handler does not close the window itself,
    // and the answer still has to be Cancelled.
    driveModalCalls([&](Procedure& procedure) {
        selectEnabled = procedure.control<QPushButton>(BROWSECONCESIO::Select)->isEnabled();
        pressed = procedure.press(BROWSECONCESIO::Select);
    });
    CallAnswer answer = callProcedure("BROWSECONCESIO", { Request::Select, Concesio {} }, frame_.get());
    QVERIFY(!selectEnabled);
    QVERIFY(!pressed);
    QCOMPARE(answer.response, Response::Cancelled);

    addConcessionaire(1, "ANTAMINA");
    addConcessionaire(2, "BUENAVENTURA");
    QStringList highlighted;
    driveModalCalls([&](Procedure& procedure) {
        auto& pick = static_cast<BROWSECONCESIO&>(procedure);
        // The row is read before Select is pressed, because the press ends the window and its
        // table can no longer be relied on.
        highlighted = row(pick, pick.browseList(0).table()->currentIndex().row());
        QVERIFY(pick.press(BROWSECONCESIO::Select));
    });
    // The request carries code 2, but the highlight must be on 001 and the answer must bring back
    // code 1: the record passed in does not position the list.
    answer = callProcedure("BROWSECONCESIO", { Request::Select, Concesio { .CCSCOD = 2 } }, frame_.get());
    QCOMPARE(highlighted, (QStringList { "001", "ANTAMINA" }));
    QVERIFY(answer.completed());
    QCOMPARE(answer.recordAs<Concesio>()->CCSCOD, 1);
}

// The code is drawn, never typed: Ctrl+' brings back the last name saved and leaves the code alone.
void MenuWindowsTest::theHistoryKeyFillsTheNameOnly()
{
    // Saving this form stores code 1 and gives the history a name to bring back. The second form
    // therefore draws 002.
    auto* first = open<UPDATECONCESIO>(Request::Insert);
    type(first, UPDATECONCESIO::Name, "SHOUGANG");
    first->press(first->okButton());
    auto* second = open<UPDATECONCESIO>(Request::Insert);
    // The key is pressed in both entries, each with the focus on it. If the history reached the
    // code, the entry would read 001 instead of the drawn 002.
    for (int entry : { UPDATECONCESIO::Code, UPDATECONCESIO::Name }) {
        second->control(entry)->setFocus();
        QTest::keyClick(second->control(entry), Qt::Key_Apostrophe, Qt::ControlModifier);
    }
    QCOMPARE(second->control<QLineEdit>(UPDATECONCESIO::Code)->text().trimmed(), QString("002"));
    QCOMPARE(second->control<QLineEdit>(UPDATECONCESIO::Name)->text().trimmed(), QString("SHOUGANG"));
    second->press(second->cancelButton());
}

// ---------------------------------------------------------------------------------------------------
// Menus

void MenuWindowsTest::newMenusTakeTheNextCode()
{
    struct Step {
        const char* why;
        std::vector<Long> present;
        QString drawn;
    };
    // With 2 and 7 present the next code is 7 + 1 = 8, shown with four digits as 0008, while 1 and
    // 3 to 6 remain unused.
    const Step steps[] = {
        { "an empty file starts at 1", {}, "0001" },
        { "the highest plus one, lower codes free", { 2, 7 }, "0008" },
    };
    for (const Step& step : steps) {
        for (Long code : step.present)
            addMenu(code, "ALMUERZO", 0);
        auto* form = open<UPDATEMENU>(Request::Insert);
        QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando un Menu"));
        QVERIFY2(form->control<QLineEdit>(UPDATEMENU::Code)->text().trimmed() == step.drawn, step.why);
        form->press(form->cancelButton());
        // The numbered record must go when the form is cancelled. The count is compared with this
        // step's own records, which works because the first step leaves nothing behind.
        QCOMPARE(all<Menu>("KeyMenCod").size(), step.present.size());
    }
}

void MenuWindowsTest::theWeekdayIsTheDatesAtEveryOk_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // A menu without a date still gets a weekday at OK: the blank date is day 0, which gives
    // DOMINGO and not an empty text.
    QTest::newRow("no date is day 0, a Sunday") << ""
                                                << ""
                                                << "DOMINGO";
    // The date is read as day, month, year. 2 March 2026 is a Monday, whereas 3 February would be
    // a Tuesday, so LUNES also shows that the two parts were not swapped. The typed VIERNES is
    // overwritten.
    QTest::newRow("a typed weekday gives way to the date's") << "02/03/2026"
                                                             << "VIERNES"
                                                             << "LUNES";
    // SABADO is stored without its accent.
    QTest::newRow("Saturday") << "07/03/2026"
                              << ""
                              << "SABADO";
}

void MenuWindowsTest::theWeekdayIsTheDatesAtEveryOk()
{
    QFETCH(QString, date);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The menu needs a concessionaire that exists, otherwise OK would open the pick list instead
    // of completing the form.
    addConcessionaire(3, "MINERA CHUNGAR");
    auto* form = open<UPDATEMENU>(Request::Insert);
    type(form, UPDATEMENU::Name, "ALMUERZO");
    type(form, UPDATEMENU::Date, date);
    type(form, UPDATEMENU::Weekday, typed);
    // Until OK the weekday shows as typed.
    QCOMPARE(form->control<QLineEdit>(UPDATEMENU::Weekday)->text().trimmed(), typed);
    type(form, UPDATEMENU::Concessionaire, "3");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    // The weekday is read from the stored record and not from the entry, since the rule concerns
    // what OK writes.
    QCOMPARE(QString::fromStdString(all<Menu>("KeyMenCod").at(0).DIA.str()), stored);
}

void MenuWindowsTest::concessionaireZeroAtOkOpensThePickListAndCancellingItWritesNothing()
{
    addConcessionaire(3, "MINERA CHUNGAR");
    // From here on, calls made by the form are noted in calls_ instead of being carried out. While
    // answer_ is not set, the call comes back without a concessionaire, which stands for the user
    // cancelling the list.
    recordCalls();
    auto* form = open<UPDATEMENU>(Request::Insert);
    type(form, UPDATEMENU::Name, "ALMUERZO DE CAMPAMENTO");
    // Drops whatever was noted while the form opened and the name was typed, so the next
    // comparison covers the calls made by OK alone.
    calls_.clear();
    form->press(form->okButton());
    QCOMPARE(calls_, std::vector<std::string> { "BROWSECONCESIO" });
    QVERIFY(!form->hasReturned());
    // The focus must return to the entry that stopped the OK, ready for a code to be typed.
    QCOMPARE(QApplication::focusWidget(), form->control(UPDATEMENU::Concessionaire));
    const std::vector<Menu> stored = all<Menu>("KeyMenCod");
    QCOMPARE(stored.size(), std::size_t(1)); // only the numbered record, still without its name
    QCOMPARE(stored[0].NOMBRE.str(), std::string());

    // The same OK is now answered with a chosen concessionaire. Nothing is typed in between, so
    // code 3 can reach the stored menu only through the record handed back by the list.
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        return CallAnswer { Response::Completed, Concesio { .CCSCOD = 3, .NOMBRE = "MINERA CHUNGAR" } };
    };
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<Menu>("KeyMenCod")[0].CCSCOD, 3);
}

void MenuWindowsTest::cancellingANewMenuRemovesTheDishesItsTabAdded()
{
    addConcessionaire(3, "MINERA CHUNGAR");
    addRecord<Componen>([](Componen& r) { r = Componen { .COMCOD = 1, .NOMBRE = "SEGUNDOS" }; });
    addRecipe(10, "ARROZ CON PATO", 0.25);
    addRecipe(11, "TACU TACU", 0.1);
    // A second menu with its own dish is the control: cancelling the new menu must remove the
    // dishes of menu 2 and leave this one alone.
    addMenu(1, "MENU DE OTRO DIA", 3);
    addDish(1, 10, 30);
    // Counts the dish forms handled, so the first AddDish serves preparation 10 and the second
    // preparation 11.
    int added = 0;
    driveModalCalls([&](Procedure& procedure) {
        // The cast picks out the dish form. Any other window that reaches the handler is left
        // untouched and does not advance the count.
        if (auto* dish = dynamic_cast<UPDATEPLATO*>(&procedure)) {
            type(dish, UPDATEPLATO::Component, "1");
            type(dish, UPDATEPLATO::Preparation, added == 0 ? "10" : "11");
            type(dish, UPDATEPLATO::Rations, "40");
            // OK stores the dish and leaves the form open for another one, so Cancel is needed to
            // close it. That Cancel does not take back the dish already stored.
            dish->press(dish->okButton());
            dish->press(dish->cancelButton());
            ++added;
        }
    });
    auto* form = open<UPDATEMENU>(Request::Insert);
    QVERIFY(form->press(UPDATEMENU::AddDish));
    QVERIFY(form->press(UPDATEMENU::AddDish));
    // One dish of menu 1 plus the two just added make 3, already written while the new menu is
    // still unsaved.
    QCOMPARE(all<Plato>("KeyMenCod").size(), std::size_t(3));
    // Preparation 11 is the one to look for, because preparation 10 is also served by menu 1 and
    // would not tell the two menus apart.
    for (const Plato& dish : all<Plato>("KeyMenCod"))
        if (dish.PRECOD == 11)
            QCOMPARE(dish.MENCOD, 2); // under the code drawn when the form opened

    // Cancel must undo two files: the menu record written when the form opened, and the dishes
    // stored under its code. A dish left behind would otherwise turn up under the next menu to
    // draw code 2.
    form->press(form->cancelButton());
    QCOMPARE(form->answer().response, Response::Cancelled);
    QCOMPARE(all<Menu>("KeyMenCod").size(), std::size_t(1));
    const std::vector<Plato> left = all<Plato>("KeyMenCod");
    QCOMPARE(left.size(), std::size_t(1));
    QCOMPARE(left[0].MENCOD, 1);
}

// The dishes a menu serves are known by their names: a list of rations alone says nothing.
void MenuWindowsTest::theDishesTabNamesEachDishsComponentAndPreparation()
{
    addConcessionaire(3, "MINERA CHUNGAR");
    // The names are 40 and 60 characters long and end close to an accented letter or contain
    // several, so a cut text or a badly converted letter makes the comparison fail.
    addRecord<Componen>(
        [](Componen& r) { r = Componen { .COMCOD = 1, .NOMBRE = "SEGUNDO CRIOLLO CON GUARNICIÓN DE AÑO NU" }; });
    addRecipe(10, "AJÍ DE GALLINA CON PAPAS AMARILLAS, ARROZ GRANEADO Y HUEVO Ñ", 0.125);
    addMenu(1, "MENÚ DEL DÍA", 3);
    addDish(1, 10, 40);
    // Neither component 0 nor preparation 77 has a record. The dish must still be listed, with two
    // blank names and its 5 rations, and must not repeat the names of the row before it.
    addRecord<Plato>([](Plato& r) { r = Plato { .MENCOD = 1, .COMCOD = 0, .PRECOD = 77, .RACIONES = 5 }; });
    // The form is opened on the record as stored, since a change starts from what the file holds.
    Menu menu = all<Menu>("KeyMenCod").front();
    auto* form = open<UPDATEMENU>(Request::Change, menu);
    const auto* dishes = form->control<QTableView>(UPDATEMENU::Dishes);
    QCOMPARE(column(dishes, 0), QStringList({ "SEGUNDO CRIOLLO CON GUARNICIÓN DE AÑO NU", "" }));
    QCOMPARE(column(dishes, 1), QStringList({ "AJÍ DE GALLINA CON PAPAS AMARILLAS, ARROZ GRANEADO Y HUEVO Ñ", "" }));
    QCOMPARE(column(dishes, 2), QStringList({ "40", "5" }));
}

// Ctrl+' fills what the user can type from the last menu saved; the drawn code stays (D53).
void MenuWindowsTest::theMenuHistoryKeyNeverReachesTheCode()
{
    addConcessionaire(3, "MINERA CHUNGAR");
    auto* first = open<UPDATEMENU>(Request::Insert);
    type(first, UPDATEMENU::Name, "CENA DE GALA");
    type(first, UPDATEMENU::Concessionaire, "3");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);
    auto* second = open<UPDATEMENU>(Request::Insert);
    // The code comes first in the loop, and the menu just saved has code 1. An entry reading 0001
    // instead of 0002 would mean that the history had overwritten the drawn code.
    for (int entry : { UPDATEMENU::Code, UPDATEMENU::Name, UPDATEMENU::Concessionaire }) {
        second->control(entry)->setFocus();
        QTest::keyClick(second->control(entry), Qt::Key_Apostrophe, Qt::ControlModifier);
    }
    QCOMPARE(second->control<QLineEdit>(UPDATEMENU::Code)->text().trimmed(), QString("0002"));
    QCOMPARE(second->control<QLineEdit>(UPDATEMENU::Name)->text().trimmed(), QString("CENA DE GALA"));
    // The 3 typed in the first form comes back as 003, because the entry pads the code to three
    // digits.
    QCOMPARE(second->control<QLineEdit>(UPDATEMENU::Concessionaire)->text().trimmed(), QString("003"));
    second->press(second->cancelButton());
}

void MenuWindowsTest::theMenuPickListReadsWeekDateAndCodeAsNumbers()
{
    // The three menus are built so that code 12 is the middle one by week, by date and by code.
    // Stopping at the first or last row therefore gives a wrong answer in every case.
    const StdDate march2 = toStdDate(2026, 3, 2);
    addRecord<Menu>([&](Menu& r) { r = Menu { .MENCOD = 3, .NOMBRE = "A", .SEMANA = 9, .FECHA = march2 - 1 }; });
    addRecord<Menu>([&](Menu& r) { r = Menu { .MENCOD = 12, .NOMBRE = "B", .SEMANA = 12, .FECHA = march2 }; });
    addRecord<Menu>([&](Menu& r) { r = Menu { .MENCOD = 20, .NOMBRE = "C", .SEMANA = 13, .FECHA = march2 + 1 }; });
    struct Case {
        int tab;
        QString typed;
        QString highlighted; // its code
    };
    // Typing 4 has no exact match among codes 3, 12 and 20. Read as numbers, 12 is the next one;
    // compared as text, 12 would sort before 4.
    const Case cases[] = {
        { 1, "12", "0012" }, // week 12, not the weeks that start with 1
        { 2, QString::number(march2), "0012" }, // a day number
        { 4, "4", "0012" }, // code 12 is the first at or after 4
    };
    for (const Case& c : cases) {
        QStringList highlighted;
        // The handler picks the tab first, as that decides which column the typed digits search,
        // and sends the keys to the table itself. The highlight is kept before Select ends the
        // window.
        driveModalCalls([&](Procedure& procedure) {
            auto& pick = static_cast<SELECTMENU&>(procedure);
            pick.control<QTabWidget>(SELECTMENU::Sheet)->setCurrentIndex(c.tab);
            QTest::keyClicks(pick.browseList(0).table(), c.typed);
            highlighted = row(pick, pick.browseList(0).table()->currentIndex().row());
            QVERIFY(pick.press(SELECTMENU::Select));
        });
        const CallAnswer answer = callProcedure("SELECTMENU", { Request::Select, Menu {} }, frame_.get());
        QVERIFY(answer.completed());
        // value(0) yields an empty string if no row was highlighted, so the test fails with a
        // comparison instead of reading past the end of the list.
        QCOMPARE(highlighted.value(0), c.highlighted);
        // The answer is checked as well as the highlight, padded to four digits to match the list:
        // the record handed back must be the row that was shown.
        QCOMPARE(QString::number(answer.recordAs<Menu>()->MENCOD).rightJustified(4, '0'), c.highlighted);
    }
}

void MenuWindowsTest::eachRightOfTheMenusListGovernsItsOwnButton_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<int>>("enabled");
    // Calculate and Copy have no right of their own, so they are expected to be enabled in every
    // row.
    const QList<int> always { BROWSEMENU::Calculate, BROWSEMENU::Copy };
    const std::pair<const char*, int> bits[] = { { "Agregar Menu", BROWSEMENU::AddMenu },
        { "Cambiar Menu", BROWSEMENU::ChangeMenu }, { "Eliminar Menu", BROWSEMENU::DeleteMenu },
        { "Agregar Preparacion", BROWSEMENU::AddDish }, { "Cambiar Preparacion", BROWSEMENU::ChangeDish },
        { "Eliminar Preparacion", BROWSEMENU::DeleteDish }, { "Agregar Ingrediente", BROWSEMENU::AddLine },
        { "Cambiar Ingrediente", BROWSEMENU::ChangeLine }, { "Eliminar Ingrediente", BROWSEMENU::DeleteLine } };
    QTest::newRow("Access alone") << 1 << always;
    // Access is always included, because without it the list does not open. The right at index bit
    // sits one place higher: index 0 gives 1 | 2 = 3 for Agregar Menu, and index 8 gives 1 | 512 =
    // 513 for Eliminar Ingrediente. The order of bits must follow the order of the mask.
    for (int bit = 0; bit < 9; ++bit)
        QTest::newRow(bits[bit].first) << (1 | (2 << bit)) << (always + QList<int> { bits[bit].second });
}

void MenuWindowsTest::eachRightOfTheMenusListGovernsItsOwnButton()
{
    QFETCH(int, mask);
    QFETCH(QList<int>, enabled);
    // A menu, a dish and a recipe line are all needed: with an empty list some buttons are
    // disabled for lack of a record, which would hide the effect of the right.
    addMenu(1, "ALMUERZO", 0);
    addRecipe(10, "ARROZ CON PATO", 0.25);
    addDish(1, 10, 30);
    // Replaces the full mask from init and must be set before the list starts.
    rights_->masks["BrowseMenu"] = static_cast<std::uint32_t>(mask);
    auto* browse = startBrowse<BROWSEMENU>();
    QVERIFY(browse);
    // Each button is checked both ways, so a right that also enabled a neighbouring button would
    // fail. The button's own text is printed to tell which one it was.
    for (int button : { BROWSEMENU::AddMenu, BROWSEMENU::ChangeMenu, BROWSEMENU::DeleteMenu, BROWSEMENU::AddDish,
             BROWSEMENU::ChangeDish, BROWSEMENU::DeleteDish, BROWSEMENU::AddLine, BROWSEMENU::ChangeLine,
             BROWSEMENU::DeleteLine, BROWSEMENU::Calculate, BROWSEMENU::Copy })
        QVERIFY2(browse->control<QPushButton>(button)->isEnabled() == enabled.contains(button),
            qPrintable(browse->control<QPushButton>(button)->text()));
}

void MenuWindowsTest::aDishNeedsAHighlightedMenuAndACopyItsTarget()
{
    bool opened = false;
    driveModalCalls([&](Procedure&) { opened = true; });
    auto* browse = startBrowse<BROWSEMENU>();
    QVERIFY(browse);
    // All rights are granted here by init, so these buttons are disabled only because no menu is
    // highlighted.
    QVERIFY(!browse->control<QPushButton>(BROWSEMENU::AddDish)->isEnabled());
    QVERIFY(!browse->control<QPushButton>(BROWSEMENU::AddLine)->isEnabled());
    // The Insert key is a second way to add a dish, and it must be stopped as well as the button.
    QTest::keyClick(browse->browseList(1).table(), Qt::Key_Insert);
    browse->press(BROWSEMENU::Copy);
    QVERIFY(!opened);
    // Exactly one notice is expected, the one from Copy. The Insert key does nothing and says
    // nothing.
    QCOMPARE(told(), std::vector<std::string> { std::string(NoMenuMessage) });
    QVERIFY(all<Plato>("KeyMenCod").empty());
}

// Calcular totals the lines of the highlighted menu's dishes, shown at once in the lines list.
void MenuWindowsTest::calcularTotalsTheHighlightedMenu()
{
    addMenu(1, "ALMUERZO", 0);
    addRecipe(10, "ARROZ CON PATO", 0.125);
    addDish(1, 10, 30);
    auto* browse = startBrowse<BROWSEMENU>();
    QVERIFY(browse);
    QCOMPARE(column(browse->browseList(2).table(), 3), QStringList { "0.00000" });
    browse->press(BROWSEMENU::Calculate);
    // One ration takes 0.125 and the dish serves 30, so the line's total is 0.125 × 30 = 3.75,
    // written to the ingredient record itself.
    QCOMPARE(all<Ingredie>("KeyPreCod").at(0).TOTAL, 3.75);
    QCOMPARE(column(browse->browseList(2).table(), 3), QStringList { "3.75000" });
}

void MenuWindowsTest::copiarReplacesTheHighlightedMenusDishes()
{
    addMenu(1, "ALMUERZO", 0);
    addMenu(2, "CENA", 0);
    addRecipe(10, "ARROZ CON PATO", 0.125);
    addRecipe(11, "TACU TACU", 0.1);
    addDish(1, 10, 30);
    addDish(2, 11, 15);
    // No menu has code -1, so the check on the target fails if the copy window never opens.
    Long target = -1;
    driveModalCalls([&](Procedure& procedure) {
        // The cast to a reference throws if some other window opens, so a wrong call cannot pass
        // unnoticed.
        auto& copy = dynamic_cast<COPIAR_MENU&>(procedure);
        target = copy.target();
        type(&copy, COPIAR_MENU::Source, QString::number(copy.target()));
        copy.press(COPIAR_MENU::Copy); // onto itself: refused, the window stays
        QVERIFY(!copy.hasReturned());
        QCOMPARE(told(), std::vector<std::string> { std::string(SameMenuMessage) });
        // The same window accepts a second try after the refusal. Menu 2 is now the source and
        // menu 1 stays the target.
        type(&copy, COPIAR_MENU::Source, "2");
        copy.press(COPIAR_MENU::Copy);
    });
    auto* browse = startBrowse<BROWSEMENU>();
    QVERIFY(browse);
    // The whole exchange with the copy window runs inside this press, so target is already set on
    // the next line.
    browse->press(BROWSEMENU::Copy);
    QCOMPARE(target, 1); // "ALMUERZO" comes first by name
    std::vector<std::pair<Long, Long>> dishes;
    for (const Plato& dish : all<Plato>("KeyMenCod"))
        dishes.emplace_back(dish.MENCOD, dish.PRECOD);
    // Menu 1 lost preparation 10 and received 11, while menu 2 keeps its own dish: the copy
    // replaces at the target and does not move anything from the source.
    QCOMPARE(dishes, (std::vector<std::pair<Long, Long>> { { 1, 11 }, { 2, 11 } }));
    // The dishes list already shows the copied dish, without the highlight being moved.
    QCOMPARE(column(browse->browseList(1).table(), 1), QStringList { "TACU TACU" });
}

// Concessionaire 3 picked, then 0 typed over it: the report runs for 0, whose heading names nobody.
void MenuWindowsTest::theReportIsHandedTheCodeTypedNotTheNameLastPicked()
{
    addConcessionaire(3, "MINERA CHUNGAR");
    recordCalls();
    std::optional<MenuReportRequest> handed;
    // Stands in for both windows the form calls: the pick list, answered with concessionaire 3,
    // and the report, whose request is kept. recordAs gives null for another type of record, so
    // handed stays empty if the report receives something else.
    answer_ = [&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (name == "BROWSECONCESIO")
            return CallAnswer { Response::Completed, Concesio { .CCSCOD = 3, .NOMBRE = "MINERA CHUNGAR" } };
        if (const auto* asked = request.recordAs<MenuReportRequest>())
            handed = *asked;
        return CallAnswer { Response::Completed, {} };
    };
    auto owned = std::make_unique<WINMENUS>(MenuReports[3]);
    // The plain pointer is taken before the move, because startProcedure receives the ownership
    // and owned is empty afterwards.
    auto* window = owned.get();
    QVERIFY(startProcedure(std::move(owned), frame_.get()));
    QCOMPARE(window->hostWindow()->windowTitle(), QString("REPORTE DE MENUS VALORIZADO"));
    QCOMPARE(window->LD_DESDE, today());
    window->press(WINMENUS::Pick);
    QCOMPARE(window->control<QLineEdit>(WINMENUS::Name)->text().trimmed(), QString("MINERA CHUNGAR"));
    type(window, WINMENUS::Code, "0");
    window->press(WINMENUS::Print);
    // The pick list appears once, from Pick. Typing 0 and pressing Print does not open it again,
    // unlike 0 at the OK of a menu.
    QCOMPARE(calls_, (std::vector<std::string> { "BROWSECONCESIO", "REPMENUS_VALORIZADO" }));
    QVERIFY(handed);
    QCOMPARE(handed->concessionaire, 0);
    QVERIFY(!window->hasReturned()); // open for another run
}

} // namespace vlm::test

// The moc output is included below because the class with Q_OBJECT is declared in this .cpp, and
// that generated code needs the full class before it.
VELMOR_QT_TEST_MAIN(tst_menu_windows, vlm::test::MenuWindowsTest)
#include "menu_windows_test.moc"
