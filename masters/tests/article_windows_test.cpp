// The article, line and unit windows offscreen, over a data folder of their own: the article form with
// its units list, the article list with its tabs, and the unit pick list of one article.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QLabel>
#include <QTest>
// clang-format on

#include "dictionary/records/precios.h"
#include "dictionary/std_date.h"
#include "masters/procedures.h"
#include "masters/windows/browse_articulo.h"
#include "masters/windows/browse_unidades.h"
#include "masters/windows/select_unidades.h"
#include "masters/windows/update_articulo.h"
#include "shell/support/browse/browse_item_delegate.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vlm::test {

using masters::BROWSEARTICULO;
using masters::BROWSEUNIDADES;
using masters::UPDATEARTICULO;

namespace {

// Builds the stored records and also those handed to a Change request, so the two are equal field
// by field. The fixed modification date lets a test see whether the form wrote a new one.
Articulo article(Long code, const char* name, const char* line, Long unit, const char* exempt = "NO")
{
    Articulo a;
    a.ARTCOD = code;
    a.ARTNOM = name;
    a.LINCOD = line;
    a.UNDCOD = unit;
    a.EXONERADO = exempt;
    a.FECHA_MODIFICACION = 40000;
    return a;
}

// A failing QVERIFY leaves only this function: the failure is recorded, but the calling test
// carries on.
template <class R> void store(std::initializer_list<R> records)
{
    File<R> file;
    QVERIFY(file.open());
    for (const R& r : records) {
        file.rec = r;
        QVERIFY(file.add());
    }
}

Equivale equivalence(Long article, Long unit, double factor)
{
    Equivale e;
    e.ARTCOD = article;
    e.UNDCOD = unit;
    e.EQUIVALENCIA = factor;
    return e;
}

} // namespace

// Each test starts with fillMasters and counts on its codes. Forms and pick lists are opened as
// called procedures, plain browses through startBrowse. Where a window would call another one, a
// handler set by the test answers in its place, so one window is tested at a time.
class ArticleWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aNewArticleIsNumberedTaxedAndDatedToday();
    void okWithoutAStockUnitSaysSoAndWritesNothing();
    void completingAddsTheStockUnitRowOnlyWhenItIsMissing();
    void aStockUnitRowThatCannotBeAddedIsReported();
    void cancellingANewArticleLeavesNeitherItNorTheUnitsAddedToIt();
    void anUnchangedArticleKeepsItsDateAndAChangedOneIsDatedToday();
    void theUnitsListNamesEachUnitWithItsFactor();
    void theArticleListRangesOnTheHighlightedLineAndUnit();
    void aNewArticleFromTheLineTabStartsInThatLine();
    void exemptArticlesAreRed();
    void theCodeTabLocatesOnTheTypedNumber();
    void theTypedNameShowsWholeOnTheListsLowerEdge();
    void thePickListAnswersTheChosenArticleAndStartsByName();
    void withoutAccessThePickListAnswersCancelled();
    void theUnitPickListShowsOnlyTheArticlesUnits();
    void theUnitsBrowseSortsByNameAndByCode();

private:
    void fillMasters();
};

void ArticleWindowsTest::initTestCase()
{
    // The unit pick list is made from its registered name, so registration must come before the
    // first test.
    masters::registerProcedures(ProcedureRegistry::instance());
}

void ArticleWindowsTest::init()
{
    openBench();
    // Set anew for every test, so the one that takes the right to BrowseArticulo away does not
    // affect those after it.
    for (const char* right : { "BrowseArticulo", "UpdateArticulo", "BrowseLinea", "UpdateLinea", "BrowseUnidades" })
        rights_->masks[right] = 1 | 2 | 4 | 8;
    // Calls the windows make are noted in calls_, where a test can look up which procedure was
    // asked for.
    recordCalls();
}

void ArticleWindowsTest::cleanup()
{
    closeBench();
}

