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

#include "concession/menus/windows/browse_concesio.h"
#include "concession/menus/windows/update_concesio.h"
#include "concession/procedures.h"
#include "dictionary/records/concesio.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/window_test_bench.h"

#include <string>
#include <vector>

namespace vlm::test {

using namespace concession;

class MenuWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aNewConcessionaireTakesTheNextCodeAndACancelledOneLeavesNothing();
    void aNameRepeatedInOtherLetterCaseIsRefused();
    void blankNamesShowOnlyByCode();
    void thePickListOpensAtTheTopAndChoosesNothingFromAnEmptyList();
    void theHistoryKeyFillsTheNameOnly();

private:
    static void addConcessionaire(Long code, const char* name);
    static QStringList codes(const BROWSECONCESIO& browse, int tab);
};

void MenuWindowsTest::initTestCase()
{
    registerProcedures(ProcedureRegistry::instance());
}

void MenuWindowsTest::init()
{
    openBench();
    rights_->masks["BrowseConcesio"] = 0xF;
}

void MenuWindowsTest::cleanup()
{
    closeBench();
}

void MenuWindowsTest::addConcessionaire(Long code, const char* name)
{
    addRecord<Concesio>([&](Concesio& r) { r = Concesio { .CCSCOD = code, .NOMBRE = name }; });
}

QStringList MenuWindowsTest::codes(const BROWSECONCESIO& browse, int tab)
{
    browse.control<QTabWidget>(BROWSECONCESIO::Sheet)->setCurrentIndex(tab);
    return column(browse, 0);
}

void MenuWindowsTest::aNewConcessionaireTakesTheNextCodeAndACancelledOneLeavesNothing()
{
    struct Step {
        const char* why;
        std::vector<Long> present;
        QString drawn;
    };
    const Step steps[] = {
        { "an empty file starts at 1", {}, "001" },
        { "the highest plus one", { 1, 2, 7 }, "008" },
    };
    for (const Step& step : steps) {
        for (Long code : step.present)
            addConcessionaire(code, "");
        const std::size_t before = all<Concesio>("KeyCCSCod").size();
        for (int twice = 0; twice < 2; ++twice) { // a cancelled code is drawn again
            auto* form = open<UPDATECONCESIO>(Request::Insert);
            QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando un Concesionario"));
            QVERIFY2(form->control<QLineEdit>(UPDATECONCESIO::Code)->text().trimmed() == step.drawn, step.why);
            form->press(form->cancelButton());
            QCOMPARE(all<Concesio>("KeyCCSCod").size(), before);
        }
    }
}

void MenuWindowsTest::aNameRepeatedInOtherLetterCaseIsRefused()
{
    addConcessionaire(1, "MINERA CHUNGAR ÑAÑA");
    auto* form = open<UPDATECONCESIO>(Request::Insert);
    type(form, UPDATECONCESIO::Name, "minera chungar ñaña");
    form->press(form->okButton());
    QVERIFY(warned(24, "Nombre"));
    QVERIFY(!form->hasReturned());
    type(form, UPDATECONCESIO::Name, "MINERA ATACOCHA");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(all<Concesio>("KeyCCSCod").size(), std::size_t(2));
}

void MenuWindowsTest::blankNamesShowOnlyByCode()
{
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
    bool selectEnabled = true;
    bool pressed = true;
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
        highlighted = row(pick, pick.browseList(0).table()->currentIndex().row());
        QVERIFY(pick.press(BROWSECONCESIO::Select));
    });
    answer = callProcedure("BROWSECONCESIO", { Request::Select, Concesio { .CCSCOD = 2 } }, frame_.get());
    QCOMPARE(highlighted, (QStringList { "001", "ANTAMINA" }));
    QVERIFY(answer.completed());
    QCOMPARE(answer.recordAs<Concesio>()->CCSCOD, 1);
}

// The code is drawn, never typed: Ctrl+' brings back the last name saved and leaves the code alone.
void MenuWindowsTest::theHistoryKeyFillsTheNameOnly()
{
    auto* first = open<UPDATECONCESIO>(Request::Insert);
    type(first, UPDATECONCESIO::Name, "SHOUGANG");
    first->press(first->okButton());
    auto* second = open<UPDATECONCESIO>(Request::Insert);
    for (int entry : { UPDATECONCESIO::Code, UPDATECONCESIO::Name }) {
        second->control(entry)->setFocus();
        QTest::keyClick(second->control(entry), Qt::Key_Apostrophe, Qt::ControlModifier);
    }
    QCOMPARE(second->control<QLineEdit>(UPDATECONCESIO::Code)->text().trimmed(), QString("002"));
    QCOMPARE(second->control<QLineEdit>(UPDATECONCESIO::Name)->text().trimmed(), QString("SHOUGANG"));
    second->press(second->cancelButton());
}

} // namespace vlm::test

QTEST_MAIN(vlm::test::MenuWindowsTest)
#include "menu_windows_test.moc"
