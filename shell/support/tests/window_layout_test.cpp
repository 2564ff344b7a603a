/*
 * Checks that a window declared as a layout of controls, entries and pictures becomes working Qt
 * widgets. Apart from the calendar test, which drives a whole sample form through a modal call,
 * the tests pass a layout to LayoutBuilder::build and reach the widgets through the returned
 * WindowControls, by their place in the declaration counted from 1. Tests of stored values also
 * register variables with FieldBindings, attach it to the controls and call display, in that
 * order, before they type or click. Several tests share the layout of everyKind, so the numbers
 * they use depend on its order.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "dictionary/whole_figures.h"
#include "shell/support/calendar_popup.h"
#include "shell/support/field_bindings.h"
#include "shell/support/layout_builder.h"
#include "shell/support/procedure_call.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/sample_procedures.h"
#include "shell/support/tests/shown_whole.h"

#include <map>
#include <memory>

namespace vlm::test {

namespace {

// A window with one control of each kind, tabs included.
WindowLayout everyKind()
{
    // Numbers run depth first: a container takes its number before what it holds. The sheet is 5,
    // its first page 6, that page's controls 7 to 10, and the second page comes only then, as 11.
    // A control put in anywhere but at the end moves the numbers after it, and the tests that use
    // this layout name controls by those numbers.
    return { .kind = WindowKind::Child,
        .title = "Muestra",
        .controls = {
            prompt("&Código:"), // 1
            entry("NOT:CODE", "@n6"), // 2
            prompt("&Nombre:"), // 3
            entry("NOT:NAME", "@s20").withTip("El nombre"), // 4
            sheet({
                // 5
                tab("General",
                    {
                        // 6
                        prompt("&Fecha:"), // 7
                        entry("NOT:DAY", "@d6"), // 8
                        calendarButton("NOT:DAY"), // 9
                        check("&Activo", "NOT:KIND"), // 10
                    }),
                tab("Clase",
                    {
                        // 11
                        option("Clase", "LOC:Clase",
                            {
                                // 12
                                radio("&Compra", "C"), // 13
                                radio("&Venta", "V"), // 14
                            }),
                        combo("LOC:Moneda", { "SOLES", "DOLARES" }), // 15
                    }),
            }),
            list("NOT:CODE", { { "Código", "NOT:CODE", "@n6", 6 } }), // 16
            staticText("Fin"), // 17
            button("&Aceptar").asDefault(), // 18
            button("Cancelar"), // 19
        } };
}

// The next of the listed controls the Tab key reaches from `from`.
QWidget* nextByTab(QWidget* from, const WindowControls& controls)
{
    // A control with a focus proxy never holds the focus itself, so the walk starts and ends at
    // the proxy.
    QWidget* start = from->focusProxy() ? from->focusProxy() : from;
    // Qt's focus chain is a ring; coming back to the start means every widget in it was seen.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
        for (int n = 1; n <= controls.count(); ++n) {
            QWidget* c = controls.widget(n);
            // The chain also holds widgets that are no listed control, such as the inner parts of
            // a table or a scroll area, and these are walked over. A listed one counts if its own
            // policy takes Tab. Visibility and enabling are not looked at, so controls on a
            // sheet's hidden page are found too.
            if (c != from && (w == c || w == c->focusProxy()) && (c->focusPolicy() & Qt::TabFocus))
                return c;
        }
    // No other control takes Tab; a comparison with the expected widget then fails.
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared here. A slot ending in _data
// fills the table for the slot of the same name without the ending, which then runs once for each
// row. There is no init or cleanup slot: each test makes its own window and values, and nothing
// passes from one to the next.
class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAreNumberedInDeclaredOrderThroughSheetsAndGroups();
    void theTabKeyFollowsTheDeclaredOrder();
    void tabPassesButtonsAndNamesByAndF2PressesTheEntrysButton();
    void whatIsTypedReplacesTheValueOfAnEntryReachedByKeyboard_data();
    void whatIsTypedReplacesTheValueOfAnEntryReachedByKeyboard();
    void theButtonsTheWindowEndsWithStandOutsideTheScrolling();
    void aListsColumnsHoldTheirWidestValuesInTheFontTheirWindowPaints();
    void promptsLabelTheirEntries();
    void entriesShowAndTakeValuesThroughTheirPictures();
    void anEntryRefusesWhatItsPictureCannotRead();
    void checksOptionsAndCombosStoreTheirValues();
    void aGroupWithNoButtonOnKeepsItsStoredValue();
    void theCalendarButtonFillsItsDateEntry();
    void aTextEntryHoldsItsFieldsCharactersOnOneLine();
    void aHostileNamePastedIsKeptOnOneLineAndCutAtWholeCharacters_data();
    void aHostileNamePastedIsKeptOnOneLineAndCutAtWholeCharacters();
};

void WindowLayoutTest::controlsAreNumberedInDeclaredOrderThroughSheetsAndGroups()
{
    const WindowLayout layout = everyKind();
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);

    // The sheet, its two pages and the option group count as controls as well as what they hold,
    // hence 19.
    QCOMPARE(controls.count(), 19);
    QCOMPARE(static_cast<int>(numberedControls(layout).size()), 19);
    QCOMPARE(window.windowTitle(), QString("Muestra"));
    QVERIFY(controls.as<QLabel>(1));
    QVERIFY(controls.as<QLineEdit>(2));
    QCOMPARE(controls.as<QLineEdit>(4)->toolTip(), QString("El nombre"));
    auto* tabs = controls.as<QTabWidget>(5);
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    // A page's number leads to the very widget the tab widget shows, not to a wrapper around it.
    QCOMPARE(tabs->widget(0), controls.widget(6));
    QCOMPARE(tabs->tabText(1), QString("Clase"));
    QVERIFY(controls.widget(6)->isAncestorOf(controls.widget(8)));
    QVERIFY(controls.as<QToolButton>(9));
    QVERIFY(controls.as<QCheckBox>(10));
    QVERIFY(controls.widget(11)->isAncestorOf(controls.widget(14)));
    QVERIFY(controls.as<QGroupBox>(12)->isAncestorOf(controls.widget(13)));
    QVERIFY(controls.as<QRadioButton>(14));
    QCOMPARE(controls.as<QComboBox>(15)->count(), 2);
    auto* list = controls.as<QTableView>(16);
    QVERIFY(list);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QString("Código"));
    QCOMPARE(controls.as<QLabel>(17)->text(), QString("Fin"));
    QVERIFY(controls.as<QPushButton>(18)->isDefault());
    // The calendar button, 9, names NOT:DAY too, so the kind is needed to single out the entry, 8.
    QCOMPARE(controls.numberOf("NOT:DAY", ControlKind::Entry), 8);
    QCOMPARE(controls.numberOf(controls.widget(19)), 19);
    // A number past the last gives a null pointer, which the caller can test.
    QVERIFY(!controls.widget(20));
}

void WindowLayoutTest::theTabKeyFollowsTheDeclaredOrder()
{
    const WindowLayout layout = everyKind();
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    // Left out are the prompts and the text (1, 3, 7, 17), the pages (6, 11) and the group box
    // (12), which take no Tab. The sheet, 5, is a stop of its own. Both radio buttons are listed
    // because the chain is read directly instead of pressing Tab.
    const std::vector<int> order { 2, 4, 5, 8, 10, 13, 14, 15, 16, 18, 19 }; // the calendar button (9) is passed by
    // Eleven stops make ten neighbouring pairs; the step from the last back to the first is not
    // checked.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QVERIFY2(nextByTab(controls.widget(order[i]), controls) == controls.widget(order[i + 1]),
            qPrintable(QString("after control %1").arg(order[i])));
}

// A lookup row as the forms declare it: a "..." before or after its code, and the name found beside it.
void WindowLayoutTest::tabPassesButtonsAndNamesByAndF2PressesTheEntrysButton()
{
    // The two "..." buttons stand on opposite sides of their entries: 2 comes before entry 3,
    // while 7 comes after entry 6. Both sit next to an entry, so F2 has to find the right one in
    // either arrangement.
    const WindowLayout layout { .kind = WindowKind::Child,
        .controls = {
            prompt("ALMACEN :"), // 1
            button("..."), // 2
            entry("NOT:CODE", "@n6"), // 3
            entry("NOT:NAME", "@s20").asReadOnly(), // 4
            prompt("CLIENTE :"), // 5
            entry("LOC:Client", "@n6"), // 6
            button("..."), // 7
            entry("LOC:ClientName", "@s30").asReadOnly(), // 8
            prompt("FECHA :"), // 9
            entry("NOT:DAY", "@d6"), // 10
            calendarButton("NOT:DAY"), // 11
            button("OK").asDefault(), // 12
        } };
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    // From 3 the key passes the read-only name, 4, and the prompt, 5. From 6 it passes button 7,
    // name 8 and prompt 9. From 10 it passes the calendar button but does stop at OK, which is a
    // button with a caption of its own.
    QCOMPARE(nextByTab(controls.widget(3), controls), controls.widget(6));
    QCOMPARE(nextByTab(controls.widget(6), controls), controls.widget(10));
    QCOMPARE(nextByTab(controls.widget(10), controls), controls.widget(12));

    window.show();
    QApplication::setActiveWindow(&window);
    // Focus takes effect only in the active window, so the keys wait until it is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Clicks counted by button number. Reading a number that is not there yet adds it with zero,
    // so a button never pressed compares as 0.
    std::map<int, int> pressed;
    for (const int button : { 2, 7, 11 })
        QObject::connect(
            controls.as<QAbstractButton>(button), &QAbstractButton::clicked, [&pressed, button] { ++pressed[button]; });
    // Each pair is an entry and the button F2 must press from it.
    const std::pair<int, int> keyOnButton[] = { { 3, 2 }, { 6, 7 }, { 10, 11 } };
    for (const auto& [entry, button] : keyOnButton) {
        controls.widget(entry)->setFocus();
        QTest::keyClick(controls.widget(entry), Qt::Key_F2);
        QVERIFY2(pressed[button] == 1, qPrintable(QString("F2 in control %1").arg(entry)));
    }
    controls.widget(12)->setFocus();
    QTest::keyClick(controls.widget(12), Qt::Key_F2); // F2 elsewhere presses nothing
    // The whole map is compared, so a second click on any of the three buttons fails here as well.
    QCOMPARE(pressed, (std::map<int, int> { { 2, 1 }, { 7, 1 }, { 11, 1 } }));
    controls.widget(2)->setEnabled(false); // a pick the window does not allow now
    controls.widget(3)->setFocus();
    QTest::keyClick(controls.widget(3), Qt::Key_F2);
    // The count stays at the 1 left by the first round: F2 does not get past a disabled button.
    QCOMPARE(pressed[2], 1);
}

// A code entry showing 0000 (a line form opened for its next line, an entry a refusal sends the user
// back to) takes a typed code in place of the zeros, however the focus came to it; a click places the
// cursor where it fell.
void WindowLayoutTest::whatIsTypedReplacesTheValueOfAnEntryReachedByKeyboard_data()
{
    // Both columns are strings: how the focus reaches the entry, and the text expected after a
    // single 7 is typed.
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("typed");
    QTest::newRow("the window opens on it") << "opened"
                                            << "7";
    QTest::newRow("the window puts the focus on it") << "set"
                                                     << "7";
    QTest::newRow("Tab") << "tab"
                         << "7";
    QTest::newRow("Shift+Tab") << "backtab"
                               << "7";
    // The cursor lands before the first zero with nothing selected, so the 7 goes in front: 7 and
    // 0000 make 70000. In the rows above, the value is replaced and only 7 remains.
    QTest::newRow("a click before its value") << "click"
                                              << "70000";
}

void WindowLayoutTest::whatIsTypedReplacesTheValueOfAnEntryReachedByKeyboard()
{
    QFETCH(QString, arrival);
    QFETCH(QString, typed);
    // The tested entry has a neighbour on each side, so that Tab can come from 1 and Shift+Tab
    // from 3. Six characters leave room for the five of 70000.
    const WindowLayout layout { .kind = WindowKind::Child,
        .controls = {
            entry("LOC:Before", "@s6"), // 1
            entry("LOC:Code", "@s6"), // 2
            entry("LOC:After", "@s6"), // 3
        } };
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    for (const int number : { 1, 2, 3 })
        controls.as<QLineEdit>(number)->setText(QStringLiteral("0000"));
    auto* code = controls.as<QLineEdit>(2);
    // Done before the window is shown: Qt remembers the choice and gives that widget the focus
    // once the window is active. For "opened" this is already the tested entry; the other rows
    // start next to it.
    controls.widget(arrival == "opened" ? 2 : arrival == "backtab" ? 3 : 1)->setFocus();
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // "opened" has no branch, since the focus is there already. The click falls one pixel inside
    // the left margin at half height, before the first digit.
    if (arrival == "set")
        code->setFocus();
    else if (arrival == "tab")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    else if (arrival == "backtab")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    else if (arrival == "click")
        QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(code->contentsMargins().left() + 1, code->height() / 2));
    // keyClicks sends its keys to the widget it is given, whether focused or not, so the arrival
    // has to be checked separately.
    QCOMPARE(QApplication::focusWidget(), code);
    QTest::keyClicks(code, QStringLiteral("7"));

    QCOMPARE(code->text(), typed);
}

// However small the window is made, OK stays in sight: only the fields scroll.
void WindowLayoutTest::theButtonsTheWindowEndsWithStandOutsideTheScrolling()
{
    const WindowLayout layout = everyKind();
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    // Found by its object name, which the builder has to keep as "scroll" for this test to work.
    auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("scroll"));
    QVERIFY(scroll);
    // Too low for the fields of this layout, so that they must scroll.
    window.resize(400, 150);
    window.show();
    // Lets the pending layout work run, so that the scroll bar's range and the button positions
    // are those of the small window.
    QApplication::processEvents();
    // Without something to scroll, the checks below would hold for any layout and prove nothing.
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    for (const int button : { 18, 19 }) {
        QVERIFY(!scroll->isAncestorOf(controls.widget(button)));
        // The button's rectangle is moved into the window's coordinates and must lie inside it
        // whole, not just touch it.
        QVERIFY(window.rect().contains(
            QRect(controls.widget(button)->mapTo(&window, QPoint(0, 0)), controls.widget(button)->size())));
    }
    QVERIFY(scroll->isAncestorOf(controls.widget(17))); // the text before them scrolls with the fields
}

// A window of a font of its own, larger than the program's: the list paints in it, and its figures,
// dates and codes at their widest still show whole.
void WindowLayoutTest::aListsColumnsHoldTheirWidestValuesInTheFontTheirWindowPaints()
{
    // Twice the program's size, so that a column measured in the program's font comes out clearly
    // too narrow.
    const WindowLayout layout = { .kind = WindowKind::Child,
        .title = "Muestra",
        .fontFamily = QApplication::font().family(),
        .fontPoints = 2 * QApplication::font().pointSize(),
        .controls = { list("NOT:CODE",
            { { "Importe", "NOT:AMOUNT", WholeAmountPicture, 15 }, { "Fecha", "NOT:DAY", "@d06b", 10 },
                { "Cd", "NOT:KIND", "@s3", 3 } }) } };
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    auto* table = controls.as<QTableView>(1);
    // The list must really have taken the window's font, or the widths below would be checked
    // against the wrong one.
    QCOMPARE(table->font().pointSize(), layout.fontPoints);
    // One text per column, in column order, each as long as the width declared for it: 15
    // characters, 10 and 3.
    const QStringList widest
        = { QStringLiteral("-999,999,999.99"), QStringLiteral("30/09/2000"), QStringLiteral("ÑÑÑ") };
    for (int column = 0; column < widest.size(); ++column)
        QVERIFY2(columnHoldsWhole(table, column, widest[column]), qPrintable(widest[column]));
}

void WindowLayoutTest::promptsLabelTheirEntries()
{
    const WindowLayout layout = everyKind();
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    // A label's buddy is what its & letter gives the focus to: Alt with the marked letter goes to
    // the entry. The third pair lies inside a sheet's page, so the pairing must work there too.
    QCOMPARE(controls.as<QLabel>(1)->buddy(), controls.widget(2));
    QCOMPARE(controls.as<QLabel>(3)->buddy(), controls.widget(4));
    QCOMPARE(controls.as<QLabel>(7)->buddy(), controls.widget(8));
}

void WindowLayoutTest::entriesShowAndTakeValuesThroughTheirPictures()
{
    const WindowLayout layout = { .controls = {
                                      entry("NOT:CODE", "@n6"),
                                      entry("NOT:AMOUNT", "@n-12.2"),
                                      entry("NOT:DAY", "@d6"),
                                      entry("NOT:NAME", "@s5"),
                                  } };
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    // The bindings write into this very object, as the checks on it further down show, so it is
    // declared before them and outlives them.
    Note note;
    note.CODE = 1234;
    note.AMOUNT = -1234.5;
    note.DAY = toStdDate(2024, 3, 15);
    note.NAME = "ABC";
    FieldBindings bindings;
    bindings.addRecord("NOT", note);
    bindings.attach(controls);
    bindings.display();
    QCOMPARE(controls.as<QLineEdit>(1)->text(), QString("1,234"));
    QCOMPARE(controls.as<QLineEdit>(2)->text(), QString("-1,234.50"));
    QCOMPARE(controls.as<QLineEdit>(3)->text(), QString("15/03/2024"));
    QCOMPARE(controls.as<QLineEdit>(4)->text(), QString("ABC"));

    struct Typed {
        int control;
        QString text;
        QString shown;
    };
    // 2.675 has no exact binary form and is held slightly below its half, so cutting or rounding
    // the raw double would give 2.67; the expected 2.68 asks for decimal rounding. The date is
    // read day first, so 1/2/2025 is the first of February, shown with the month padded and the
    // day not. The last text is cut to the five characters of @s5.
    const Typed typed[] = {
        { 1, "77", "77" },
        { 2, "2.675", "2.68" },
        { 3, "1/2/2025", "1/02/2025" },
        { 4, "ABCDEFGH", "ABCDE" },
    };
    QSignalSpy accepted(&bindings, &FieldBindings::accepted);
    for (const Typed& t : typed) {
        controls.as<QLineEdit>(t.control)->setText(t.text);
        // Accepting stores the value and rewrites the entry through its picture, hence the second
        // look at the text.
        QVERIFY(bindings.accept(t.control));
        QCOMPARE(controls.as<QLineEdit>(t.control)->text(), t.shown);
    }
    QCOMPARE(accepted.count(), 4);
    QCOMPARE(note.CODE, 77);
    // What is stored is the rounded amount the user sees, not the 2.675 that was typed.
    QCOMPARE(note.AMOUNT, 2.68);
    QCOMPARE(note.DAY.value, toStdDate(2025, 2, 1));
    QCOMPARE(note.NAME.str(), std::string("ABCDE"));

    // Accepting when the user leaves the entry.
    auto* code = controls.as<QLineEdit>(1);
    code->setText("88");
    // setText does not emit this signal, so the test sends it; the value must then reach the
    // record without a call to accept.
    emit code->editingFinished();
    QCOMPARE(note.CODE, 88);
}

void WindowLayoutTest::anEntryRefusesWhatItsPictureCannotRead()
{
    const WindowLayout layout = { .controls = {
                                      entry("NOT:AMOUNT", "@n-12.2"),
                                      entry("NOT:DAY", "@d6"),
                                      entry("NOT:KIND", "@n3"),
                                      entry("NOT:CODE", ""),
                                  } };
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    Note note;
    note.AMOUNT = 5;
    note.DAY = toStdDate(2024, 3, 15);
    note.KIND = 7;
    note.CODE = 9;
    FieldBindings bindings;
    bindings.addRecord("NOT", note);
    bindings.attach(controls);
    bindings.display();
    QSignalSpy rejected(&bindings, &FieldBindings::rejected);

    // The texts fail in different ways: "doce" is no number, 31/02/2024 is well formed but no day
    // of the calendar, and 300 has the three digits @n3 allows but is still refused for NOT:KIND.
    // 1e99 would pass as a floating-point number, yet NOT:CODE must not take it.
    const std::pair<int, QString> refused[]
        = { { 1, "doce" }, { 2, "31/02/2024" }, { 3, "300" }, { 4, "1e99" }, { 4, "x" } };
    for (const auto& [number, text] : refused) {
        auto* edit = controls.as<QLineEdit>(number);
        edit->setText(text);
        QVERIFY2(!bindings.accept(number), qPrintable(text));
    }
    // One signal for each refused text; entry 4 is refused twice.
    QCOMPARE(rejected.count(), 5);
    QCOMPARE(note.AMOUNT, 5.0);
    QCOMPARE(note.DAY.value, toStdDate(2024, 3, 15));
    QCOMPARE(note.KIND, Byte { 7 });
    QCOMPARE(note.CODE, 9);
    // A refusal puts the stored value back in the entry, written through the picture: 5 shows
    // again as 5.00.
    QCOMPARE(controls.as<QLineEdit>(1)->text(), QString("5.00"));
    QCOMPARE(controls.as<QLineEdit>(2)->text(), QString("15/03/2024"));
}

void WindowLayoutTest::checksOptionsAndCombosStoreTheirValues()
{
    const WindowLayout layout = everyKind();
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    Note note;
    // Values that belong to no record are bound under their full name. "V" is the second radio
    // button's value, and the currency is the second item of the combo, so neither check below can
    // pass on a default first choice.
    String<1> kind = "V";
    String<10> currency = "DOLARES";
    FieldBindings bindings;
    bindings.addRecord("NOT", note);
    bindings.addLocal("LOC:Clase", kind);
    bindings.addLocal("LOC:Moneda", currency);
    bindings.attach(controls);
    bindings.display();

    QVERIFY(!controls.as<QCheckBox>(10)->isChecked());
    QVERIFY(controls.as<QRadioButton>(14)->isChecked());
    QCOMPARE(controls.as<QComboBox>(15)->currentText(), QString("DOLARES"));

    // A check box and a radio button store at the moment they change, with no call to accept:
    // ticking the box puts 1 in the field, and choosing button 13 stores its "C" in place of "V".
    controls.as<QCheckBox>(10)->setChecked(true);
    QCOMPARE(note.KIND, Byte { 1 });
    controls.as<QRadioButton>(13)->setChecked(true);
    QCOMPARE(kind.str(), std::string("C"));
    auto* combo = controls.as<QComboBox>(15);
    combo->setCurrentIndex(0);
    // Qt emits activated only for a choice the user makes, not for setCurrentIndex, so the test
    // sends it.
    emit combo->activated(0);
    QCOMPARE(currency.str(), std::string("SOLES"));

    // Setting a value by name also refreshes the control bound to it: the box ticked above goes
    // off again. A name that no bound record or variable has gives false.
    QVERIFY(bindings.setValue("NOT:KIND", FieldValue { std::int64_t { 0 } }));
    QVERIFY(!controls.as<QCheckBox>(10)->isChecked());
    QVERIFY(!bindings.setValue("NOT:NADA", FieldValue { std::int64_t { 0 } }));
}

void WindowLayoutTest::aGroupWithNoButtonOnKeepsItsStoredValue()
{
    const WindowLayout layout = everyKind();
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    Note note;
    String<1> kind; // blank: none of the group's buttons offers it
    String<10> currency = "SOLES";
    FieldBindings bindings;
    bindings.addRecord("NOT", note);
    bindings.addLocal("LOC:Clase", kind);
    bindings.addLocal("LOC:Moneda", currency);
    bindings.attach(controls);
    bindings.display();

    // A value that matches no button leaves all of them off; the first is not chosen in its place.
    QVERIFY(!controls.as<QRadioButton>(13)->isChecked() && !controls.as<QRadioButton>(14)->isChecked());
    // Accepting the group itself, 12, succeeds with nothing chosen and must leave the blank as it
    // was, not put "C" or "V" there.
    QVERIFY(bindings.accept(12));
    QCOMPARE(kind.str(), std::string());
}

void WindowLayoutTest::theCalendarButtonFillsItsDateEntry()
{
    InstallFolder folder;
    WarningRecorder warnings;
    Note handed;
    handed.DAY = toStdDate(2024, 3, 15);
    // Set before the call, because this function works the form while callProcedure below is
    // waiting for its answer.
    driveModalCalls([](Procedure& form) {
        QApplication::setActiveWindow(form.hostWindow());
        auto* day = form.control<QLineEdit>(SampleForm::Day);

        form.control<QToolButton>(SampleForm::DayCalendar)->click();
        auto* popup = qobject_cast<CalendarPopup*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        // The calendar opens on today, not on the 15/03/2024 the entry holds.
        QCOMPARE(popup->calendar()->selectedDate(), QDate::currentDate());
        popup->close(); // closed without a choice: nothing changes
        QCOMPARE(day->text(), QString("15/03/2024"));

        form.control<QToolButton>(SampleForm::DayCalendar)->click();
        // Looked up anew, since the first popup was closed.
        popup = qobject_cast<CalendarPopup*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        // Stands for the user's click on a day. The date must reach the entry, and the popup must
        // close by itself.
        emit popup->calendar()->clicked(QDate(2024, 4, 2));
        QCOMPARE(day->text(), QString("2/04/2024"));
        QVERIFY(!QApplication::activePopupWidget());
        // Ends the form so that callProcedure can return with the changed record.
        form.press(SampleForm::Ok);
    });
    const CallAnswer answer = callProcedure(std::make_unique<SampleForm>(), { Request::Change, handed }, nullptr);
    // Takes the driver away, so that it does not act on a later modal call.
    driveModalCalls({});
    QVERIFY(answer.completed());
    QCOMPARE(answer.recordAs<Note>()->DAY.value, toStdDate(2024, 4, 2));
}

// A name entry of twenty characters takes twenty, whatever their UTF-16 length (an emoji takes two
// units), and one line: what is pasted with tabs or line breaks is stored with blanks in their place.
void WindowLayoutTest::aTextEntryHoldsItsFieldsCharactersOnOneLine()
{
    const WindowLayout layout = everyKind();
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    auto* name = controls.as<QLineEdit>(4);
    QVERIFY(name);
    QString emoji;
    // 25 emoji are 50 UTF-16 units. A limit counted in units, as QLineEdit's own maxLength is,
    // would keep 10 of them; the entry must keep 20, which is why the length is taken from toUcs4.
    for (int i = 0; i < 25; ++i)
        emoji += QString::fromUcs4(U"\U0001F600");
    name->insert(emoji);
    QCOMPARE(name->text().toUcs4().size(), 20);
    name->clear();
    // The tab, the pair \r\n and the lone \n each become one blank, which gives 18 characters,
    // within the limit of 20.
    name->insert(QString::fromUtf8("ÑUFLO\tPÉREZ\r\nJOSÉ\nA"));
    QCOMPARE(name->text(), QString::fromUtf8("ÑUFLO PÉREZ JOSÉ A"));
    name->clear();
    name->insert(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(name->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    // What is typed into a full entry, or pasted beyond its room, is cut; nothing already there is lost.
    name->setCursorPosition(5);
    // The entry is full, so the X is dropped; pushing the T out at the end would lose what was
    // there.
    name->insert(QStringLiteral("X"));
    QCOMPARE(name->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    name->setText(QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    name->setCursorPosition(5);
    // Eighteen letters leave room for two: X and Y go in at position 5, Z is cut, and the cursor
    // ends after them at 7.
    name->insert(QStringLiteral("XYZ"));
    QCOMPARE(name->text(), QStringLiteral("ABCDEXYFGHIJKLMNOPQR"));
    QCOMPARE(name->cursorPosition(), 7);
}

// Names pasted into a name entry of twenty characters: no control character is kept (each a blank, a
// Windows line end one), and a cut at the twentieth character never parts what a reader sees as one
// character: a letter and its accent, a flag, a skin tone, a joined emoji go whole or not at all.
void WindowLayoutTest::aHostileNamePastedIsKeptOnOneLineAndCutAtWholeCharacters_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    // Leaves one free place, so a pasted character made of two or more code points straddles the
    // limit.
    const QString nineteen = QStringLiteral("ABCDEFGHIJKLMNOPQRS");
    // A u8 literal is made of char8_t in C++20, so its bytes are passed on as plain char.
    const auto text = [](const char8_t* utf8) { return QString::fromUtf8(reinterpret_cast<const char*>(utf8)); };
    QTest::newRow("tab") << text(u8"ÑUFLO\tPÉREZ") << text(u8"ÑUFLO PÉREZ");
    QTest::newRow("line feed and carriage return") << text(u8"A\nB\rC\r\nD") << text(u8"A B C D");
    // The literal is split because a hex escape takes every hex digit after it: "\x1BB" would be
    // read as one escape and swallow the letter B.
    QTest::newRow("escape and delete") << text(u8"A\x1B"
                                               "B\x7F"
                                               "C")
                                       << text(u8"A B C");
    QTest::newRow("next line U+0085") << text(u8"ÑUFLO\u0085PÉREZ") << text(u8"ÑUFLO PÉREZ");
    QTest::newRow("line separator U+2028") << text(u8"ÑUFLO\u2028PÉREZ") << text(u8"ÑUFLO PÉREZ");
    QTest::newRow("paragraph separator U+2029") << text(u8"ÑUFLO\u2029PÉREZ") << text(u8"ÑUFLO PÉREZ");
    // E and its accent would be characters 20 and 21, so both go. The Z after them must not move
    // up into the free place: the text ends at the cut.
    QTest::newRow("a combining accent at the cut") << nineteen + text(u8"E\u0301Z") << nineteen;
    // With eighteen letters first, E and its accent are characters 19 and 20 and just fit; only
    // the Z is lost.
    QTest::newRow("a combining accent before the cut")
        << nineteen.left(18) + text(u8"E\u0301Z") << nineteen.left(18) + text(u8"E\u0301");
    // A flag is two code points, so nineteen letters and a flag make 21. Half of it would show as
    // a lone letter symbol.
    QTest::newRow("a flag at the cut") << nineteen + text(u8"\U0001F1F5\U0001F1EA") << nineteen;
    QTest::newRow("a skin tone at the cut") << nineteen + text(u8"\U0001F44D\U0001F3FD") << nineteen;
    // Three figures and two joiners are five code points: 17 and 5 make 22. A cut at 20 would
    // leave a smaller family, so the whole group goes.
    QTest::newRow("a joined emoji at the cut")
        << nineteen.left(17) + text(u8"\U0001F468\u200D\U0001F469\u200D\U0001F467") << nineteen.left(17);
    // 22 characters are cut to 20. Ñ, É and Á count as one each, though they take two bytes in
    // UTF-8.
    QTest::newRow("a full-width name with Ñ") << text(u8"ÑUFLO PEÑA, JOSÉ ÁNGEL") << text(u8"ÑUFLO PEÑA, JOSÉ ÁNG");
}

void WindowLayoutTest::aHostileNamePastedIsKeptOnOneLineAndCutAtWholeCharacters()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    const WindowLayout layout = everyKind();
    QWidget window;
    const WindowControls controls = LayoutBuilder::build(layout, &window);
    auto* name = controls.as<QLineEdit>(4);
    QVERIFY(name);
    // Inserted at the cursor of an empty entry, as a paste would be; the window is new for each
    // row, so no earlier text takes up room.
    name->insert(pasted);
    QCOMPARE(name->text(), kept);
}

} // namespace vlm::test

// The test class is declared in a source file, not in a header, so the code moc generates for its
// Q_OBJECT has to be included after it.
VELMOR_QT_TEST_MAIN(tst_window_layout, vlm::test::WindowLayoutTest)
#include "window_layout_test.moc"