// Lines A (ABARROTES) and B (BEBIDAS), units 1 UNIDAD and 2 CAJA, and five articles.
void ArticleWindowsTest::fillMasters()
{
    Linea a;
    a.LINCOD = "A";
    a.LINNOM = "ABARROTES";
    a.LINABR = "ABAR";
    Linea b;
    b.LINCOD = "B";
    b.LINNOM = "BEBIDAS";
    b.LINABR = "BEB";
    store<Linea>({ a, b });
    Unidades unit;
    unit.UNDCOD = 1;
    unit.UNDNOM = "UNIDAD";
    unit.UNDABR = "UND";
    Unidades box;
    box.UNDCOD = 2;
    box.UNDNOM = "CAJA";
    box.UNDABR = "CJA";
    store<Unidades>({ unit, box });
    // The tests lean on these values. By name the order is 5, 2, 1, 3, 4; AGUA is the one exempt
    // article; AZUCAR has its line in lower case while the line's record has "A"; and the next
    // free code is 6.
    store<Articulo>({ article(1, "ARROZ", "A", 1), article(2, "AGUA", "B", 1, "SI"), article(3, "AZUCAR", "a", 2),
        article(4, "CERVEZA", "B", 2), article(5, "ACEITE", "A", 1) });
}

void ArticleWindowsTest::aNewArticleIsNumberedTaxedAndDatedToday()
{
    fillMasters();
    // The caller gives the line and nothing else. The form must keep that B and fill in the rest:
    // code 6 after the five stored, EXONERADO as NO, and the date.
    auto* form = open<UPDATEARTICULO>(Request::Insert, article(0, "", "B", 0, ""));
    QVERIFY(form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregando registro a Articulos"));
    QCOMPARE(form->articles.rec.ARTCOD, 6);
    QCOMPARE(form->articles.rec.LINCOD.str(), std::string("B"));
    QCOMPARE(form->articles.rec.EXONERADO.str(), std::string("NO"));
    QCOMPARE(form->articles.rec.FECHA_MODIFICACION, today());
    // The name beside the code is looked up on opening, before a key is typed.
    QCOMPARE(form->control<QLineEdit>(UPDATEARTICULO::LineName)->text().trimmed(), QString("BEBIDAS"));
}

// OK must refuse, keep the form open and put the cursor on the missing field.
void ArticleWindowsTest::okWithoutAStockUnitSaysSoAndWritesNothing()
{
    fillMasters();
    auto* form = open<UPDATEARTICULO>(Request::Insert);
    // Name and line are filled in, so the unit is the one thing left for OK to object to.
    type(form, UPDATEARTICULO::Name, "LECHE");
    type(form, UPDATEARTICULO::Line, "A");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->shown.size(), std::size_t { 1 });
    QCOMPARE(QString::fromStdString(warnings_->shown[0].caption), UPDATEARTICULO::MissingUnitCaption);
    QCOMPARE(form->focusWidget(), form->control(UPDATEARTICULO::Unit));
    // The stock unit's row is added when the article is completed, so a refused OK leaves none.
    QVERIFY(all<Equivale>("KeyControl").empty());
    // The placeholder stays as it was numbered: the name typed is not written.
    const auto articles = all<Articulo>("Articu06");
    // This key runs by code, so the last record is the new article.
    QCOMPARE(articles.back().ARTCOD, 6);
    QCOMPARE(articles.back().ARTNOM.str(), std::string());
}

