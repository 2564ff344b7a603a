// The recipe book's windows driven as a user and a calling window drive them: components,
// preparations with their lines, dishes, the pick lists, the rights of the recipes list, Copiar and
// Eliminar Todo.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
// clang-format on

#include "concession/menus/dish_rules.h"
#include "concession/menus/recipe_copy.h"
#include "concession/menus/windows/browse_preparac.h"
#include "concession/menus/windows/copiar_preparacion.h"
#include "concession/menus/windows/select_componen.h"
#include "concession/menus/windows/select_preparac_componente.h"
#include "concession/menus/windows/update_componen.h"
#include "concession/menus/windows/update_ingredie.h"
#include "concession/menus/windows/update_plato.h"
#include "concession/menus/windows/update_preparac.h"
#include "concession/procedures.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/other_station_writing.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

using namespace concession;

// Each slot builds its own records, drives the real windows over them and then reads the store
// back, so both what a window shows and what it writes are checked. The bench opened in init
// supplies the state the slots share: the rights masks, the recorded calls, the prepared answers
// and the warnings. Windows that a window calls modally are driven by a callback handed over
// beforehand, so driveModalCalls or answer_ has to be set before the press that leads to the call.
// Questions and notices go to questions_, which is renewed for each test.
class RecipeWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newCodesStartAtOneAndFollowTheHighest();
    void aNameRepeatedInOtherLetterCaseIsRefusedAndTheFormStays();
    void componentZeroAtOkOpensThePickListAndCancellingItWritesNothing();
    void cancellingANewComponentRemovesWhatItsTabsAdded();
    void theComponentFormKeepsItsOwnComponentWhateverItsChildFormsRead();
    void threeLinesThenCancelAnswersAndHighlightsTheThird();
    void aLineNeedsAHighlightedPreparation();
    void theEmptyRecipeIsToldWhenTypedPickedAndAtEveryOk();
    void aSecondDishOfOneMenuAndPreparationIsRefused();
    void theDishPickListOffersTheDishsComponentOnly();
    void theComponentPickListOpensAtTheCallersCodeWithoutRights();
    // Qt Test pairs this slot with the next by its _data suffix: it fills the table, and the next
    // one runs once for each row.
    void eachRightOfTheRecipesListGovernsItsOwnButton_data();
    void eachRightOfTheRecipesListGovernsItsOwnButton();
    void eliminarTodoAsksAndEmptiesOnlyTheHighlightedRecipe();
    void copiarReplacesTheHighlightedRecipeAndRefusesItself();
    void aCopyMeetingAHeldStoreChangesNothingAndSaysSo();

private:
    static void addComponent(Long code, const char* name);
    static void addPreparation(Long code, const char* name, Long component);
    static void addLine(Long preparation, Long article, Real quantity);
    static void addArticle(Long code, const char* name);
    static void addUnit(Long code, const char* abbreviation);
    static void twoRecipes(std::vector<Long> aguaditoArticles, std::vector<Real> chilcanoQuantities);
    static std::vector<Ingredie> linesOf(Long preparation);
    std::vector<std::string> told() const;
    // Lives from init to cleanup, so what was told or answered in one test cannot count in the
    // next.
    std::unique_ptr<QuestionRecorder> questions_;
};

// Qt Test runs this once, before the first test. The windows are called by name, as in
// callProcedure("UPDATEINGREDIE", ...), so their procedures must be registered before any test
// makes such a call.
void RecipeWindowsTest::initTestCase()
{
    registerProcedures(ProcedureRegistry::instance());
}

// Runs before each test and before each row of a data-driven one. The bench is opened first
// because the rights are set on it.
void RecipeWindowsTest::init()
{
    openBench();
    // Seven bits: 1 for access and 2 to 64 for the six rights the recipes list tests take one by
    // one. A test that needs fewer rights overwrites this before it opens the window.
    rights_->masks["BrowsePreparac"] = 0x7F;
    rights_->masks["BrowseComponen"] = 0xF;
    questions_ = std::make_unique<QuestionRecorder>();
}

void RecipeWindowsTest::cleanup()
{
    // The recorder goes before the bench closes, the reverse of the order in init.
    questions_.reset();
    closeBench();
}

void RecipeWindowsTest::addComponent(Long code, const char* name)
{
    addRecord<Componen>([&](Componen& r) { r = Componen { .COMCOD = code, .NOMBRE = name }; });
}

void RecipeWindowsTest::addPreparation(Long code, const char* name, Long component)
{
    addRecord<Preparac>([&](Preparac& r) { r = Preparac { .PRECOD = code, .NOMBRE = name, .COMCOD = component }; });
}

