// The line, unit and unit-equivalence forms, driven as their lists call them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/all_files.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"
#include "masters/procedures.h"
#include "masters/windows/update_equivale.h"
#include "masters/windows/update_linea.h"
#include "masters/windows/update_unidades.h"
#include "shell/support/form/form_history.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

using namespace masters;

// Each test opens a form with a request and, where one is needed, a record, as a list would, then
// works it through its entries and buttons. The outcome is judged three ways: the answer the form
// gives, the warnings it raised, and the rows left in the file.
class LineUnitFormsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase() { masters::registerProcedures(ProcedureRegistry::instance()); }
    void init();
    void cleanup();

    void aLineIsWrittenOnlyAtOkAndARepeatedCodeOrNameIsRefusedWithItsLabel();
    void unitsAreNumberedFromOneAndCancellingLeavesNothing();
    void aUnitNameRepeatedInOtherCaseIsRefusedButBlankNamesMayRepeat();
    void aUnitWithABlankNameCanBeChangedAndDeleted();
    void aRepeatedArticleAndUnitIsRefusedAsControl();
    void aMissingUnitAsksThePickListAndIsNotSavedWhenStillMissing();
    void changingAFactorKeepsTheLastSaleAndTheScratchStock();

private:
};

void LineUnitFormsTest::init()
{
    openBench();
    // Of the three forms only the line form is given a mask here; the line test later sets it to 0
    // to see the form refused.
    rights_->masks["UpdateLinea"] = 1;
}

void LineUnitFormsTest::cleanup()
{
    closeBench();
}

void LineUnitFormsTest::aLineIsWrittenOnlyAtOkAndARepeatedCodeOrNameIsRefusedWithItsLabel()
{
    Linea existing;
    existing.LINCOD = "BEB";
    existing.LINNOM = "BEBIDAS";
    {
        // The inner block ends the file object before any form opens the same file.
        File<Linea> lines;
        QVERIFY(lines.open());
        lines.rec = existing;
        QVERIFY(lines.add());
    }
    struct Case {
        const char* code;
        const char* name;
        const char* label;
    };
    // Each case breaks one unique key and respects the other: beb repeats the code BEB, and
    // bebidas repeats the name BEBIDAS. Letter case does not count in either key.
    for (const Case& c : { Case { "beb", "GASEOSAS", "Codigo" }, Case { "GAS", "bebidas", "Nombre" } }) {
        // The warnings are compared as a whole list, so those of the previous case have to go
        // first.
        warnings_->shown.clear();
        UPDATELINEA* form = open<UPDATELINEA>(Request::Insert);
        QVERIFY(form->hostWindow());
        QCOMPARE(all<Linea>().size(), std::size_t { 1 }); // nothing is written before OK
        type(form, UPDATELINEA::Code, c.code);
        type(form, UPDATELINEA::Name, c.name);
        form->press(form->okButton());
        QVERIFY2(!form->hasReturned(), c.label);
        QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
        QVERIFY2(warned(24, c.label), c.label);
        // The focus goes to Code in both cases, even when it was the name that clashed.
        QCOMPARE(QApplication::focusWidget(), form->control(UPDATELINEA::Code));
        form->press(form->cancelButton());
    }
    QCOMPARE(all<Linea>().size(), std::size_t { 1 });

    UPDATELINEA* form = open<UPDATELINEA>(Request::Insert);
    QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando registro a Lineas"));
    type(form, UPDATELINEA::Code, "GAS");
    type(form, UPDATELINEA::Name, "GASEOSAS");
    type(form, UPDATELINEA::Margin, "12.5");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<Linea>().back().PORUTI, 12.5);

    // Without the right the form never gets a window and answers Cancelled at once.
    rights_->masks["UpdateLinea"] = 0;
    UPDATELINEA* refused = open<UPDATELINEA>(Request::Insert);
    QVERIFY(!refused->hostWindow());
    QCOMPARE(refused->answer().response, Response::Cancelled);
}

