// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/dynamic_record.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/mdh_tc.h"
#include "dictionary/records/mdh_to.h"
#include "dictionary/tests/support/source_folder.h"
#include "shell/access/access_control.h"
#include "shell/access/access_library.h"
#include "shell/access/password_hasher.h"
#include "shell/app/libraries.h"
#include "shell/app/main_frame.h"
#include "shell/support/form/update_form.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/siscont_table.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <filesystem>
#include <functional>
#include <set>

// A namespace of its own: the window tests of this folder are compiled together.
namespace usable_windows_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

// Forms that open on another entry than their first, and the entry they open on.
const std::map<QString, QString> namedFirstEntries = {
    { "UPDATETIPOCOMP", "TCO:DESCOM" },
    { "UPDATETIPOVTAS", "TVT:DESVTA" },
    { "UPDATEVENDEDOR", "VEN:VENNOM" },
};

ProcedureRegistry& registry()
{
    return ProcedureRegistry::instance();
}

bool takesTyping(const QWidget* widget)
{
    if (!widget->isEnabled() || !widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return !edit->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return !memo->isReadOnly();
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QCheckBox*>(widget)
        || qobject_cast<const QRadioButton*>(widget);
}

// The first control the Tab key reaches from the window's start that takes typing.
QWidget* firstTypedInto(QWidget* window)
{
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && takesTyping(w))
            return w;
    return nullptr;
}

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(nada)");
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

// The scroll area a window's fields stand in.
QScrollArea* scrollOf(const Procedure* window)
{
    return window->findChild<QScrollArea*>(QStringLiteral("scroll"), Qt::FindDirectChildrenOnly);
}

// Where a widget stands in the part of the scrolling pane that is seen.
QRect inSight(const QWidget* widget, const QScrollArea* scroll)
{
    return { widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size() };
}

// The menu of the frame's bar that Alt and `key` open, as a supervisor sees the bar; null for none.
QAction* menuOfLetter(const MainFrame& frame, int key)
{
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QAction* menu : frame.menuBar()->actions())
        if (menu->isVisible() && QKeySequence::mnemonic(menu->text()) == wanted)
            return menu;
    return nullptr;
}

// The letter or digit a caption underlines; 0 for none.
int keyOfCaption(const QString& caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? 0 : key[0].key();
}

// Holds back the click that follows a button's press by its Alt key (the button is shown down a moment
// first), so that seeing the key press a button does not run what the button does.
class ClickHeldBack final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

} // namespace

class UsableWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT
private:
    std::filesystem::path sisContFolder() const { return folder_->path() / "contabilidad"; }

    // Each right of each window is granted, as a supervisor has them.
    void grantEverything(const Procedure& window) { rights_->masks[window.rights().rightName()] = 0xFFFFFFFF; }

    // The accounting program's two tables, each with one blank record.
    void makeSisContTables()
    {
        std::filesystem::create_directories(sisContFolder());
        auto rates = DbfFile<MDH_TC>::create(hostPath(sisContDecl<MDH_TC>().name()), sisContDecl<MDH_TC>());
        QVERIFY(rates.ok());
        QVERIFY(rates->append(MDH_TC {}).ok());
        auto origins = DbfFile<MDH_TO>::create(hostPath(sisContDecl<MDH_TO>().name()), sisContDecl<MDH_TO>());
        QVERIFY(origins.ok());
        QVERIFY(origins->append(MDH_TO {}).ok());
    }

    // A blank record in the file a form writes, for the form to change.
    static void storeBlankRecord(const FileDecl& decl)
    {
        if (decl.kind != FileKind::Indexed)
            return; // the outside tables were made with one
        DynamicFile file(decl);
        QVERIFY(file.open());
        QVERIFY2(file.add(), std::string(decl.label).c_str());
    }

    template <class F = Procedure> F* openCalled(const QString& name, Request request)
    {
        auto made = registry().make(name.toStdString());
        if (!made)
            return nullptr;
        grantEverything(*made);
        F* window = dynamic_cast<F*>(made.get());
        if (!window || !made->begin({ request, {} }, Procedure::Mode::Called, frame_.get()) || !made->hostWindow())
            return nullptr;
        made.release(); // the dialog owns it now
        QApplication::setActiveWindow(window->hostWindow());
        return window;
    }

    QLineEdit* entryOf(Procedure* window, const QString& use) { return window->findChild<QLineEdit*>(use); }

    void checkFitsTheFrame(Procedure& window, const MainFrame& frame);
    void checkInViewUnscrolled(const Procedure& window, const QString& where);
    static bool isTotal(const Procedure& window, int number);
    void checkTotalsLabelled(const Procedure& window, const QString& where);
    void checkButtonKeysApart(const Procedure& window, const QString& where);
    QStringList outOfSight_; // every window's controls found out of sight, named together at the end
    int walkEveryWindow(MainFrame& frame, const std::function<void(Procedure&)>& check);
    QString calledFirst() const { return calls_.empty() ? QString() : QString::fromStdString(calls_.front()); }
    static std::vector<QLineEdit*> codeEntriesOf(const Procedure& window);

    std::unique_ptr<QuestionRecorder> questions_;
    // A supervisor signed on in `frame`: every menu of the bar is shown.
    void signOnSupervisor(MainFrame& frame);
    void checkAltKeysPressTheirButtons(const MainFrame& frame, Procedure& window, const QString& where);
    QStringList altKeyFaults_;
    ClickHeldBack heldBack_; // outlives the windows whose buttons it holds back
    void checkPromptsBesideTheirEntries(const Procedure& window, const QString& where);