// Unit 1 and a total of 2.5 are the same for every line made here. A line written by the form has
// a total of 0 instead, so 2.5 in a copied line shows that the total was carried over.
void RecipeWindowsTest::addLine(Long preparation, Long article, Real quantity)
{
    addRecord<Ingredie>([&](Ingredie& r) {
        r = Ingredie { .PRECOD = preparation, .ARTCOD = article, .CANTIDAD = quantity, .UNDCOD = 1, .TOTAL = 2.5 };
    });
}

// Sets three fields and leaves the others as addRecord hands them over, unlike the helpers above,
// which replace the whole record.
void RecipeWindowsTest::addArticle(Long code, const char* name)
{
    addRecord<Articulo>([&](Articulo& r) {
        r.ARTCOD = code;
        r.ARTNOM = name;
        r.UNDCOD = 1;
    });
}

void RecipeWindowsTest::addUnit(Long code, const char* abbreviation)
{
    addRecord<Unidades>([&](Unidades& r) {
        r.UNDCOD = code;
        r.UNDABR = abbreviation;
        r.UNDNOM = abbreviation;
    });
}

// AGUADITO (5, first by name) with a line of each article given, CHILCANO (6) with article 200 in a
// line of each quantity given.
void RecipeWindowsTest::twoRecipes(std::vector<Long> aguaditoArticles, std::vector<Real> chilcanoQuantities)
{
    addComponent(1, "SOPAS");
    addPreparation(5, "AGUADITO", 1);
    addPreparation(6, "CHILCANO", 1);
    // All of these lines have quantity 0.1, so the article tells them apart.
    for (Long article : aguaditoArticles)
        addLine(5, article, 0.1);
    // Here the article is the same in every line, so the quantity tells them apart: { 0.4, 0.05 }
    // gives two lines of article 200.
    for (Real quantity : chilcanoQuantities)
        addLine(6, 200, quantity);
}

// Reads every line through KeyPreCod and keeps those of one preparation, so the positions the
// tests index follow that key's order. A preparation without lines gives an empty vector.
std::vector<Ingredie> RecipeWindowsTest::linesOf(Long preparation)
{
    std::vector<Ingredie> out;
    for (const Ingredie& line : all<Ingredie>("KeyPreCod"))
        if (line.PRECOD == preparation)
            out.push_back(line);
    return out;
}

// The texts of the notices alone, in the order they were told. Questions that want an answer are
// kept apart, in asked.
std::vector<std::string> RecipeWindowsTest::told() const
{
    std::vector<std::string> out;
    for (const ProcessNotice& notice : questions_->told)
        out.push_back(notice.text);
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Components and preparations

void RecipeWindowsTest::newCodesStartAtOneAndFollowTheHighest()
{
    // With no component stored, the form proposes 1, shown in two digits.
    auto* first = open<UPDATECOMPONEN>(Request::Insert);
    QCOMPARE(first->hostWindow()->windowTitle(), QString("Agregando un Componente"));
    QCOMPARE(first->control<QLineEdit>(UPDATECOMPONEN::Code)->text().trimmed(), QString("01"));
    type(first, UPDATECOMPONEN::Name, "SOPAS");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);

    // A gap is left on purpose between 1 and 7: the next code has to be 8, one above the highest,
    // and not 2, the first one free.
    addComponent(7, "POSTRES");
    auto* next = open<UPDATECOMPONEN>(Request::Insert);
    QCOMPARE(next->control<QLineEdit>(UPDATECOMPONEN::Code)->text().trimmed(), QString("08"));
    next->press(next->cancelButton());

    auto* recipe = open<UPDATEPREPARAC>(Request::Insert);
    QCOMPARE(recipe->hostWindow()->windowTitle(), QString("Agregando una Preparcion"));
    QCOMPARE(recipe->control<QLineEdit>(UPDATEPREPARAC::Code)->text().trimmed(), QString("0001"));
    recipe->press(recipe->cancelButton());
    // The same rule for preparations, shown in four digits: 41 is the highest, so 0042 follows.
    addPreparation(41, "CAUSA LIMEÑA", 7);
    recipe = open<UPDATEPREPARAC>(Request::Insert);
    QCOMPARE(recipe->control<QLineEdit>(UPDATEPREPARAC::Code)->text().trimmed(), QString("0042"));
    recipe->press(recipe->cancelButton());

    QCOMPARE(all<Componen>("KeyComCod").size(), std::size_t(2)); // the cancelled 8 is gone
    QCOMPARE(all<Preparac>("KeyPreCod").size(), std::size_t(1));
}