void LineUnitFormsTest::unitsAreNumberedFromOneAndCancellingLeavesNothing()
{
    UPDATEUNIDADES* first = open<UPDATEUNIDADES>(Request::Insert);
    QVERIFY(first->hostWindow());
    QCOMPARE(first->hostWindow()->windowTitle(), QString("Agregando registro a Unidades de Medida"));
    // The first unit is numbered 1, shown as 001. The code is given by the form, so the focus
    // starts on the name.
    QCOMPARE(first->control<QLineEdit>(UPDATEUNIDADES::Code)->text().trimmed(), QString("001"));
    QCOMPARE(QApplication::focusWidget(), first->control(UPDATEUNIDADES::Name));
    type(first, UPDATEUNIDADES::Name, "UNIDAD");
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);

    UPDATEUNIDADES* second = open<UPDATEUNIDADES>(Request::Insert);
    QCOMPARE(second->control<QLineEdit>(UPDATEUNIDADES::Code)->text().trimmed(), QString("002"));
    // Unlike a line, a unit has its row written as soon as the insert form opens, which reserves
    // its number: two rows exist while the second form is still open. Cancel has to take that row
    // away again.
    QCOMPARE(all<Unidades>().size(), std::size_t { 2 });
    second->press(second->cancelButton());
    QCOMPARE(all<Unidades>().size(), std::size_t { 1 });
}

void LineUnitFormsTest::aUnitNameRepeatedInOtherCaseIsRefusedButBlankNamesMayRepeat()
{
    File<Unidades> units;
    QVERIFY(units.open());
    units.rec.UNDCOD = 1;
    units.rec.UNDNOM = "CAJA";
    QVERIFY(units.add());
    units.rec.UNDCOD = 2;
    units.rec.UNDNOM = "";
    QVERIFY(units.add());

    UPDATEUNIDADES* form = open<UPDATEUNIDADES>(Request::Insert);
    // Differs from CAJA in letter case only, and that still counts as a repeat.
    type(form, UPDATEUNIDADES::Name, "caja");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QVERIFY(warned(24, "Nombre"));
    QCOMPARE(QApplication::focusWidget(), form->control(UPDATEUNIDADES::Name));
    // The refused form stays usable, so the name is blanked and OK pressed again. Unit 2 already
    // has a blank name, and a second one is accepted.
    type(form, UPDATEUNIDADES::Name, "");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<Unidades>().size(), std::size_t { 3 });
    QCOMPARE(all<Unidades>().back().UNDNOM.str(), std::string(""));
}

void LineUnitFormsTest::aUnitWithABlankNameCanBeChangedAndDeleted()
{
    File<Unidades> units;
    QVERIFY(units.open());
    units.rec.UNDCOD = 1;
    units.rec.UNDNOM = "";
    units.rec.UNDABR = "X";
    QVERIFY(units.add());

    // After add, units.rec still holds the row just written, so it can be passed as the record the
    // list had highlighted.
    UPDATEUNIDADES* change = open<UPDATEUNIDADES>(Request::Change, units.rec);
    QVERIFY(change->hostWindow());
    QCOMPARE(change->hostWindow()->windowTitle(), QString("Cambiando registro a Unidades de Medida"));
    type(change, UPDATEUNIDADES::Name, "PAQUETE");
    change->press(change->okButton());
    QCOMPARE(change->answer().response, Response::Completed);
    QCOMPARE(all<Unidades>().front().UNDNOM.str(), std::string("PAQUETE"));

    units.rec.UNDCOD = 2;
    units.rec.UNDNOM = "";
    QVERIFY(units.add());
    // The single Ok confirms the deletion, and nothing else has to be pressed. The blank name does
    // not keep the row from being found and removed, and the renamed unit 1 is what remains.
    warnings_->answers = { WarningButton::Ok };
    UPDATEUNIDADES* removal = open<UPDATEUNIDADES>(Request::Delete, units.rec);
    QCOMPARE(removal->answer().response, Response::Completed);
    QCOMPARE(all<Unidades>().size(), std::size_t { 1 });
}

void LineUnitFormsTest::aRepeatedArticleAndUnitIsRefusedAsControl()
{
    File<Articulo> articles;
    QVERIFY(articles.open());
    articles.rec.ARTCOD = 10;
    articles.rec.ARTNOM = "GASEOSA 500ML";
    QVERIFY(articles.add());
    File<Unidades> units;
    QVERIFY(units.open());
    units.rec.UNDCOD = 1;
    units.rec.UNDNOM = "UNIDAD";
    QVERIFY(units.add());
    File<Equivale> rows;
    QVERIFY(rows.open());
    rows.rec.ARTCOD = 10;
    rows.rec.UNDCOD = 1;
    rows.rec.EQUIVALENCIA = 1.0;
    QVERIFY(rows.add());

    // Only the article is filled in, and the form looks up its name from that code.
    Equivale fresh;
    fresh.ARTCOD = 10;
    UPDATEEQUIVALE* form = open<UPDATEEQUIVALE>(Request::Insert, fresh);
    QVERIFY(form->hostWindow());
    QCOMPARE(form->hostWindow()->windowTitle(), QString("Record Will Be Added"));
    QCOMPARE(form->control<QLineEdit>(UPDATEEQUIVALE::ArticleName)->text().trimmed(), QString("GASEOSA 500ML"));
    type(form, UPDATEEQUIVALE::Unit, "1");
    // Leaving the unit entry looks up the name as well, so it is already shown before OK.
    QCOMPARE(form->control<QLineEdit>(UPDATEEQUIVALE::UnitName)->text().trimmed(), QString("UNIDAD"));
    type(form, UPDATEEQUIVALE::Factor, "12");
    // The key is article plus unit, so 10 with 1 is a repeat even though the factor is 12 instead
    // of 1. The warning labels that key Control.
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
    QVERIFY(warned(24, "Control"));
    form->press(form->cancelButton());
    QCOMPARE(all<Equivale>().size(), std::size_t { 1 });
}