// Takes three articles through OK, one for each case: no unit row, a row already there, and a
// changed stock unit. The rows are compared once, at the end.
void ArticleWindowsTest::completingAddsTheStockUnitRowOnlyWhenItIsMissing()
{
    fillMasters();
    // The factor is 6 because a row the form adds gets 1: had the form written over this one, the
    // change would show.
    store<Equivale>({ equivalence(1, 1, 6.0) });
    // A new article in unit 2: its row (6, 2, 1.0) is added.
    auto* added = open<UPDATEARTICULO>(Request::Insert);
    type(added, UPDATEARTICULO::Name, "LECHE");
    type(added, UPDATEARTICULO::Line, "A");
    type(added, UPDATEARTICULO::Unit, "2");
    added->press(added->okButton());
    QVERIFY(added->hasReturned());
    QVERIFY(added->answer().completed());
    // An existing article whose row for its stock unit has another factor: left as it is.
    auto* kept = open<UPDATEARTICULO>(Request::Change, article(1, "ARROZ", "A", 1));
    kept->press(kept->okButton());
    QVERIFY(kept->answer().completed());
    // The stock unit changed: a row for the new unit, and the old one stays.
    auto* moved = open<UPDATEARTICULO>(Request::Change, article(4, "CERVEZA", "B", 2));
    type(moved, UPDATEARTICULO::Unit, "1");
    moved->press(moved->okButton());
    QVERIFY(moved->answer().completed());

    std::vector<std::string> rows;
    // to_string prints a double with six decimals, hence 6.000000. The key sorts by article: the
    // rows were added for 1, 6 and 4 but are listed as 1, 4, 6.
    for (const Equivale& e : all<Equivale>("KeyControl"))
        rows.push_back(
            std::to_string(e.ARTCOD) + "/" + std::to_string(e.UNDCOD) + "=" + std::to_string(e.EQUIVALENCIA));
    // There is no 4/2: article 4 had no unit row at the start, and the form adds one for the newly
    // chosen unit only.
    QCOMPARE(rows, (std::vector<std::string> { "1/1=6.000000", "4/1=1.000000", "6/2=1.000000" }));
    QVERIFY(warnings_->shown.empty());
}

void ArticleWindowsTest::aStockUnitRowThatCannotBeAddedIsReported()
{
    fillMasters();
    auto* form = open<UPDATEARTICULO>(Request::Insert);
    type(form, UPDATEARTICULO::Name, "LECHE");
    type(form, UPDATEARTICULO::Line, "A");
    type(form, UPDATEARTICULO::Unit, "2");
    // Closes the form's own handle, so its add fails while the test can still read the file
    // through another.
    form->equivalences.close();
    form->press(form->okButton());
    // The article counts as saved even though its unit row could not be added; the clerk only gets
    // the warning.
    QVERIFY(form->answer().completed());
    // The closed file also stops the form's list of units from reading (35); the failed add is told once.
    const std::vector<int> ids = warnings_->ids();
    QCOMPARE(std::count(ids.begin(), ids.end(), 14), 1);
    QCOMPARE(ids.back(), 14);
    QCOMPARE(all<Articulo>("Articu06").back().ARTNOM.str(), std::string("LECHE"));
    QVERIFY(all<Equivale>("KeyControl").empty());
}

// The new article is in the file under its number from the moment the form opens, so units can be
// added to it before OK. Cancel therefore has to take out the article and the unit rows under it.
void ArticleWindowsTest::cancellingANewArticleLeavesNeitherItNorTheUnitsAddedToIt()
{
    fillMasters();
    // A row of another article, which the cancel must leave alone.
    store<Equivale>({ equivalence(5, 1, 1.0) });
    auto* form = open<UPDATEARTICULO>(Request::Insert);
    QCOMPARE(form->articles.rec.ARTCOD, 6);
    // The units list adds a row under the new article, as its own form would.
    answer_ = [](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        // The request brings a row that already carries the new article's code; the handler adds
        // only the unit and the factor.
        const Equivale* fresh = request.recordAs<Equivale>();
        if (name != "UPDATEEQUIVALE" || !fresh)
            return CallAnswer {};
        File<Equivale> equivalences;
        equivalences.open();
        equivalences.rec = *fresh;
        equivalences.rec.UNDCOD = 2;
        equivalences.rec.EQUIVALENCIA = 12.0;
        equivalences.add();
        return CallAnswer { Response::Completed, equivalences.rec };
    };
    form->press(UPDATEARTICULO::AddUnit);
    QCOMPARE(calls_.back(), std::string("UPDATEEQUIVALE"));
    QCOMPARE(column(form->control<QTableView>(UPDATEARTICULO::Units), 1), (QStringList { "12.000" }));
    // The row of article 5 and the new one: the added row is really in the file before Cancel, not
    // just in the list.
    QCOMPARE(all<Equivale>("KeyControl").size(), std::size_t { 2 });

    form->press(form->cancelButton());
    QVERIFY(form->hasReturned());
    QVERIFY(!form->answer().completed());
    // Back to the five articles of fillMasters.
    QCOMPARE(all<Articulo>("Articu06").size(), std::size_t { 5 });
    const auto rows = all<Equivale>("KeyControl");
    QCOMPARE(rows.size(), std::size_t { 1 });
    QCOMPARE(rows[0].ARTCOD, 5);
}