// The forms compare names without regard to letter case. A refused OK leaves the form open with
// nothing returned, so the user can correct the name.
void RecipeWindowsTest::aNameRepeatedInOtherLetterCaseIsRefusedAndTheFormStays()
{
    addComponent(1, "SEGUNDOS DE FONDO");
    auto* component = open<UPDATECOMPONEN>(Request::Insert);
    type(component, UPDATECOMPONEN::Name, "Segundos de Fondo");
    component->press(component->okButton());
    QVERIFY(warned(24, "Nombre"));
    QVERIFY(!component->hasReturned());
    component->press(component->cancelButton());

    // The accented Í against í checks that the comparison also folds letters outside plain ASCII.
    addPreparation(1, "AJÍ DE GALLINA", 1);
    // Emptied so that the component form's warning cannot satisfy the check on the preparation
    // form.
    warnings_->shown.clear();
    auto* recipe = open<UPDATEPREPARAC>(Request::Insert);
    type(recipe, UPDATEPREPARAC::Name, "ají de gallina");
    type(recipe, UPDATEPREPARAC::Component, "1");
    recipe->press(recipe->okButton());
    QVERIFY(warned(24, "Nombre"));
    QVERIFY(!recipe->hasReturned());
    recipe->press(recipe->cancelButton());
    // Cancelling also removes the record the form had numbered, so only the one added above is
    // left.
    QCOMPARE(all<Preparac>("KeyPreCod").size(), std::size_t(1));
}

void RecipeWindowsTest::componentZeroAtOkOpensThePickListAndCancellingItWritesNothing()
{
    addComponent(3, "ENTRADAS");
    recordCalls();
    auto* recipe = open<UPDATEPREPARAC>(Request::Insert);
    type(recipe, UPDATEPREPARAC::Name, "PAPA A LA HUANCAÍNA");
    // Drops whatever calls opening and typing made, so that the comparison below sees only those
    // made by OK.
    calls_.clear();
    recipe->press(recipe->okButton());
    // The component is still 0 at OK, so the form calls the pick list by itself. No answer has
    // been prepared, which stands for a user who closes the list without choosing: the form stays
    // and the focus goes to the component.
    QCOMPARE(calls_, std::vector<std::string> { "SELECTCOMPONEN" });
    QVERIFY(!recipe->hasReturned());
    QCOMPARE(QApplication::focusWidget(), recipe->control(UPDATEPREPARAC::Component));
    const std::vector<Preparac> stored = all<Preparac>("KeyPreCod");
    QCOMPARE(stored.size(), std::size_t(1)); // only the numbered record, still without its name
    QCOMPARE(stored[0].NOMBRE.str(), std::string());

    // Picked, the component is taken and the preparation written.
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        return CallAnswer { Response::Completed, Componen { .COMCOD = 3, .NOMBRE = "ENTRADAS" } };
    };
    // The same form is used again: this OK meets the component still at 0, calls the pick list,
    // receives component 3 and goes on to write the record.
    recipe->press(recipe->okButton());
    QCOMPARE(recipe->answer().response, Response::Completed);
    QCOMPARE(all<Preparac>("KeyPreCod")[0].COMCOD, 3);
}