void LineUnitFormsTest::aMissingUnitAsksThePickListAndIsNotSavedWhenStillMissing()
{
    File<Articulo> articles;
    QVERIFY(articles.open());
    articles.rec.ARTCOD = 10;
    articles.rec.ARTNOM = "GASEOSA 500ML";
    QVERIFY(articles.add());
    int picks = 0;
    std::optional<CallAnswer> pickAnswer;
    // Calls to other procedures get nullopt and are not answered here. pickAnswer is captured by
    // reference, so the test can change what the next pick gives; while it is unset, the pick
    // counts as cancelled.
    interceptCalls([&](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        if (name != "BROWSEUNIDADES")
            return std::nullopt;
        ++picks;
        return pickAnswer.value_or(CallAnswer {});
    });
    Equivale fresh;
    fresh.ARTCOD = 10;
    UPDATEEQUIVALE* form = open<UPDATEEQUIVALE>(Request::Insert, fresh);
    type(form, UPDATEEQUIVALE::Factor, "12");
    // Restarted so that the count below covers just the lookups made by OK, not those made while
    // typing.
    picks = 0;
    form->press(form->okButton()); // unit 0 is looked up too; the pick is cancelled
    QCOMPARE(picks, 1);
    QVERIFY(!form->hasReturned());
    QCOMPARE(QApplication::focusWidget(), form->control(UPDATEEQUIVALE::Unit));
    // A cancelled pick raises no warning; the form simply stays open with the focus on the unit.
    QVERIFY(warnings_->shown.empty());

    // Unit 9 is in no file. The pick answers Completed with it, yet the form still has to check
    // the code against the units file and refuse it with warning 11.
    Unidades ghost;
    ghost.UNDCOD = 9;
    pickAnswer = CallAnswer { Response::Completed, ghost };
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QVERIFY(warned(11, "Unidad"));
    QVERIFY(warned(11, "Unidades"));
    QVERIFY(all<Equivale>().empty());
}

void LineUnitFormsTest::changingAFactorKeepsTheLastSaleAndTheScratchStock()
{
    File<Articulo> articles;
    QVERIFY(articles.open());
    articles.rec.ARTCOD = 10;
    QVERIFY(articles.add());
    File<Unidades> units;
    QVERIFY(units.open());
    units.rec.UNDCOD = 2;
    units.rec.UNDNOM = "CAJA";
    QVERIFY(units.add());
    File<Equivale> rows;
    QVERIFY(rows.open());
    rows.rec.ARTCOD = 10;
    rows.rec.UNDCOD = 2;
    rows.rec.EQUIVALENCIA = 12.0;
    // Date, price and stock are given values that stand out, because the test does not touch them
    // through the form: a save that rebuilt the row from the form's entries alone would lose them.
    rows.rec.FECHA = 80000;
    rows.rec.PRECIO = 25.5;
    rows.rec.STOCK = 3.0;
    QVERIFY(rows.add());

    UPDATEEQUIVALE* form = open<UPDATEEQUIVALE>(Request::Change, rows.rec);
    QVERIFY(form->hostWindow());
    QCOMPARE(form->hostWindow()->windowTitle(), QString("Record Will Be Changed"));
    type(form, UPDATEEQUIVALE::Factor, "24");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    const Equivale stored = all<Equivale>().front();
    // The factor alone has moved, from 12 to 24; the three fields after it must come back exactly
    // as they were added.
    QCOMPARE(stored.EQUIVALENCIA, 24.0);
    QCOMPARE(stored.FECHA, 80000);
    QCOMPARE(stored.PRECIO, 25.5);
    QCOMPARE(stored.STOCK, 3.0);
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_line_unit_forms, vlm::test::LineUnitFormsTest)
#include "line_unit_forms_test.moc"