private slots:
    void initTestCase() { registerAllLibraries(registry()); }

    void init()
    {
        openBench();
        pathSettings().drives['S'] = sisContFolder();
        setenv("VELMOR_SISCONT_TABLES", "S:\\CONTA04\\", 1);
        std::filesystem::create_directories(sisContFolder() / "CONTA04");
        makeSisContTables();
        // A window that refuses to open says why in a notice, which is noted rather than shown.
        questions_ = std::make_unique<QuestionRecorder>();
        recordCalls(); // pick lists and other windows answer cancelled
        driveModalCalls([](Procedure& called) { called.abandon(); });
    }

    void cleanup()
    {
        closeBench();
        questions_.reset();
        unsetenv("VELMOR_SISCONT_TABLES");
    }

    void everyFormOpensOnItsFirstEntry_data();
    void everyFormOpensOnItsFirstEntry();
    void aRefusedEntrySaysWhy_data();
    void aRefusedEntrySaysWhy();
    void aUniqueKeyLeftBlankRefusesOkNamingTheEntry();
    void everyWindowFitsTheFrameAtItsOpeningSize();
    void tabWalksAListWindowsStopsOnly();
    void ctrlAndAnArrowChooseTheListsOrder();
    void aDocumentWindowKeepsItsHeadAndFootInSight_data();
    void aDocumentWindowKeepsItsHeadAndFootInSight();
    void escapeClosesEveryWindowUnjudged();
    void altKeysPressEveryWindowsOwnButtons();
    void altKeysBetweenAWindowAndTheMenus_data();
    void altKeysBetweenAWindowAndTheMenus();
    void shiftTabLeavesEveryCodeEntry();
    void aMissingAccountingTableRefusesOnlyItsWindow();
    void picturesOfTheFrameAndOfAForm();
};

// ---------------------------------------------------------------------------------------------------
// Opening focus

void UsableWindowsTest::everyFormOpensOnItsFirstEntry_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("request");
    int forms = 0;
    for (const std::string& name : registry().names()) {
        const auto made = registry().make(name);
        if (!dynamic_cast<UpdateForm*>(made.get()))
            continue;
        ++forms;
        const QString form = QString::fromStdString(name);
        QTest::newRow(qPrintable(form + " insert")) << form << int(Request::Insert);
        QTest::newRow(qPrintable(form + " change")) << form << int(Request::Change);
    }
    QVERIFY(forms >= 20);
}

void UsableWindowsTest::everyFormOpensOnItsFirstEntry()
{
    QFETCH(QString, form);
    QFETCH(int, request);
    if (request == int(Request::Change)) {
        const auto probe = registry().make(form.toStdString());
        storeBlankRecord(dynamic_cast<UpdateForm&>(*probe).fileWritten());
    }
    auto* window = openCalled<UpdateForm>(form, Request(request));
    if (!window)
        QSKIP("the form does not open for this request over a blank record");
    QWidget* focused = window->hostWindow()->focusWidget();
    QVERIFY2(!qobject_cast<QTabBar*>(focused) && !qobject_cast<QTabWidget*>(focused), qPrintable(describe(focused)));
    const auto named = namedFirstEntries.find(form);
    QWidget* expected
        = named != namedFirstEntries.end() ? window->findChild<QWidget*>(named->second) : firstTypedInto(window);
    QVERIFY2(focused && focused->isEnabled(), qPrintable(describe(focused)));
    if (expected)
        QVERIFY2(focused == expected, qPrintable(describe(focused) + " instead of " + describe(expected)));
    window->procedureReturn();
}

// ---------------------------------------------------------------------------------------------------
// Refused input

void UsableWindowsTest::aRefusedEntrySaysWhy_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // as the entry shows the stored value again
    QTest::addColumn<QString>("reason"); // what the window says; empty when nothing was refused
    // The client form is taller than the workspace at 1024×700: its RUC row is below the fold when
    // the form opens.

    QTest::newRow("letters in a percentage") << "UPDATELINEA"
                                             << "LIN:PORUTI"
                                             << "abc"
                                             << "0.00"
                                             << "% UTILIDAD: Solo números";
    QTest::newRow("a decimal comma") << "UPDATELINEA"
                                     << "LIN:PORUTI"
                                     << "12,5"
                                     << "0.00"
                                     << "los decimales van con punto";
    QTest::newRow("a percentage too large") << "UPDATELINEA"
                                            << "LIN:PORUTI"
                                            << "123456"
                                            << "0.00"
                                            << "Fuera de rango, de 0.00 a 99.99";
    QTest::newRow("a percentage that fits") << "UPDATELINEA"
                                            << "LIN:PORUTI"
                                            << "12.5"
                                            << "12.50"
                                            << "";
    QTest::newRow("the 31st of February") << "UPDATEMDH_TC"
                                          << "MDH:FECHA"
                                          << "31/02/2026"
                                          << ""
                                          << "Fecha no válida (dd/mm/aaaa)";
    QTest::newRow("a date before the first day a date holds") << "UPDATEMDH_TC"
                                                              << "MDH:FECHA"
                                                              << "31/12/1800"
                                                              << ""
                                                              << "Fecha fuera de rango: las fechas van del 1 de enero "
                                                                 "de 1801 al 31 de diciembre de 9999";
    QTest::newRow("a word for a date") << "UPDATEMDH_TC"
                                       << "MDH:FECHA"
                                       << "hola"
                                       << ""
                                       << "Fecha no válida";
    QTest::newRow("a date") << "UPDATEMDH_TC"
                            << "MDH:FECHA"
                            << "14/12/2026"
                            << "14/12/2026"
                            << "";
    QTest::newRow("a negative amount where none is held") << "UPDATEMDH_TO"
                                                          << "MD1:NUMERO00"
                                                          << "-5"
                                                          << "0.00"
                                                          << "No admite negativos, de 0.00 a 9,999,999.99";
    QTest::newRow("an amount") << "UPDATEMDH_TO"
                               << "MD1:NUMERO00"
                               << "1234.5"
                               << "1,234.50"
                               << "";
    QTest::newRow("letters in a tax number") << "UPDATECLIENTE"
                                             << "CON:CONRUC"
                                             << "20ABC456789"
                                             << ""
                                             << "RUC: Solo números, hasta 11 cifras";
    QTest::newRow("a tax number one digit long") << "UPDATECLIENTE"
                                                 << "CON:CONRUC"
                                                 << "201234567890"
                                                 << ""
                                                 << "Hasta 11 cifras";
    QTest::newRow("a tax number") << "UPDATECLIENTE"
                                  << "CON:CONRUC"
                                  << "20123456789"
                                  << "20123456789"
                                  << "";
}