// Component 2 gets its record when the form opens, so its tabs can file a preparation and a dish
// under it before OK. Cancelling must then take back all three and leave component 1 with its
// recipe and line alone.
void RecipeWindowsTest::cancellingANewComponentRemovesWhatItsTabsAdded()
{
    addComponent(1, "SEGUNDOS");
    addPreparation(9, "ARROZ CON PATO", 1);
    addLine(9, 100, 0.25);
    // One callback serves both tabs. The cast tells which form has been opened, since either
    // button leads to a modal call.
    driveModalCalls([&](Procedure& procedure) {
        if (auto* recipe = dynamic_cast<UPDATEPREPARAC*>(&procedure)) {
            type(recipe, UPDATEPREPARAC::Name, "TACU TACU");
            recipe->press(recipe->okButton());
        } else if (auto* dish = dynamic_cast<UPDATEPLATO*>(&procedure)) {
            type(dish, UPDATEPLATO::Preparation, "9"); // a recipe of another component, typed
            type(dish, UPDATEPLATO::Rations, "40");
            // OK stores the dish and readies the form for another, so Cancel is needed to leave
            // it. The preparation form above closes at its own OK.
            dish->press(dish->okButton());
            dish->press(dish->cancelButton());
        }
    });
    auto* component = open<UPDATECOMPONEN>(Request::Insert);
    QVERIFY(component->press(UPDATECOMPONEN::AddPreparation));
    QVERIFY(component->press(UPDATECOMPONEN::AddDish));
    // Two components while the form is still open: the one added above and the new one, already
    // stored under its number.
    QCOMPARE(all<Componen>("KeyComCod").size(), std::size_t(2));
    QCOMPARE(all<Preparac>("KeyPreCod").size(), std::size_t(2));
    const std::vector<Plato> dishes = all<Plato>("KeyComCod");
    QCOMPARE(dishes.size(), std::size_t(1));
    // The dish is filed under the component being added, 2, although its preparation 9 belongs to
    // component 1. It has menu 0 because no menu was handed over.
    QCOMPARE(dishes[0].COMCOD, 2);
    QCOMPARE(dishes[0].MENCOD, 0);

    component->press(component->cancelButton());
    QCOMPARE(component->answer().response, Response::Cancelled);
    QCOMPARE(all<Componen>("KeyComCod").size(), std::size_t(1));
    QCOMPARE(all<Preparac>("KeyPreCod").size(), std::size_t(1));
    QVERIFY(all<Plato>("KeyComCod").empty());
    // Preparation 9 was only used by the removed dish, so it and its line must survive.
    QCOMPARE(linesOf(9).size(), std::size_t(1));
}

// The preparation form below picks another component: the component form still writes its own.
void RecipeWindowsTest::theComponentFormKeepsItsOwnComponentWhateverItsChildFormsRead()
{
    addComponent(1, "SEGUNDOS");
    addComponent(2, "BEBIDAS");
    recordCalls();
    // Only the component pick list gets a prepared answer. For any other name nullopt lets the
    // real window open, which the callback below then drives.
    answer_ = [](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        if (name == "SELECTCOMPONEN")
            return CallAnswer { Response::Completed, Componen { .COMCOD = 2, .NOMBRE = "BEBIDAS" } };
        return std::nullopt;
    };
    driveModalCalls([&](Procedure& procedure) {
        auto& recipe = dynamic_cast<UPDATEPREPARAC&>(procedure);
        type(&recipe, UPDATEPREPARAC::Name, "CHICHA MORADA");
        // Typing 0 makes OK call the component pick list, which answers with component 2. That is
        // how another component gets read while the component form underneath is still editing 3.
        type(&recipe, UPDATEPREPARAC::Component, "0");
        recipe.press(recipe.okButton());
    });
    auto* component = open<UPDATECOMPONEN>(Request::Insert);
    type(component, UPDATECOMPONEN::Name, "REFRESCOS");
    QVERIFY(component->press(UPDATECOMPONEN::AddPreparation));
    component->press(component->okButton());
    QCOMPARE(component->answer().response, Response::Completed);
    const std::vector<Componen> stored = all<Componen>("KeyComCod");
    QCOMPARE(stored.size(), std::size_t(3));
    QCOMPARE(stored[1].NOMBRE.str(), std::string("BEBIDAS"));
    // The form has to write REFRESCOS to 3, its own code. Had it followed the component read by
    // the child form, BEBIDAS in stored[1] would have been overwritten.
    QCOMPARE(stored[2].COMCOD, 3);
    QCOMPARE(stored[2].NOMBRE.str(), std::string("REFRESCOS"));
}

// ---------------------------------------------------------------------------------------------------
// Lines