// Opens two articles and presses OK on both, one untouched and one with a new location, then
// compares the stored dates.
void ArticleWindowsTest::anUnchangedArticleKeepsItsDateAndAChangedOneIsDatedToday()
{
    fillMasters();
    auto* unchanged = open<UPDATEARTICULO>(Request::Change, article(1, "ARROZ", "A", 1));
    QCOMPARE(unchanged->windowTitle(), QString("Cambiando registro a Articulos"));
    // The form puts today's date in its buffer as soon as it opens. OK must not take that for a
    // change, or an article merely looked at would be dated again.
    QCOMPARE(unchanged->articles.rec.FECHA_MODIFICACION, today());
    unchanged->press(unchanged->okButton());
    QVERIFY(unchanged->answer().completed());
    auto* changed = open<UPDATEARTICULO>(Request::Change, article(3, "AZUCAR", "a", 2));
    type(changed, UPDATEARTICULO::Location, "PASILLO 3");
    changed->press(changed->okButton());
    QVERIFY(changed->answer().completed());

    const auto articles = all<Articulo>("Articu06");
    // By code, index 0 is article 1, the untouched one, and index 2 is article 3.
    QCOMPARE(articles[0].FECHA_MODIFICACION, 40000);
    QCOMPARE(articles[2].FECHA_MODIFICACION, today());
    QCOMPARE(articles[2].UBICACION.str(), std::string("PASILLO 3"));
}

void ArticleWindowsTest::theUnitsListNamesEachUnitWithItsFactor()
{
    fillMasters();
    // The row of article 2 is there to be left out: a list not held to article 1 would show a
    // third factor, 24.000.
    store<Equivale>({ equivalence(1, 1, 1.0), equivalence(1, 2, 12.0), equivalence(2, 2, 24.0) });
    auto* form = open<UPDATEARTICULO>(Request::Change, article(1, "ARROZ", "A", 1));
    const auto* units = form->control<QTableView>(UPDATEARTICULO::Units);
    QCOMPARE(column(units, 0), (QStringList { "UNIDAD", "CAJA" }));
    QCOMPARE(column(units, 1), (QStringList { "1.000", "12.000" }));
    // The stock unit's name beside its code is not disturbed by naming the list's units.
    QCOMPARE(form->control<QLineEdit>(UPDATEARTICULO::UnitName)->text().trimmed(), QString("UNIDAD"));
}

// Each tab takes its line or unit from the row highlighted at the moment of the switch, so the
// highlight is moved first every time.
void ArticleWindowsTest::theArticleListRangesOnTheHighlightedLineAndUnit()
{
    fillMasters();
    auto* browse = startBrowse<BROWSEARTICULO>();
    QVERIFY(browse);
    BrowseList& list = browse->browseList(0);
    QCOMPARE(browse->windowTitle(), QString("ARTICULOS"));
    QCOMPARE(list.sortOrder(), int(BROWSEARTICULO::ByName));
    QCOMPARE(column(list.table(), 1), (QStringList { "ACEITE", "AGUA", "ARROZ", "AZUCAR", "CERVEZA" }));
    QCOMPARE(column(list.table(), 0).front(), QString("0005"));
    QTest::keyClick(list.table(), Qt::Key_Down); // AGUA, line B, unit 1
    auto* tabs = browse->control<QTabWidget>(BROWSEARTICULO::Sheet);
    // Tab 3 lists by line and tab 4 by unit.
    tabs->setCurrentIndex(3);
    QCOMPARE(list.sortOrder(), int(BROWSEARTICULO::ByLine));
    // AGUA brought line B along, so only the two drinks are left.
    QCOMPARE(column(list.table(), 1), (QStringList { "AGUA", "CERVEZA" }));
    // "Lineas" picks line A; its articles are listed, also the one whose code is written "a".
    interceptCalls([](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        // Stands in for the line list and answers as if the clerk had chosen line A.
        if (name != "BROWSELINEA")
            return CallAnswer {};
        Linea chosen;
        chosen.LINCOD = "A";
        return CallAnswer { Response::Completed, chosen };
    });
    browse->press(BROWSEARTICULO::PickLine);
    // Inside the line the rows come by code, 1, 3, 5; by name ACEITE would be first.
    QCOMPARE(column(list.table(), 1), (QStringList { "ARROZ", "AZUCAR", "ACEITE" }));
    QTest::keyClick(list.table(), Qt::Key_Down); // AZUCAR, unit 2
    tabs->setCurrentIndex(4);
    QCOMPARE(list.sortOrder(), int(BROWSEARTICULO::ByUnit));
    // AZUCAR has unit 2, and so has CERVEZA from the other line: the line chosen before no longer
    // limits the list.
    QCOMPARE(column(list.table(), 1), (QStringList { "AZUCAR", "CERVEZA" }));
}