void UsableWindowsTest::aRefusedEntrySaysWhy()
{
    QFETCH(QString, form);
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, reason);
    frame_->resize(1024, 700);
    auto* window = openCalled(form, Request::Insert);
    QVERIFY(window);
    QLineEdit* edit = entryOf(window, entry);
    QVERIFY(edit);
    QScrollArea* scroll = scrollOf(window);
    QVERIFY(scroll);
    const bool tall = scroll->verticalScrollBar()->maximum() > 0;
    QCOMPARE(tall, form == QStringLiteral("UPDATECLIENTE"));
    type(edit, typed);
    QCOMPARE(edit->text(), stored);
    auto* note = window->findChild<QLabel*>(QStringLiteral("refusal"));
    QVERIFY(note);
    if (reason.isEmpty()) {
        QVERIFY2(window->refusalShown().isEmpty(), qPrintable(window->refusalShown()));
        QVERIFY(!note->isVisible());
    } else {
        QVERIFY2(window->refusalShown().contains(reason), qPrintable(window->refusalShown()));
        QVERIFY(note->isVisible());
        QCOMPARE(window->hostWindow()->focusWidget(), edit); // the entry keeps the focus
        // The reason is read where the eye is: the note and its entry are both in sight, the note
        // right under (or over) the entry and overlapping nothing of it.
        const QRect seen = scroll->viewport()->rect();
        QVERIFY2(seen.contains(inSight(note, scroll)), qPrintable(describe(note)));
        QVERIFY2(seen.contains(inSight(edit, scroll)), qPrintable(describe(edit)));
        const QRect noteAt = inSight(note, scroll);
        const QRect entryAt = inSight(edit, scroll);
        QVERIFY(!noteAt.intersects(entryAt));
        QVERIFY(noteAt.top() - entryAt.bottom() <= 6 || entryAt.top() - noteAt.bottom() <= 6);
    }
    window->procedureReturn();
}

void UsableWindowsTest::aUniqueKeyLeftBlankRefusesOkNamingTheEntry()
{
    auto* window = openCalled<UpdateForm>(QStringLiteral("UPDATELINEA"), Request::Insert);
    QVERIFY(window);
    type(entryOf(window, "LIN:LINNOM"), QStringLiteral("FERRETERIA"));
    QVERIFY(window->press(window->okButton()));
    QVERIFY(!window->hasReturned());
    QCOMPARE(warnings_->shown.size(), std::size_t { 1 });
    QVERIFY2(warnings_->shown[0].text.find("CODIGO no puede quedar en blanco") != std::string::npos,
        warnings_->shown[0].text.c_str());
    QCOMPARE(window->hostWindow()->focusWidget(), entryOf(window, "LIN:LINCOD"));
    QVERIFY(all<Linea>().empty());

    type(entryOf(window, "LIN:LINCOD"), QStringLiteral("FER"));
    QVERIFY(window->press(window->okButton()));
    QVERIFY(window->hasReturned());
    QCOMPARE(all<Linea>().size(), std::size_t { 1 });
}

// ---------------------------------------------------------------------------------------------------
// Window sizes

// Each list shows every column it declares without being scrolled sideways, and every control can be
// reached: it is not squeezed below what it needs, and the pane of fields scrolls to it when the frame is
// too small to show it whole. The window's own buttons (OK and Cancelar, Salir and Ayuda) never scroll:
// they stand in sight below the fields.
void UsableWindowsTest::checkFitsTheFrame(Procedure& window, const MainFrame& frame)
{
    const QString name = QString::fromStdString(window.procedureName());
    QWidget* host = window.hostWindow();
    const QRect workspace = frame.workspace()->viewport()->rect();
    if (auto* child = qobject_cast<QMdiSubWindow*>(host))
        QVERIFY2(workspace.contains(child->geometry()), qPrintable(name));
    else
        QVERIFY2(host->width() <= workspace.width() && host->height() <= workspace.height(), qPrintable(name));

    QScrollArea* scroll = scrollOf(&window);
    QVERIFY2(scroll, qPrintable(name));
    QWidget* pane = scroll->widget();
    if (auto* last = qobject_cast<QPushButton*>(window.control(window.controlCount())); last && last->text() != "...")
        QVERIFY2(last->parentWidget() != pane, qPrintable(name + ": its own buttons scroll with its fields"));
    std::vector<QTabWidget*> sheets;
    for (QTabWidget* sheet : window.findChildren<QTabWidget*>())
        sheets.push_back(sheet);
    const auto checkShown = [&](const QString& where) {
        // A tab shown asks its sheet for its own height, which reaches the pane a few layout passes later.
        for (int pass = 0; pass < 4; ++pass)
            QApplication::processEvents();
        const QSize least = pane->minimumSizeHint();
        QVERIFY2(pane->width() >= least.width() && pane->height() >= least.height(), qPrintable(where));
        const QSize seen = scroll->viewport()->size();
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), std::max(0, pane->width() - seen.width()));
        QCOMPARE(scroll->verticalScrollBar()->maximum(), std::max(0, pane->height() - seen.height()));
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!control->isVisible() || control == pane || !pane->isAncestorOf(control))
                continue;
            const QRect inPane(control->mapTo(pane, QPoint(0, 0)), control->size());
            QVERIFY2(pane->rect().contains(inPane), qPrintable(where + " " + describe(control)));
        }
        for (QAbstractButton* own : window.findChildren<QAbstractButton*>()) {
            if (!own->isVisible() || scroll->isAncestorOf(own))
                continue;
            const QRect inHost(own->mapTo(host, QPoint(0, 0)), own->size());
            QVERIFY2(host->rect().contains(inHost), qPrintable(where + ": out of sight: " + describe(own)));
        }
        for (QTableView* list : window.findChildren<QTableView*>()) {
            if (!list->isVisible())
                continue;
            QVERIFY2(list->horizontalScrollBar()->maximum() == 0, qPrintable(where + ": the list scrolls sideways"));
            const int right = list->mapTo(pane, QPoint(list->width(), 0)).x();
            QVERIFY2(right <= seen.width(), qPrintable(where + ": the list reaches beyond the window"));
        }
        checkInViewUnscrolled(window, where);
        checkTotalsLabelled(window, where);
        checkButtonKeysApart(window, where);
    };
    checkShown(name);
    checkPromptsBesideTheirEntries(window, name);
    for (QTabWidget* sheet : sheets)
        for (int tab = 0; tab < sheet->count(); ++tab) {
            sheet->setCurrentIndex(tab);
            checkShown(name + " / " + sheet->tabText(tab));
            checkPromptsBesideTheirEntries(window, name + " / " + sheet->tabText(tab));
        }
}