void RecipeWindowsTest::threeLinesThenCancelAnswersAndHighlightsTheThird()
{
    addComponent(1, "SOPAS");
    addPreparation(5, "SHAMBAR", 1);
    // Articles are added with unit 1, and the lines are typed with unit 2, so the stored unit
    // shows which of the two was kept.
    addUnit(1, "KG");
    addUnit(2, "LT");
    for (Long article : { 100, 101, 102 })
        addArticle(article, "TRIGO PELADO");
    // The button is pressed once and the form opens once. It stays open after each OK, so all
    // three lines are entered inside this one call.
    driveModalCalls([&](Procedure& procedure) {
        auto& form = dynamic_cast<UPDATEINGREDIE&>(procedure);
        const char* articles[] = { "100", "101", "102" };
        const char* quantities[] = { "0.125", "0", "0.03125" }; // taken as typed
        for (int i = 0; i < 3; ++i) {
            type(&form, UPDATEINGREDIE::Article, articles[i]);
            // A quantity per ration is never below 0: it would lower the kitchen orders.
            type(&form, UPDATEINGREDIE::Quantity, "-0.03125");
            QVERIFY2(form.refusalShown().contains("No admite negativos"), qPrintable(form.refusalShown()));
            type(&form, UPDATEINGREDIE::Quantity, quantities[i]);
            type(&form, UPDATEINGREDIE::Unit, "2"); // not the article's own unit
            form.press(form.okButton());
        }
        // Ends the series. The three lines were stored by their own OK, so this cancel takes none
        // of them back.
        form.press(form.cancelButton());
    });
    auto* browse = startBrowse<BROWSEPREPARAC>();
    QVERIFY(browse);
    QVERIFY(browse->press(BROWSEPREPARAC::AddLine));

    const std::vector<Ingredie> stored = linesOf(5);
    QCOMPARE(stored.size(), std::size_t(3));
    QCOMPARE(stored[2].ARTCOD, 102);
    QCOMPARE(stored[2].CANTIDAD, 0.03125);
    QCOMPARE(stored[1].CANTIDAD, 0.0);
    QCOMPARE(stored[0].UNDCOD, 2);
    // The form leaves the total at 0, whatever quantity was typed.
    QCOMPARE(stored[0].TOTAL, 0.0);
    QTableView* table = browse->browseList(1).table();
    // Rows count from 0, so 2 is the third line. The list has to highlight the last line added
    // even though the form was left by Cancel.
    QCOMPARE(table->currentIndex().row(), 2);
    QCOMPARE(table->model()->index(2, 0).data().toString().trimmed(), QString("0005"));
}

// With no preparation highlighted a line would be filed under code 0: the list offers no Agregar, and
// the form, handed no preparation, ends at once.
void RecipeWindowsTest::aLineNeedsAHighlightedPreparation()
{
    bool opened = false;
    // The callback only notes that a modal window appeared, so opened stays false if the form ends
    // before it is shown.
    driveModalCalls([&](Procedure&) { opened = true; });
    auto* browse = startBrowse<BROWSEPREPARAC>();
    QVERIFY(browse);
    QVERIFY(!browse->control<QPushButton>(BROWSEPREPARAC::AddLine)->isEnabled());
    // press answers false for a disabled button, so the click cannot reach the form.
    QVERIFY(!browse->press(BROWSEPREPARAC::AddLine));
    // Calls the form directly, past the disabled button, with a line whose preparation is 0. The
    // form has its own guard and answers Cancelled.
    const CallAnswer answer = callProcedure("UPDATEINGREDIE", { Request::Insert, Ingredie {} }, frame_.get());
    QCOMPARE(answer.response, Response::Cancelled);
    QVERIFY(!opened);
    QVERIFY(all<Ingredie>().empty());

    addComponent(1, "SOPAS");
    addPreparation(5, "AGUADITO", 1);
    // The list is closed and started again after the records were added, and now has AGUADITO to
    // highlight.
    browse->press(BROWSEPREPARAC::Close);
    browse = startBrowse<BROWSEPREPARAC>();
    QVERIFY(browse->control<QPushButton>(BROWSEPREPARAC::AddLine)->isEnabled());
}

// ---------------------------------------------------------------------------------------------------
// Dishes

void RecipeWindowsTest::theEmptyRecipeIsToldWhenTypedPickedAndAtEveryOk()
{
    addComponent(7, "SEGUNDOS");
    addPreparation(10, "SECO DE CABRITO", 7);
    addPreparation(11, "CARAPULCRA", 7);
    addLine(10, 100, 0.3);
    addLine(12, 100, 0.3); // the next code's line is not 11's
    recordCalls();
    // The dish arrives with menu 3, which the form never asks for here but must write to the
    // stored record.
    auto* dish = open<UPDATEPLATO>(Request::Insert, Plato { .MENCOD = 3 });
    QCOMPARE(dish->hostWindow()->windowTitle(), QString("Agregando un Plato"));
    type(dish, UPDATEPLATO::Component, "7");
    type(dish, UPDATEPLATO::Preparation, "11");
    QCOMPARE(told().size(), std::size_t(1));
    QCOMPARE(questions_->told[0].caption, std::string("ERROR"));
    QCOMPARE(questions_->told[0].text, std::string("LA PREPARACION NO TIENE INGREDIENTES"));
    QCOMPARE(questions_->told[0].icon, NoticeIcon::Stop);
    QCOMPARE(QApplication::focusWidget(), dish->control(UPDATEPLATO::Preparation));

    dish->press(UPDATEPLATO::PreparationPick); // the pick list closed without a choice
    // Closing the pick list leaves 11 in the field, and that preparation is checked again.
    QCOMPARE(told().size(), std::size_t(2));
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        return CallAnswer { Response::Completed, Preparac { .PRECOD = 11, .NOMBRE = "CARAPULCRA", .COMCOD = 7 } };
    };
    dish->press(UPDATEPLATO::PreparationPick);
    QCOMPARE(told().size(), std::size_t(3));
    dish->press(dish->okButton());
    QCOMPARE(told().size(), std::size_t(4));
    QVERIFY(all<Plato>().empty());
    QVERIFY(!dish->hasReturned());

    // Storing the dish and priming the next asks nothing more of the user.
    type(dish, UPDATEPLATO::Preparation, "10");
    // Taken after the preparation has been typed, so that only calls made by storing and by
    // readying the next dish would change the count.
    const std::size_t callsBefore = calls_.size();
    dish->press(dish->okButton());
    QCOMPARE(calls_.size(), callsBefore);
    QCOMPARE(told().size(), std::size_t(4));
    const std::vector<Plato> stored = all<Plato>();
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].MENCOD, 3);
    QCOMPARE(stored[0].PRECOD, 10);
    QVERIFY(!dish->hasReturned()); // ready for the next dish
    dish->press(dish->cancelButton());
    // Cancel here only ends the series. As a dish has been stored, the calling window is told
    // Completed and not Cancelled.
    QCOMPARE(dish->answer().response, Response::Completed);
}