void ArticleWindowsTest::aNewArticleFromTheLineTabStartsInThatLine()
{
    fillMasters();
    std::optional<Articulo> handed;
    interceptCalls([&handed](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        // Filled only by an Insert call to the article form that carries an article, so the check
        // below covers all three conditions.
        if (name == "UPDATEARTICULO" && request.request == Request::Insert && request.recordAs<Articulo>())
            handed = *request.recordAs<Articulo>();
        return CallAnswer {};
    });
    auto* browse = startBrowse<BROWSEARTICULO>();
    BrowseList& list = browse->browseList(0);
    QTest::keyClick(list.table(), Qt::Key_Down); // AGUA, line B
    browse->control<QTabWidget>(BROWSEARTICULO::Sheet)->setCurrentIndex(3);
    browse->press(BROWSEARTICULO::Insert);
    QVERIFY(handed);
    // Only the line is taken from the tab. Name and unit are blank although AGUA was highlighted,
    // so the form gets a fresh record and not a copy.
    QCOMPARE(handed->LINCOD.str(), std::string("B"));
    QCOMPARE(handed->ARTNOM.str(), std::string());
    QCOMPARE(handed->UNDCOD, 0);
}

// AGUA is the exempt article and ACEITE, the row above it, is the plain one to compare with.
void ArticleWindowsTest::exemptArticlesAreRed()
{
    fillMasters();
    auto* browse = startBrowse<BROWSEARTICULO>();
    const QTableView* table = browse->browseList(0).table();
    // Rows by name: ACEITE, AGUA (exempt), ARROZ...
    const QVariant exempt = table->model()->index(1, 1).data(Qt::ForegroundRole);
    QVERIFY(exempt.isValid());
    // The role holds a brush, so the colour has to be taken out of it.
    QCOMPARE(exempt.value<QBrush>().color(), QColor(Qt::red));
    QVERIFY(!table->model()->index(0, 1).data(Qt::ForegroundRole).isValid());
    // Only the name column is marked.
    QVERIFY(!table->model()->index(1, 0).data(Qt::ForegroundRole).isValid());
}

void ArticleWindowsTest::theCodeTabLocatesOnTheTypedNumber()
{
    fillMasters();
    auto* browse = startBrowse<BROWSEARTICULO>();
    BrowseList& list = browse->browseList(0);
    // Tab 1 lists by code, so a typed digit is looked up as a number, not as the start of a name.
    browse->control<QTabWidget>(BROWSEARTICULO::Sheet)->setCurrentIndex(1);
    QTest::keyClicks(list.table(), "4");
    QCOMPARE(browse->articles.rec.ARTCOD, 4);
    // Buffer and highlighted cell are checked apart, as either could move without the other.
    QCOMPARE(list.table()->currentIndex().siblingAtColumn(1).data().toString().trimmed(), QString("CERVEZA"));
    // What was typed shows over the list until it is rubbed out.
    QVERIFY(list.typedLocator() && list.typedLocator()->isVisible());
    QCOMPARE(list.typedLocator()->text(), QString("4"));
    // One character was typed, so a single Backspace empties the text and hides the label.
    QTest::keyClick(list.table(), Qt::Key_Backspace);
    QVERIFY(!list.typedLocator()->isVisible());
}