// What a clerk must find without scrolling: the window's buttons and totals whole, and each list with
// its heading and a few rows, wherever the fields scroll. A tall form may leave entries below the fold,
// never these.
void UsableWindowsTest::checkInViewUnscrolled(const Procedure& window, const QString& where)
{
    const QScrollArea* scroll = scrollOf(&window);
    const QRect seen = scroll->viewport()->rect();
    const QWidget* host = window.hostWindow();
    for (int number = 1; number <= window.controlCount(); ++number) {
        QWidget* control = window.control(number);
        const ControlKind kind = window.controlKind(number);
        if (!control->isVisible()
            || !(kind == ControlKind::Button || kind == ControlKind::List || isTotal(window, number)))
            continue;
        if (kind == ControlKind::Button && qobject_cast<QAbstractButton*>(control)->text() == QStringLiteral("..."))
            continue; // a lookup's button stands beside its entry, which may scroll
        const bool scrolls = scroll->isAncestorOf(control);
        const QRect at
            = scrolls ? inSight(control, scroll) : QRect(control->mapTo(host, QPoint(0, 0)), control->size());
        const QRect room = scrolls ? seen : host->rect();
        const QString which = where + ": out of sight: " + describe(control)
            + QStringLiteral(" at %1,%2 %3×%4 in %5×%6")
                  .arg(at.x())
                  .arg(at.y())
                  .arg(at.width())
                  .arg(at.height())
                  .arg(room.width())
                  .arg(room.height());
        const int wanted = std::min(at.height(), 4 * control->fontMetrics().height());
        const bool inView = kind == ControlKind::List ? room.intersected(at).height() >= wanted : room.contains(at);
        if (!inView)
            outOfSight_ << which;
    }
}

// The buttons in sight each answer their own Alt key: two buttons under one letter would leave the
// clerk's key pressing whichever Qt meets first.
void UsableWindowsTest::checkButtonKeysApart(const Procedure& window, const QString& where)
{
    std::map<QChar, QString> taken;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (key.isEmpty())
            continue;
        const QChar letter = key.toString().back().toUpper();
        const auto [at, fresh] = taken.emplace(letter, button->text());
        if (!fresh && at->second != button->text()) // a header list's and a lines list's "&Agregar": each list's own
            outOfSight_ << where + ": Alt+" + letter + " is both " + at->second + " and " + button->text();
    }
}

// A total is read with its label ("TOTAL :"), which stands before it: a figure alone under a list
// leaves the clerk to guess what it sums.
void UsableWindowsTest::checkTotalsLabelled(const Procedure& window, const QString& where)
{
    for (int number = 1; number <= window.controlCount(); ++number) {
        if (!isTotal(window, number) || !window.control(number)->isVisible())
            continue;
        int before = number - 1;
        while (before >= 1 && window.controlKind(before) == ControlKind::Button)
            --before; // a lookup's "..." between a prompt and its entry
        const bool labelled = before >= 1 && window.controlKind(before) == ControlKind::Prompt
            && !window.controlDecl(before).text.trimmed().isEmpty();
        if (!labelled)
            outOfSight_ << where + ": a total without its label: " + describe(window.control(number));
    }
}

// A total: an amount the window sums and shows, read but never typed.
bool UsableWindowsTest::isTotal(const Procedure& window, int number)
{
    const ControlDecl& decl = window.controlDecl(number);
    return decl.kind == ControlKind::Entry && decl.readOnly && decl.picture.starts_with("@n");
}

// A prompt is read on the row of the entry (or choice) it names, to its left: a clerk never has to
// guess which label a box belongs to.
void UsableWindowsTest::checkPromptsBesideTheirEntries(const Procedure& window, const QString& where)
{
    for (int number = 1; number <= window.controlCount(); ++number) {
        if (window.controlKind(number) != ControlKind::Prompt || !window.control(number)->isVisible())
            continue;
        int named = number + 1;
        while (named <= window.controlCount()
            && (window.controlKind(named) == ControlKind::Button
                || window.controlKind(named) == ControlKind::CalendarButton))
            ++named;
        if (named > window.controlCount())
            continue;
        const ControlKind kind = window.controlKind(named);
        if (kind != ControlKind::Entry && kind != ControlKind::Combo)
            continue;
        const QWidget* label = window.control(number);
        const QWidget* field = window.control(named);
        const QRect labelAt(label->mapTo(&window, QPoint(0, 0)), label->size());
        const QRect fieldAt(field->mapTo(&window, QPoint(0, 0)), field->size());
        const QString which = where + QStringLiteral(": \"") + qobject_cast<const QLabel*>(label)->text() + "\"";
        QVERIFY2(labelAt.center().y() >= fieldAt.top() && labelAt.center().y() <= fieldAt.bottom(),
            qPrintable(which + " stands on another row than " + describe(field)));
        QVERIFY2(labelAt.right() < fieldAt.left(), qPrintable(which + " is not to the left of " + describe(field)));
    }
}