void RecipeWindowsTest::aSecondDishOfOneMenuAndPreparationIsRefused()
{
    addComponent(7, "SEGUNDOS");
    addPreparation(10, "OLLUQUITO", 7);
    addLine(10, 100, 0.3);
    // This dish has menu 0 and preparation 10. The form below is handed no menu, so typing 10
    // gives the same pair, 0 and 10, and the differing rations do not make it another dish.
    addRecord<Plato>([](Plato& r) { r = Plato { .MENCOD = 0, .COMCOD = 7, .PRECOD = 10, .RACIONES = 20 }; });
    auto* dish = open<UPDATEPLATO>(Request::Insert, Plato { .COMCOD = 7 });
    type(dish, UPDATEPLATO::Preparation, "10");
    type(dish, UPDATEPLATO::Rations, "35");
    dish->press(dish->okButton());
    QVERIFY(warned(24, std::string(DishPairKeyName)));
    // The refused form keeps what was typed, 35, while the stored dish keeps its 20.
    QCOMPARE(dish->control<QLineEdit>(UPDATEPLATO::Rations)->text().trimmed(), QString("35"));
    const std::vector<Plato> stored = all<Plato>();
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].RACIONES, 20);
}

void RecipeWindowsTest::theDishPickListOffersTheDishsComponentOnly()
{
    addComponent(7, "SEGUNDOS");
    addComponent(8, "POSTRES");
    addPreparation(10, "TALLARINES VERDES", 7);
    addPreparation(11, "ARROZ CON LECHE", 8);
    addPreparation(12, "SUSPIRO A LA LIMEÑA", 8);
    addPreparation(13, "ESTOFADO", 7);
    addPreparation(14, "SIN COMPONENTE", 0);
    struct Case {
        Long component;
        QStringList codes;
    };
    // Component 0 is a case of its own: it lists only the preparation filed under 0, not the
    // preparations of every component.
    const Case cases[] = { { 7, { "0010", "0013" } }, { 8, { "0011", "0012" } }, { 0, { "0014" } } };
    for (const Case& c : cases) {
        QStringList listed;
        driveModalCalls([&](Procedure& procedure) {
            auto& pick = dynamic_cast<SELECTPREPARAC_COMPONENTE&>(procedure);
            // The second tab is chosen before the column is read because it lists by code. For
            // component 7 that gives 0010, 0013, whereas by name ESTOFADO, 13, would come before
            // TALLARINES VERDES, 10.
            pick.control<QTabWidget>(SELECTPREPARAC_COMPONENTE::Sheet)->setCurrentIndex(1);
            listed = column(pick, 0);
        });
        // The caller hands over a whole dish, and the list takes the component from it.
        callProcedure("SELECTPREPARAC_COMPONENTE", { Request::Select, Plato { .COMCOD = c.component } }, frame_.get());
        QCOMPARE(listed, c.codes);
    }
}