// Typing, rubbing out, a taller window and a bigger font: after each, what was typed shows whole over
// the list's lower edge, in a box as wide as the label's own layout of the text would make it.
void ArticleWindowsTest::theTypedNameShowsWholeOnTheListsLowerEdge()
{
    fillMasters();
    auto* browse = startBrowse<BROWSEARTICULO>();
    BrowseList& list = browse->browseList(0);
    QTableView* table = list.table();
    // One turn of the loop: the window or the font grows first, then the keys are typed, so the
    // label has to fit the new size at the next key.
    struct Step {
        QString typed; // empty: rub one letter out
        int taller = 0; // pixels the window grows first
        int pointSize = 0; // the label's font grows to it first
        QString shown;
    };
    // The steps build on each other, and the last member is the whole text after the step. It
    // grows well past AZUCAR, the longest name that matches it, and must still be shown in full.
    const Step steps[] = {
        { "A", 0, 0, "A" },
        { "Z", 0, 0, "AZ" },
        { "UCAR ÑANDÚ MUY LARGO", 0, 0, "AZUCAR ÑANDÚ MUY LARGO" },
        { "", 0, 0, "AZUCAR ÑANDÚ MUY LARG" },
        { "O", 160, 0, "AZUCAR ÑANDÚ MUY LARGO" },
        { "", 0, 0, "AZUCAR ÑANDÚ MUY LARG" },
        { "W", 0, 20, "AZUCAR ÑANDÚ MUY LARGW" },
    };
    for (const Step& step : steps) {
        if (step.taller) {
            QWidget* window = browse->hostWindow();
            window->resize(window->width(), window->height() + step.taller);
            // Delivers the resize, so the list has its new height before the next key is typed.
            QApplication::processEvents();
        }
        if (step.pointSize) {
            QFont font = list.typedLocator()->font();
            font.setPointSize(step.pointSize);
            list.typedLocator()->setFont(font);
        }
        if (step.typed.isEmpty())
            QTest::keyClick(table, Qt::Key_Backspace);
        else
            QTest::keyClicks(table, step.typed);
        QLabel* label = list.typedLocator();
        const QByteArray what = step.shown.toUtf8();
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->text(), step.shown);
        // The width may be off by two pixels; the height must match exactly.
        QVERIFY2(std::abs(label->width() - label->sizeHint().width()) <= 2, what);
        QCOMPARE(label->height(), label->sizeHint().height());
        const QRect area = table->viewport()->rect();
        // A widget's geometry is relative to its parent, so this comparison relies on the label
        // lying directly on the viewport.
        QVERIFY2(area.contains(label->geometry()), what);
        // At most three pixels may separate the label from the lower edge.
        QVERIFY2(area.bottom() - label->geometry().bottom() <= 3, what);
    }
    // The last text, "AZUCAR ÑANDÚ MUY LARGW", has 22 characters, one Backspace for each.
    for (int letter = 0; letter < 22; ++letter)
        QTest::keyClick(table, Qt::Key_Backspace);
    QVERIFY(!list.typedLocator()->isVisible());
}

void ArticleWindowsTest::thePickListAnswersTheChosenArticleAndStartsByName()
{
    fillMasters();
    auto* pick = open<BROWSEARTICULO>(Request::Select);
    QVERIFY(pick->hostWindow());
    QVERIFY(pick->control<QPushButton>(BROWSEARTICULO::Select)->isVisible());
    BrowseList& list = pick->browseList(0);
    QCOMPARE(list.sortOrder(), int(BROWSEARTICULO::ByName));
    // Two steps from ACEITE over AGUA to ARROZ. By name the third row is article 1, so a list that
    // started by code would answer article 3.
    QTest::keyClick(list.table(), Qt::Key_Down);
    QTest::keyClick(list.table(), Qt::Key_Down); // ARROZ
    pick->press(BROWSEARTICULO::Select);
    QVERIFY(pick->hasReturned());
    QVERIFY(pick->answer().completed());
    QCOMPARE(pick->answer().recordAs<Articulo>()->ARTCOD, 1);

    // The same window opened without a request to select does not offer the button.
    auto* browse = startBrowse<BROWSEARTICULO>();
    QVERIFY(!browse->control<QPushButton>(BROWSEARTICULO::Select)->isVisible());
}