// Opens every registered window that has one in a frame of 1024×700 (a form as its list calls it for
// an insert, any other as the menu starts it), has `check` look at it, and closes it unless the check
// did. The number of windows checked; it stops at the first that fails.
int UsableWindowsTest::walkEveryWindow(MainFrame& frame, const std::function<void(Procedure&)>& check)
{
    frame.show();
    QApplication::setActiveWindow(&frame);
    int checked = 0;
    for (const std::string& name : registry().names()) {
        auto made = registry().make(name);
        if (dynamic_cast<ReportProcedure*>(made.get()))
            continue; // a report has no window of its own
        grantEverything(*made);
        Procedure* window = made.get();
        const bool form = dynamic_cast<UpdateForm*>(window) != nullptr;
        const bool opened = form ? made->begin({ Request::Insert, {} }, Procedure::Mode::Called, &frame)
                                 : made->begin({}, Procedure::Mode::Started, &frame);
        if (!opened || !window->hostWindow()) {
            windowless_.push_back(std::move(made));
            continue;
        }
        made.release();
        QPointer<QWidget> host = window->hostWindow();
        QApplication::setActiveWindow(host->window());
        check(*window);
        if (QTest::currentTestFailed())
            return checked;
        ++checked;
        if (!window->hasReturned())
            window->abandon();
        if (host)
            host->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return checked;
}

void UsableWindowsTest::everyWindowFitsTheFrameAtItsOpeningSize()
{
    MainFrame frame;
    QCOMPARE(frame.size(), QSize(1024, 700));
    const int checked = walkEveryWindow(frame, [&](Procedure& window) { checkFitsTheFrame(window, frame); });
    QVERIFY(checked >= 40);
    for (const QString& missed : outOfSight_)
        qWarning("%s", qPrintable(missed)); // a failure's own text is cut short; each is named here
    QVERIFY2(outOfSight_.isEmpty(), qPrintable(QString::number(outOfSight_.size()) + " controls out of sight"));
}

void UsableWindowsTest::aDocumentWindowKeepsItsHeadAndFootInSight_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("tabbedTo"); // the list the clerk works in
    QTest::addColumn<QStringList>("seen"); // controls (by what they show) and prompts seen whole meanwhile
    const QStringList document { "LD_FECHA", "DESDE FECHA :", "DET:ARTCOD", "Gd_Total" };
    QTest::newRow("boletas") << "BROWSEBOLETAS"
                             << "DET:ARTCOD" << document;
    QTest::newRow("stock-in") << "BROWSEINGRESOS"
                              << "DET:ARTCOD" << document;
    QTest::newRow("purchases") << "BROWSECOMPRAS"
                               << "DET:ARTCOD" << document;
    QTest::newRow("payables") << "CUENTAS_PAGAR"
                              << "DCC:FECHA"
                              << QStringList { "CODIGO :", "Gd_Contacto", "NOMBRE :", "CON:CONRAZ",
                                     "TIPO :", "LD_CONTACTO", "CCC:FCHVEN", "TOTAL EN S/.", "LD_SALSOL", "TOTAL EN US$",
                                     "LD_SALDOL", "DCC:FECHA" };
}

// A clerk reaches a document's lines (or an account's payments) by Tab and still reads the date the
// list starts from (or whose accounts these are) and the total, with no scrolling, at 1024×700.
void UsableWindowsTest::aDocumentWindowKeepsItsHeadAndFootInSight()
{
    QFETCH(QString, window);
    QFETCH(QString, tabbedTo);
    QFETCH(QStringList, seen);
    MainFrame frame;
    frame.show();
    QApplication::setActiveWindow(&frame);
    grantEverything(*registry().make(window.toStdString()));
    QVERIFY(registry().start(window.toStdString(), &frame));
    QMdiSubWindow* child = frame.workspace()->activeSubWindow();
    QVERIFY(child);
    auto* procedure = qobject_cast<Procedure*>(child->widget());
    QVERIFY(procedure);
    QWidget* target = procedure->findChild<QTableView*>(tabbedTo);
    QVERIFY(target);
    for (int press = 0; press < 30 && QApplication::focusWidget() != target; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);
    QApplication::processEvents();
    const QScrollArea* scroll = scrollOf(procedure);
    const QRect viewport = scroll->viewport()->rect();
    for (const QString& name : seen) {
        QWidget* shown = procedure->findChild<QWidget*>(name);
        for (QLabel* label : procedure->findChildren<QLabel*>())
            if (!shown && label->text() == name)
                shown = label;
        QVERIFY2(shown && shown->isVisible(), qPrintable(name));
        QVERIFY2(viewport.contains(inSight(shown, scroll)), qPrintable(name + " is out of sight"));
    }
}

// The stops of a list window's Tab key: a list, an entry or choice, or one of the window's buttons.
// A sheet's tab bar, the pane that scrolls and the parts a list is made of are no stop: a clerk reaching
// one sees nothing take the keys.
void UsableWindowsTest::tabWalksAListWindowsStopsOnly()
{
    MainFrame frame;
    frame.show();
    QApplication::setActiveWindow(&frame);
    QStringList wrongStops;
    int walked = 0;
    for (const std::string& name : registry().names()) {
        auto made = registry().make(name);
        if (dynamic_cast<ReportProcedure*>(made.get()) || dynamic_cast<UpdateForm*>(made.get()))
            continue;
        grantEverything(*made);
        Procedure* window = made.get();
        if (!made->begin({}, Procedure::Mode::Started, &frame) || !window->hostWindow()) {
            windowless_.push_back(std::move(made));
            continue;
        }
        made.release();
        if (!qobject_cast<QMdiSubWindow*>(window->hostWindow())) { // a dialog: no list window
            window->abandon();
            window->hostWindow()->close();
            continue;
        }
        ++walked;
        QWidget* host = window->hostWindow();
        frame.workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(host));
        QApplication::processEvents();
        std::set<QWidget*> passed;
        for (int press = 0; press < window->controlCount() + 2; ++press) {
            QWidget* at = QApplication::focusWidget();
            if (!at || at == host || at == window || !host->isAncestorOf(at) || !passed.insert(at).second)
                break; // round, or a window with nothing to type into, which holds the focus itself
            bool stop = false;
            for (int number = 1; number <= window->controlCount(); ++number)
                if (window->control(number) == at) {
                    const ControlKind kind = window->controlKind(number);
                    stop = kind != ControlKind::Sheet && kind != ControlKind::Tab && kind != ControlKind::Group;
                }
            if (!stop)
                wrongStops << QString::fromStdString(name) + ": " + describe(at);
            QTest::keyClick(at, Qt::Key_Tab);
        }
        window->abandon();
        host->close();
    }
    QVERIFY(walked >= 30);
    for (const QString& wrong : wrongStops)
        qWarning("%s", qPrintable(wrong));
    QVERIFY2(wrongStops.isEmpty(), qPrintable(QString::number(wrongStops.size()) + " stops that are no control"));
}