void RecipeWindowsTest::theComponentPickListOpensAtTheCallersCodeWithoutRights()
{
    // Removes the masks set in init, so the pick list has to open and answer with no right granted
    // at all.
    rights_->masks.clear();
    addComponent(1, "BEBIDAS");
    addComponent(2, "ENTRADAS");
    addComponent(3, "POSTRES");
    addComponent(4, ""); // a blank name is listed by code only
    QStringList highlighted;
    QStringList byName;
    driveModalCalls([&](Procedure& procedure) {
        auto& pick = dynamic_cast<SELECTCOMPONEN&>(procedure);
        QTableView* table = pick.browseList(0).table();
        // Read before anything moves the highlight: the row shown is the one the list opened at,
        // which should be code 2 and not the first.
        highlighted = row(pick, table->currentIndex().row());
        byName = column(pick, 1);
        // Selecting without moving must give back the component the caller came with.
        QVERIFY(pick.press(SELECTCOMPONEN::Select));
    });
    const CallAnswer answer
        = callProcedure("SELECTCOMPONEN", { Request::Select, Componen { .COMCOD = 2 } }, frame_.get());
    QCOMPARE(highlighted, (QStringList { "02", "ENTRADAS" }));
    // Three names for four components: the one with the blank name is left out of this order.
    QCOMPARE(byName, (QStringList { "BEBIDAS", "ENTRADAS", "POSTRES" }));
    QVERIFY(answer.completed());
    QCOMPARE(answer.recordAs<Componen>()->COMCOD, 2);
    QCOMPARE(rights_->refusals, 0);
}

// ---------------------------------------------------------------------------------------------------
// The recipes list

void RecipeWindowsTest::eachRightOfTheRecipesListGovernsItsOwnButton_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<int>>("enabled");
    // Copy and Remove All have no right of their own, so they are expected enabled in every row,
    // even with access alone.
    const QList<int> always { BROWSEPREPARAC::Copy, BROWSEPREPARAC::RemoveAll };
    QTest::newRow("Access alone") << 1 << always;
    // Each row from here on adds one bit to access, so exactly one more button is expected. Mask 1
    // | 16, for example, enables AddLine along with the two above and leaves the other five
    // disabled.
    QTest::newRow("Agregar Preparacion") << (1 | 2) << (always + QList<int> { BROWSEPREPARAC::AddPreparation });
    QTest::newRow("Cambiar Preparacion") << (1 | 4) << (always + QList<int> { BROWSEPREPARAC::ChangePreparation });
    QTest::newRow("Eliminar Preparacion") << (1 | 8) << (always + QList<int> { BROWSEPREPARAC::DeletePreparation });
    QTest::newRow("Agregar Ingrediente") << (1 | 16) << (always + QList<int> { BROWSEPREPARAC::AddLine });
    QTest::newRow("Cambiar Ingrediente") << (1 | 32) << (always + QList<int> { BROWSEPREPARAC::ChangeLine });
    QTest::newRow("Eliminar Ingrediente") << (1 | 64) << (always + QList<int> { BROWSEPREPARAC::DeleteLine });
}

void RecipeWindowsTest::eachRightOfTheRecipesListGovernsItsOwnButton()
{
    QFETCH(int, mask);
    QFETCH(QList<int>, enabled);
    // A preparation and a line must exist: AddLine is disabled without a highlighted preparation,
    // whatever the rights, and an empty list would hide what the mask does.
    addComponent(1, "SOPAS");
    addPreparation(5, "AGUADITO", 1);
    addLine(5, 100, 0.1);
    // Set before the window opens, in place of the full mask from init.
    rights_->masks["BrowsePreparac"] = static_cast<std::uint32_t>(mask);
    auto* browse = startBrowse<BROWSEPREPARAC>();
    QVERIFY(browse);
    // All eight buttons are checked in each row, so a right that enabled a neighbouring button
    // would show too.
    for (int button : { BROWSEPREPARAC::AddPreparation, BROWSEPREPARAC::ChangePreparation,
             BROWSEPREPARAC::DeletePreparation, BROWSEPREPARAC::AddLine, BROWSEPREPARAC::ChangeLine,
             BROWSEPREPARAC::DeleteLine, BROWSEPREPARAC::Copy, BROWSEPREPARAC::RemoveAll })
        QVERIFY2(browse->control<QPushButton>(button)->isEnabled() == enabled.contains(button),
            qPrintable(browse->control<QPushButton>(button)->text()));
}