void ArticleWindowsTest::withoutAccessThePickListAnswersCancelled()
{
    fillMasters();
    // Overrides what init granted; with no right left, begin must refuse.
    rights_->masks["BrowseArticulo"] = 0;
    // An object on the stack is enough here: begin fails, so no window stays open after the test.
    BROWSEARTICULO pick;
    QVERIFY(!pick.begin({ Request::Select, {} }, Procedure::Mode::Called, frame_.get()));
    // The caller still finds an answer, and it says that nothing was chosen.
    QVERIFY(!pick.answer().completed());
}

void ArticleWindowsTest::theUnitPickListShowsOnlyTheArticlesUnits()
{
    fillMasters();
    store<Equivale>({ equivalence(1, 1, 1.0), equivalence(1, 2, 12.0), equivalence(2, 2, 24.0) });
    Precios row;
    // The price row is the caller's record, and its article code is what the list ranges on.
    row.ARTCOD = 1;
    auto pick = ProcedureRegistry::instance().make("SELECTUNIDADES_PRECIOS");
    QVERIFY(pick);
    auto* raw = static_cast<masters::SelectUnidades*>(pick.get());
    QVERIFY(raw->begin({ Request::Select, row }, Procedure::Mode::Called, frame_.get()));
    // Given up only after begin has succeeded; if a check above fails, pick still owns the object
    // and deletes it.
    pick.release();
    BrowseList& list = raw->browseList(0);
    QCOMPARE(column(list.table(), 0), (QStringList { "UNIDAD", "CAJA" }));
    QCOMPARE(column(list.table(), 1), (QStringList { "1.000", "12.000" }));
    // No unit here starts with 9, and the typed digit must change nothing. One Down then reaches
    // CAJA, which shows the highlight was still on the first row.
    QTest::keyClicks(list.table(), "9");
    QCOMPARE(column(list.table(), 0), (QStringList { "UNIDAD", "CAJA" }));
    QTest::keyClick(list.table(), Qt::Key_Down);
    raw->press(masters::SelectUnidades::Select);
    QVERIFY(raw->answer().completed());
    QCOMPARE(raw->answer().recordAs<Equivale>()->UNDCOD, 2);
    // The answer is the article's own unit row, so the caller gets the factor along with the
    // unit's code.
    QCOMPARE(raw->answer().recordAs<Equivale>()->EQUIVALENCIA, 12.0);

    // An article without units: an empty list, and Cerrar answers cancelled.
    Precios none;
    // ACEITE exists as an article but has no unit row in this test.
    none.ARTCOD = 5;
    auto empty = ProcedureRegistry::instance().make("SELECTUNIDADES_PRECIOS");
    auto* emptyRaw = static_cast<masters::SelectUnidades*>(empty.get());
    QVERIFY(emptyRaw->begin({ Request::Select, none }, Procedure::Mode::Called, frame_.get()));
    empty.release();
    QCOMPARE(emptyRaw->browseList(0).table()->model()->rowCount(), 0);
    emptyRaw->press(masters::SelectUnidades::Close);
    QVERIFY(emptyRaw->hasReturned());
    QVERIFY(!emptyRaw->answer().completed());
}

// The two units sort in opposite ways by name and by code, so neither order can pass for the other
// when the tab changes.
void ArticleWindowsTest::theUnitsBrowseSortsByNameAndByCode()
{
    fillMasters();
    auto* browse = startBrowse<BROWSEUNIDADES>();
    QVERIFY(browse);
    BrowseList& list = browse->browseList(0);
    QCOMPARE(column(list.table(), 1), (QStringList { "CAJA", "UNIDAD" }));
    browse->control<QTabWidget>(BROWSEUNIDADES::Sheet)->setCurrentIndex(1);
    QCOMPARE(column(list.table(), 1), (QStringList { "UNIDAD", "CAJA" }));
    QCOMPARE(column(list.table(), 0), (QStringList { "001", "002" }));
}

} // namespace vlm::test

// Stands at the end because the moc output included below needs the whole class.
VELMOR_QT_TEST_MAIN(tst_article_windows, vlm::test::ArticleWindowsTest)
#include "article_windows_test.moc"