// With the tab bar out of the Tab key's way, the order is chosen from the list itself; the first and
// the last order stay put.
void UsableWindowsTest::ctrlAndAnArrowChooseTheListsOrder()
{
    MainFrame frame;
    frame.show();
    QApplication::setActiveWindow(&frame);
    grantEverything(*registry().make("BROWSEARTICULO_GENERAL"));
    QVERIFY(registry().start("BROWSEARTICULO_GENERAL", &frame));
    auto* window = qobject_cast<Procedure*>(frame.workspace()->activeSubWindow()->widget());
    QVERIFY(window);
    auto* list = window->findChild<QTableView*>(QStringLiteral("ART:ARTNOM"));
    auto* sheet = window->findChild<QTabWidget*>();
    QVERIFY(list && sheet && sheet->count() > 2);
    QCOMPARE(sheet->tabBar()->focusPolicy(), Qt::ClickFocus);
    const int last = sheet->count() - 1;
    const struct {
        Qt::Key key;
        int from;
        int to;
    } moves[] = {
        { Qt::Key_Right, 0, 1 },
        { Qt::Key_Left, 1, 0 },
        { Qt::Key_Left, 0, 0 },
        { Qt::Key_Right, last, last },
    };
    for (const auto& move : moves) {
        sheet->setCurrentIndex(move.from);
        list->setFocus();
        QTest::keyClick(list, move.key, Qt::ControlModifier);
        QCOMPARE(sheet->currentIndex(), move.to);
    }
}

// Nothing typed, Escape from where the window put the focus closes it: no pick list, no message, no
// entry judged on the way out.
void UsableWindowsTest::escapeClosesEveryWindowUnjudged()
{
    addRecord<Dolar>([](Dolar& rate) { rate = Dolar { .FECHA = today(), .VENTA = 3.5, .COMPRA = 3.4 }; });
    MainFrame frame;
    const int checked = walkEveryWindow(frame, [&](Procedure& window) {
        const QString name = QString::fromStdString(window.procedureName());
        calls_.clear();
        const std::size_t warned = warnings_->shown.size();
        const std::size_t told = questions_->told.size();
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(
            focus && window.isAncestorOf(focus), qPrintable(name + ": the focus is not in it: " + describe(focus)));
        const QString from = describe(focus);
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY2(window.hasReturned(), qPrintable(name + ": Escape in " + from + " left it open"));
        QVERIFY2(calls_.empty(), qPrintable(name + ": Escape in " + from + " called " + calledFirst()));
        QVERIFY2(warnings_->shown.size() == warned && questions_->told.size() == told,
            qPrintable(name + ": Escape in " + from + " showed a message"));
    });
    QVERIFY(checked >= 40);
}

// ---------------------------------------------------------------------------------------------------
// Alt keys

void UsableWindowsTest::signOnSupervisor(MainFrame& frame)
{
    PasswordHasher::setCost(PasswordCost::Minimal);
    QVERIFY(ds_CreSec().isOk());
    const Long boss = accessControl().createFirstSupervisor("jefe", "Juan Pérez", "clave1", "clave1").handle;
    QVERIFY(boss != 0);
    frame.signOn(boss);
}

// The list whose own button `button` is (its Agregar, Cambiar, Eliminar or Seleccionar); null for a
// button of the window.
QTableView* listOfButton(const Procedure& window, const QAbstractButton* button)
{
    const auto* browse = dynamic_cast<const BrowseProcedure*>(&window);
    for (int l = 0; browse && l < browse->listCount(); ++l) {
        const BrowseListDecl& decl = browse->browseList(l).decl();
        for (const int name : { decl.insert, decl.change, decl.remove, decl.select })
            if (name != 0 && window.control(name) == button)
                return browse->browseList(l).table();
    }
    return nullptr;
}

// Alt and each letter one of the window's buttons in sight underlines presses that button, and no
// other: not a menu of the frame with the same letter, not a second button. A list's own button is
// pressed from that list, any other from where the window put the focus. A greyed button keeps its
// letter and opens no menu.
void UsableWindowsTest::checkAltKeysPressTheirButtons(const MainFrame& frame, Procedure& window, const QString& where)
{
    QWidget* opening = QApplication::focusWidget();
    std::vector<QAbstractButton*> shown;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() && keyOfCaption(button->text()) != 0)
            shown.push_back(button);
    for (QAbstractButton* button : shown)
        button->installEventFilter(&heldBack_);
    for (QAbstractButton* button : shown) {
        const int key = keyOfCaption(button->text());
        for (QAbstractButton* other : shown)
            other->setDown(false);
        const QString letter = QKeySequence(key).toString();
        QTableView* list = listOfButton(window, button);
        QWidget* start = list && list->isVisible() && list->isEnabled() ? list : opening;
        if (start)
            start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QStringList wrong;
        for (QAbstractButton* other : shown)
            if (other != button && other->isDown())
                wrong << QStringLiteral("pulsa también «%1»").arg(other->text());
        if (button->isEnabled() && !button->isDown())
            wrong << QStringLiteral("no la pulsa");
        if (QWidget* popup = QApplication::activePopupWidget()) {
            wrong << QStringLiteral("abre el menú «%1»")
                         .arg(qobject_cast<QMenu*>(popup) ? qobject_cast<QMenu*>(popup)->title() : QString());
            popup->close();
        }
        if (QApplication::focusWidget() != start)
            wrong << QStringLiteral("lleva el foco a ") + describe(QApplication::focusWidget());
        if (!wrong.isEmpty()) {
            const QAction* menu = menuOfLetter(frame, key);
            altKeyFaults_ << where + QStringLiteral(": Alt+%1 de «%2» ").arg(letter, button->text()) + wrong.join(", ")
                    + (menu ? QStringLiteral(" (el menú «%1» lleva la misma letra)").arg(menu->text()) : QString());
        }
    }
    if (opening)
        opening->setFocus(Qt::OtherFocusReason);
}