void RecipeWindowsTest::eliminarTodoAsksAndEmptiesOnlyTheHighlightedRecipe()
{
    twoRecipes({ 100, 101 }, { 0.1 });
    auto* browse = startBrowse<BROWSEPREPARAC>();
    QVERIFY(browse);
    QVERIFY(browse->press(BROWSEPREPARAC::RemoveAll)); // AGUADITO is first by name; No is the default
    QCOMPARE(questions_->questionTexts(), std::vector<std::string> { "SEGURO DE QUIERE ELIMINAR TODO ?" });
    QCOMPARE(questions_->asked[0].caption, std::string("¡ A D V E R T E N C I A !"));
    // The question got the default No, so both lines are still there.
    QCOMPARE(linesOf(5).size(), std::size_t(2));

    // One prepared Yes for the next question. Only now may the lines go.
    questions_->answers = { true };
    browse->press(BROWSEPREPARAC::RemoveAll);
    QVERIFY(linesOf(5).empty());
    QCOMPARE(linesOf(6).size(), std::size_t(1));
    // Emptying a recipe removes its lines and keeps both preparations.
    QCOMPARE(all<Preparac>().size(), std::size_t(2));
    QCOMPARE(browse->browseList(1).table()->model()->rowCount(), 0);
}

void RecipeWindowsTest::copiarReplacesTheHighlightedRecipeAndRefusesItself()
{
    twoRecipes({ 100 }, { 0.4, 0.05 });
    const char* typed[] = { "5", "6" }; // itself first, then the other recipe
    // Counts the openings of the form: the first types 5, the highlighted recipe itself, and the
    // second types 6.
    int run = 0;
    driveModalCalls([&](Procedure& procedure) {
        auto& copy = dynamic_cast<COPIAR_PREPARACION&>(procedure);
        QCOMPARE(copy.target(), 5);
        QCOMPARE(copy.control<QLineEdit>(COPIAR_PREPARACION::SourceName)->text().trimmed(), QString("AGUADITO"));
        type(&copy, COPIAR_PREPARACION::Source, typed[run++]);
        copy.press(COPIAR_PREPARACION::Copy);
        // A refused copy leaves the form open, and it must be cancelled for the modal call to end.
        // A copy that succeeds closes the form by itself.
        if (!copy.hasReturned())
            copy.press(COPIAR_PREPARACION::Cancel);
    });
    auto* browse = startBrowse<BROWSEPREPARAC>();
    QVERIFY(browse);
    QVERIFY(browse->press(BROWSEPREPARAC::Copy));
    QCOMPARE(told(), std::vector<std::string> { std::string(SameRecipeMessage) });
    QCOMPARE(linesOf(5).size(), std::size_t(1));

    browse->press(BROWSEPREPARAC::Copy);
    const std::vector<Ingredie> copied = linesOf(5);
    // Two lines and not three: the line AGUADITO had is replaced, not added to. CHILCANO keeps its
    // own two.
    QCOMPARE(copied.size(), std::size_t(2));
    QCOMPARE(copied[1].CANTIDAD, 0.05);
    QCOMPARE(copied[1].TOTAL, 2.5);
    QCOMPARE(linesOf(6).size(), std::size_t(2));
    // The line list has to show the new lines at once, with the highlight still on AGUADITO and
    // not on the source recipe.
    QCOMPARE(browse->browseList(1).table()->model()->rowCount(), 2);
    QCOMPARE(row(*browse, browse->browseList(0).table()->currentIndex().row())[1], QString("AGUADITO"));
}

void RecipeWindowsTest::aCopyMeetingAHeldStoreChangesNothingAndSaysSo()
{
    twoRecipes({ 100 }, { 0.4 });
    // Opened directly, with the preparation that the recipes list would otherwise hand over.
    auto* copy = open<COPIAR_PREPARACION>(Request::None, Preparac { .PRECOD = 5, .NOMBRE = "AGUADITO", .COMCOD = 1 });
    type(copy, COPIAR_PREPARACION::Source, "6");
    {
        // Holds the store only within these braces, so the copy is tried against it while the
        // checks below read a store that is free again.
        OtherStationWriting other;
        QVERIFY(other.holdsTheStore());
        copy->press(COPIAR_PREPARACION::Copy);
    }
    QVERIFY(!warnings_->shown.empty());
    QVERIFY(!copy->hasReturned());
    // The old line, article 100, is still there. Had the copy removed it before failing, the
    // recipe would be empty or hold article 200.
    QCOMPARE(linesOf(5)[0].ARTCOD, 100);
    QCOMPARE(linesOf(6).size(), std::size_t(1));
    copy->press(COPIAR_PREPARACION::Cancel);
}

} // namespace vlm::test

// Supplies main for this test class. The include after it brings in moc's output, which a Q_OBJECT
// class declared in a .cpp needs in the same file.
VELMOR_QT_TEST_MAIN(tst_recipe_windows, vlm::test::RecipeWindowsTest)
#include "recipe_windows_test.moc"