// Every window the frame holds, on each page of its sheets, as a supervisor who sees every menu.
void UsableWindowsTest::altKeysPressEveryWindowsOwnButtons()
{
    MainFrame frame;
    signOnSupervisor(frame);
    altKeyFaults_.clear();
    int inFrame = 0;
    walkEveryWindow(frame, [&](Procedure& window) {
        if (!qobject_cast<QMdiSubWindow*>(window.hostWindow()))
            return; // a form or dialog stands on its own, away from the frame's menus
        ++inFrame;
        const QString name = QString::fromStdString(window.procedureName());
        checkAltKeysPressTheirButtons(frame, window, name);
        for (QTabWidget* sheet : window.findChildren<QTabWidget*>())
            for (int tab = 1; tab < sheet->count(); ++tab) {
                sheet->setCurrentIndex(tab);
                checkAltKeysPressTheirButtons(frame, window, name + " / " + sheet->tabText(tab));
            }
    });
    QVERIFY(inFrame >= 40);
    for (const QString& fault : altKeyFaults_)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(altKeyFaults_.isEmpty(), qPrintable(QString::number(altKeyFaults_.size()) + " Alt keys astray"));
}

void UsableWindowsTest::altKeysBetweenAWindowAndTheMenus_data()
{
    QTest::addColumn<bool>("rows"); // the list holds a line, so that Cambiar and Eliminar are not greyed
    QTest::addColumn<QString>("leftMenu"); // a menu opened and left with Esc first
    QTest::addColumn<int>("key"); // pressed with Alt; F10 alone
    QTest::addColumn<QString>("pressed"); // the button it presses
    QTest::addColumn<QString>("menu"); // the menu it opens

    QTest::newRow("a letter the window and a menu share") << true << "" << int(Qt::Key_C) << "&Cambiar"
                                                          << "";
    QTest::newRow("another") << true << "" << int(Qt::Key_A) << "&Agregar"
                             << "";
    QTest::newRow("a letter of the window alone") << true << "" << int(Qt::Key_P) << "Im&primir"
                                                  << "";
    QTest::newRow("a letter of a menu alone") << true << "" << int(Qt::Key_V) << ""
                                              << "&Ventas";
    QTest::newRow("a greyed button keeps its letter") << false << "" << int(Qt::Key_C) << ""
                                                      << "";
    QTest::newRow("after a menu left with Esc") << true << "&Tablas" << int(Qt::Key_P) << "Im&primir"
                                                << "";
    QTest::newRow("a shared letter after a menu left with Esc") << true << "&Ventas" << int(Qt::Key_C) << "&Cambiar"
                                                                << "";
    QTest::newRow("F10") << true << "" << int(Qt::Key_F10) << ""
                         << "&Archivo";
}

// A list of lines in the frame, with "&Agregar", "&Cambiar", "&Eliminar" and "Im&primir" under the
// menus "&Archivo", "&Tablas", "&Ventas", "&Caja" ...
void UsableWindowsTest::altKeysBetweenAWindowAndTheMenus()
{
    QFETCH(bool, rows);
    QFETCH(QString, leftMenu);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    QFETCH(QString, menu);
    if (rows)
        addRecord<Linea>([](Linea& line) {
            line.LINCOD = "FER";
            line.LINNOM = "FERRETERÍA Y AÑADIDOS";
        });
    MainFrame frame;
    signOnSupervisor(frame);
    frame.show();
    QApplication::setActiveWindow(&frame);
    grantEverything(*registry().make("BROWSELINEA"));
    QVERIFY(registry().start("BROWSELINEA", &frame));
    auto* window = qobject_cast<Procedure*>(frame.workspace()->activeSubWindow()->widget());
    QVERIFY(window);
    QWidget* list = QApplication::focusWidget();
    QVERIFY(list && window->isAncestorOf(list));
    std::map<QString, int> clicks;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::clicked, this, [&clicks, button] { ++clicks[button->text()]; });
    if (!leftMenu.isEmpty()) {
        QTest::keyClick(list, Qt::Key(keyOfCaption(leftMenu)), Qt::AltModifier);
        auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(opened);
        QCOMPARE(opened->title(), leftMenu);
        QTest::keyClick(opened, Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(frame.menuBar())); // it holds the keyboard
    }
    calls_.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), key == Qt::Key_F10 ? Qt::NoModifier : Qt::AltModifier);
    auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(opened ? opened->title() : QString(), menu);
    if (opened)
        opened->close();
    else
        QCOMPARE(QApplication::focusWidget(), list); // the key worked in the window, which keeps the focus
    QTRY_COMPARE_WITH_TIMEOUT(clicks.size(), std::size_t(pressed.isEmpty() ? 0 : 1), EventLoopPatience);
    if (!pressed.isEmpty())
        QCOMPARE(clicks[pressed], 1);
    QTest::qWait(150); // time for a second press to show itself
    QCOMPARE(clicks.size(), std::size_t(pressed.isEmpty() ? 0 : 1));
}

// The entries a clerk types a code of another file into: those the window looks up, and any entry
// right after a "..." button, as a code entry is laid out.
std::vector<QLineEdit*> UsableWindowsTest::codeEntriesOf(const Procedure& window)
{
    std::vector<QLineEdit*> entries;
    const auto add = [&](int number) {
        auto* edit = qobject_cast<QLineEdit*>(window.control(number));
        if (edit && !edit->isReadOnly() && std::ranges::find(entries, edit) == entries.end())
            entries.push_back(edit);
    };
    for (int number : window.codeEntries())
        add(number);
    for (int number = 2; number <= window.controlCount(); ++number)
        if (window.controlKind(number) == ControlKind::Entry && window.controlKind(number - 1) == ControlKind::Button)
            if (auto* button = qobject_cast<QAbstractButton*>(window.control(number - 1));
                button && button->text() == "...")
                add(number);
    return entries;
}

// The stop Shift+Tab goes to from `widget`: the nearest one before it that the Tab key takes.
QWidget* previousStop(QWidget* widget, const QWidget* window)
{
    for (QWidget* w = widget->previousInFocusChain(); w && w != widget; w = w->previousInFocusChain())
        if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()
            && w->isVisibleTo(window) && w->isEnabled())
            return w;
    return nullptr;
}

// Going back from a code entry, blank as the window opened it or holding a code no file has (the
// store is empty), never opens a pick list nor keeps the clerk there: Shift+Tab reaches the stop
// before it.
void UsableWindowsTest::shiftTabLeavesEveryCodeEntry()
{
    MainFrame frame;
    int entries = 0;
    walkEveryWindow(frame, [&](Procedure& window) {
        const QString name = QString::fromStdString(window.procedureName());
        for (QLineEdit* edit : codeEntriesOf(window)) {
            if (!edit->isEnabled() || !edit->isVisibleTo(&window))
                continue; // on a page not shown, or not to be typed now
            for (const bool typed : { false, true }) {
                const QString where = name + " " + describe(edit) + (typed ? " holding 9" : " as it opened");
                {
                    // Put there by the test, not left by the clerk: the entry left is not judged.
                    const QSignalBlocker quiet(QApplication::focusWidget());
                    edit->setFocus(Qt::TabFocusReason);
                }
                QVERIFY2(QApplication::focusWidget() == edit, qPrintable(where + ": takes no focus"));
                const QString opened = edit->text();
                if (typed)
                    edit->setText(QStringLiteral("9"));
                QWidget* before = previousStop(edit, &window);
                calls_.clear();
                const std::size_t warned = warnings_->shown.size();
                const std::size_t told = questions_->told.size();
                QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
                QVERIFY2(calls_.empty(), qPrintable(where + " called " + calledFirst()));
                QVERIFY2(warnings_->shown.size() == warned && questions_->told.size() == told,
                    qPrintable(where + ": a message"));
                QVERIFY2(QApplication::focusWidget() == before,
                    qPrintable(where + ": Shift+Tab reached " + describe(QApplication::focusWidget()) + ", not "
                        + describe(before)));
                edit->setText(opened);
            }
            ++entries;
        }
    });
    QVERIFY(entries >= 40);
}

// ---------------------------------------------------------------------------------------------------
// The accounting program's tables

void UsableWindowsTest::aMissingAccountingTableRefusesOnlyItsWindow()
{
    MainFrame frame;
    frame.show();
    grantEverything(*registry().make("BROWSEZONA"));
    rights_->masks["BrowseTC_SisCont"] = 0xFFFFFFFF;
    rights_->masks["BrowseOrigen_SisCont"] = 0xFFFFFFFF;
    QVERIFY(registry().start("BROWSEZONA", &frame));
    std::filesystem::remove(hostPath(sisContDecl<MDH_TC>().name()));

    QVERIFY(!registry().start("BROWSETC_SISCONT", &frame));
    QCOMPARE(warnings_->ids(), std::vector<int> { 4 });
    QVERIFY(end_->ends.empty()); // the program goes on
    QVERIFY(!std::filesystem::exists(hostPath(sisContDecl<MDH_TC>().name())));
    const QList<QMdiSubWindow*> open = frame.workspace()->subWindowList();
    QCOMPARE(open.size(), 1);
    QVERIFY(open[0]->isVisible());
    QVERIFY(frame.isVisible());
    QVERIFY(registry().start("BROWSEORIGEN_SISCONT", &frame)); // and the other table still opens
    QCOMPARE(frame.workspace()->subWindowList().size(), 2);
}

// ---------------------------------------------------------------------------------------------------
// Pictures to look at

void UsableWindowsTest::picturesOfTheFrameAndOfAForm()
{
    addRecord<Linea>([](Linea& line) {
        line.LINCOD = "FER";
        line.LINNOM = "FERRETERIA";
        line.LINABR = "FERR";
        line.PORUTI = 25;
    });
    MainFrame frame;
    grantEverything(*registry().make("BROWSELINEA"));
    grantEverything(*registry().make("BROWSECLIENTE"));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(registry().start("BROWSELINEA", &frame));
    QVERIFY(registry().start("BROWSECLIENTE", &frame));
    QApplication::processEvents();
    const QString folder = QString::fromStdString(vlm::testing::programFolder().string());
    QVERIFY(frame.grab().save(folder + QStringLiteral("/frame_with_two_windows.png"), "PNG"));

    auto* form = openCalled(QStringLiteral("UPDATECLIENTE"), Request::Insert);
    QVERIFY(form);
    type(entryOf(form, "CON:CONRUC"), QStringLiteral("20ABC"));
    QApplication::processEvents();
    QVERIFY(form->hostWindow()->grab().save(folder + QStringLiteral("/client_form.png"), "PNG"));
    form->procedureReturn();
}

} // namespace usable_windows_cases

VELMOR_QT_TEST_MAIN(tst_usable_windows, usable_windows_cases::UsableWindowsTest)
#include "usable_windows_test.moc"
