// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "shell/support/browse/browse_item_delegate.h"
#include "shell/support/browse/browse_page_model.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/browse_test_windows.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vlm::test {

namespace {

// Pads to two digits so that names sort in the order of their numbers: "ITEM 02" falls before
// "ITEM 10", where "ITEM 2" would fall after it. From 100 up nothing is padded and the two orders
// part, so the lists built with this stay below 100.
std::string twoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// What a list shows: the first column of each row, read back as numbers.
std::vector<int> shownCodes(const BrowseList& list)
{
    // The grouping commas are taken out before the conversion, so "1,234" reads as 1234. A blank
    // cell or one that holds text reads as 0, since toInt gives 0 on failure.
    std::vector<int> out;
    const QAbstractItemModel* model = list.table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out.push_back(model->index(row, 0).data().toString().remove(QLatin1Char(',')).toInt());
    return out;
}

// Reads the number from the table's current index, not from the page, and from column 0 whichever
// cell is current. With no current row the answer is 0, so the codes that tests look for here
// start at 1.
int highlightedCode(const BrowseList& list)
{
    const QModelIndex current = list.table()->currentIndex();
    return current.isValid() ? current.siblingAtColumn(0).data().toString().remove(QLatin1Char(',')).toInt() : 0;
}

// What the table selects, as rows and columns, and its current cell: a list selects its highlighted
// row whole, and nothing else, with that row's first cell current.
QString selectedInTable(const BrowseList& list)
{
    // Row 4 of a four-column list, selected whole, reads "4-4x0-3 at 4,0". A second selected range
    // adds another group in front of "at", so a stray selection spoils the comparison as surely as
    // a missing one.
    const QItemSelectionModel* selection = list.table()->selectionModel();
    QStringList out;
    for (const QItemSelectionRange& range : selection->selection())
        out << QString("%1-%2x%3-%4").arg(range.top()).arg(range.bottom()).arg(range.left()).arg(range.right());
    const QModelIndex current = selection->currentIndex();
    out << (current.isValid() ? QString("at %1,%2").arg(current.row()).arg(current.column()) : QString("none"));
    return out.join(QLatin1Char(' '));
}

// Builds the text selectedInTable should give, but from the page's own idea of the highlighted
// row. Comparing the two therefore checks that the page and the table's selection model agree. The
// first arg() fills all three %1 marks at once, which leaves %2 for the last column.
QString highlightedRowWhole(const BrowseList& list)
{
    const int row = list.page().current();
    if (row < 0)
        return QString("none");
    const int last = list.table()->model()->columnCount() - 1;
    return QString("%1-%1x0-%2 at %1,0").arg(row).arg(last);
}

// Both ends are included: run(1, 3) is 1, 2, 3. When `to` is below `from` the result is empty.
std::vector<int> run(int from, int to)
{
    std::vector<int> out;
    for (int code = from; code <= to; ++code)
        out.push_back(code);
    return out;
}

// The text is matched with its ampersand, as in "&Cambiar". Callers use the result without testing
// it, so the text they pass has to be exactly the menu's, and the list must have a menu at all.
QAction* menuItem(const BrowseList& list, const QString& text)
{
    for (QAction* action : list.popupMenu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// A call of the update form as the list made it.
struct FormCall {
    // One call carries one kind of record. The field of that type is filled from it and the other
    // keeps its default, so a test should look at the one that belongs to the form it expects.
    std::string name;
    Request request = Request::None;
    Item item;
    OrderLine line;
};

// Lets the delegate's style option be read.
// Every row a list shows, its cells as shown with a star on those drawn in red, and the highlighted row.
QStringList shownRows(const BrowseList& list)
{
    QStringList out;
    const QAbstractItemModel* model = list.table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QString text;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            // The star stands for a foreground colour of any sort, as the test is whether the role
            // holds a value, so a cell in blue or grey gets one as well as a red one. The bar
            // after each cell keeps blank cells countable.
            text += cell.data().toString() + (cell.data(Qt::ForegroundRole).isValid() ? "*|" : "|");
        }
        out << text;
    }
    // The last entry is the highlighted row's number, -1 when there is none. Code that wants the
    // rows alone has to drop it first.
    out << QString::number(list.table()->currentIndex().row());
    return out;
}

// initStyleOption is protected in Qt's delegate classes. The using-declaration makes it public
// here, so a test can fill a style option and read its palette without painting anything.
struct DelegateProbe : BrowseItemDelegate {
    using BrowseItemDelegate::initStyleOption;
};

} // namespace

// QTest runs the private slots as tests. init and cleanup go around each test and around each row
// that a slot ending in _data supplies, so every run starts with a new folder, new files and a new
// frame. The helpers below the slots are plain members, which QTest does not run.
class BrowseWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void switchingTabsKeepsTheHighlightedRecordAndShowsItFirst();
    void theFamilyTabListsTheItemsOfTheHighlightedItemsFamily();
    void aLocatorBeyondTheLastKeyShowsTheLastPage();
    void aNumberKeysLocatorReadsTheTypedDigitsAsANumber();
    void aStepLocatorWalksTheRowsThatStartWithTheLetter();
    void anEmptyListAllowsOnlyInsert();
    void aPickListAnswersWithTheChosenRecord_data();
    void aPickListAnswersWithTheChosenRecord();
    void ctrlEnterInAPickListStillChanges();
    void selectOnAnEmptyPickListIsGreyedAndChoosesNothing();
    void movingTheHeaderRefillsTheLinesFromItsFirstLine();
    void aNewLineStartsWithItsHeadersKey();
    void anEmptyHeaderListShowsTheLinesOfHeaderZero();
    void theListIsPlacedAfterItsUpdateForm_data();
    void theListIsPlacedAfterItsUpdateForm();
    void aRealUpdateFormIsCalledByNameWithTheRecord();
    void comingBackToTheFrontReadsTheListAgain();
    void aUniqueKeysOrderFindsTheHighlightedRecordAgainHoweverTheRecordsWereEntered();
    void rightsGuardEveryRouteToTheUpdateForm_data();
    void rightsGuardEveryRouteToTheUpdateForm();
    void theMenuGreysWhatTheListCannotDo();
    void theThumbTellsTopMiddleAndBottom();
    void draggingTheThumbMovesByTheScrollStops();
    void anOrderShownAgainAtItsEndKeepsTheThumbsBothEnds();
    void aShortListHidesItsScrollBar();
    void theListShowsAsManyRowsAsItsHeightHolds();
    void markedCellsStayRedWhenHighlighted();
    void aCellTakesTheColourOfItsFirstRuleThatHolds();
    void aReadErrorIsWarnedAndClosesTheWindow();
    void thePageModelKeepsItsContract();
    void theHighlightedRowAloneIsSelectedAsPagesShrinkAndGrow();
    void aRowTheUserDeselectedIsSelectedAgainByThePageShownNext();
    void aListReadingWhatItsRulesNameShowsWhatWholeRecordsShow();
    void aRowReadInPartIsReadWholeBeforeItIsWritten();
    void aListShowsNothingOfTheListClosedBeforeIt_data();
    void aListShowsNothingOfTheListClosedBeforeIt();

private:
    void fillLines(int count);
    // The arguments are taken by value and handed to the constructor of W. The result is a pointer
    // the caller does not own, good until the procedure closes, or null when it could not be
    // started.
    template <class W, class... Args> W* start(Args... args);
    void fillItems(int count);
    void answerForms(std::function<CallAnswer(const CallRequest&)> answer);
    void activateFrameAgain();
    // The index is the list's place in its window. OrderBrowse has two: 0 for the orders and 1 for
    // the lines of the highlighted order.
    static BrowseList& listOf(BrowseProcedure* browse, int index = 0) { return browse->browseList(index); }
    static void key(const BrowseList& list, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys are sent to the table itself, while the mouse helpers below aim at its viewport,
        // because a Qt scroll area gets its mouse events there and visualRect answers in the
        // viewport's coordinates.
        QTest::keyClick(list.table(), static_cast<Qt::Key>(key), modifiers);
    }
    static void doubleClick(const BrowseList& list, int row)
    {
        const QRect cell = list.table()->visualRect(list.table()->model()->index(row, 0));
        QTest::mouseDClick(list.table()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void rightClick(const BrowseList& list, int row)
    {
        // A negative row stands for an empty list: there is no cell to aim at, so a fixed point
        // near the corner is used.
        const QPoint at
            = row >= 0 ? list.table()->visualRect(list.table()->model()->index(row, 0)).center() : QPoint(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.table()->viewport()->mapToGlobal(at));
        // sendEvent delivers before it returns, so a caller can look up and trigger the menu's
        // items on the next line.
        QApplication::sendEvent(list.table()->viewport(), &event);
    }

    // The members are made in this order by init and let go in nearly the reverse order by
    // cleanup: the frame and the files go before the folder does.
    std::unique_ptr<InstallFolder> folder_;
    std::unique_ptr<FakeRights> rights_;
    std::unique_ptr<WarningRecorder> warnings_;
    std::unique_ptr<EndRecorder> end_;
    std::unique_ptr<QMainWindow> frame_;
    std::unique_ptr<File<Item>> items_; // another station's
    // These handles are separate from the ones a browse window opens for itself. A write through
    // them reaches the file but not the window's record buffer, so the list sees it only after
    // reading again.
    std::unique_ptr<File<Order>> orders_;
    std::unique_ptr<File<OrderLine>> lines_;
    // Filled by the function that answerForms installs, in the order the calls were made. A test
    // that opens several windows clears it between them.
    std::vector<FormCall> calls_;
};

void BrowseWindowTest::init()
{
    // The folder is made before the files are opened, and the rights are set before a window
    // starts.
    folder_ = std::make_unique<InstallFolder>();
    rights_ = std::make_unique<FakeRights>();
    // The mask comes to 15. Of its bits, 2 lets a user insert, 4 change and 8 delete, as the
    // rights test below spells out; that test takes one bit away at a time.
    rights_->masks["BrowseItem"] = 1 | 2 | 4 | 8;
    warnings_ = std::make_unique<WarningRecorder>();
    end_ = std::make_unique<EndRecorder>();
    frame_ = std::make_unique<QMainWindow>();
    frame_->setCentralWidget(new QMdiArea);
    frame_->resize(1000, 800);
    frame_->show();
    // The frame has to be the active window from the start, because activateFrameAgain works by
    // taking that state away and giving it back.
    QApplication::setActiveWindow(frame_.get());
    items_ = std::make_unique<File<Item>>();
    orders_ = std::make_unique<File<Order>>();
    lines_ = std::make_unique<File<OrderLine>>();
    QVERIFY(items_->open().isOk());
    QVERIFY(orders_->open().isOk());
    QVERIFY(lines_->open().isOk());
    calls_.clear();
    // A form the test does not answer itself is cancelled at once.
    answerForms([](const CallRequest&) { return CallAnswer {}; });
    // A procedure that opens modally waits for its user, so without a driver a test would wait
    // with it. This default abandons it; tests that need a modal window put their own driver in
    // its place.
    driveModalCalls([](Procedure& procedure) { procedure.abandon(); });
}

void BrowseWindowTest::cleanup()
{
    // The installed function holds `this` and writes to calls_, and a test's driver may hold
    // references to locals that have gone. Both are taken out before anything is destroyed.
    interceptCalls({});
    driveModalCalls({});
    frame_.reset();
    // Objects handed to deleteLater die only when their event is handled, and no event loop runs
    // here. Sending these events by hand destroys them while the files, the rights and the folder
    // still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    items_.reset();
    orders_.reset();
    lines_.reset();
    end_.reset();
    warnings_.reset();
    rights_.reset();
    folder_.reset();
}

template <class W, class... Args> W* BrowseWindowTest::start(Args... args)
{
    // The plain pointer is taken before the move, since afterwards `browse` is empty. It is
    // returned only if the procedure started; otherwise the caller gets null.
    auto browse = std::make_unique<W>(args...);
    W* started = browse.get();
    return startProcedure(std::move(browse), frame_.get()) ? started : nullptr;
}

// Items 1 to `count`, "ITEM 01" on, in families A, B and C by turns; every seventh is exempt.
void BrowseWindowTest::fillItems(int count)
{
    std::vector<Item> all;
    // The remainder of code - 1 by 3 picks the family: items 1, 4 and 7 get A, items 2, 5 and 8
    // get B, items 3, 6 and 9 get C. The price is ten times the code, so item 4 costs 40, which
    // the amounts expected of LineBrowse rest on.
    for (int code = 1; code <= count; ++code)
        all.push_back(item(code, "ITEM " + twoDigits(code), std::string(1, static_cast<char>('A' + (code - 1) % 3)),
            code * 10.0, code % 7 == 0 ? "SI" : "NO"));
    addAll(*items_, all);
    Family a;
    a.CODE = "A";
    a.NAME = "ABARROTES";
    Family b;
    b.CODE = "B";
    b.NAME = "BEBIDAS";
    // Families A and B are stored and C is not. A third of the items therefore point to a family
    // that cannot be found, and tests use them to see a blank name.
    File<Family> families;
    QVERIFY(families.open().isOk());
    addAll(families, { a, b });
}

// Update forms answer as the function says, and each call is kept; the lists themselves open for real.
void BrowseWindowTest::answerForms(std::function<CallAnswer(const CallRequest&)> answer)
{
    interceptCalls([this, answer](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        // An empty optional lets the call go ahead as usual, so calls whose names do not begin
        // with UPDATE reach the real procedures.
        if (!name.starts_with("UPDATE"))
            return std::nullopt;
        FormCall call { std::string(name), request.request, {}, {} };
        if (const Item* item = request.recordAs<Item>())
            call.item = *item;
        if (const OrderLine* line = request.recordAs<OrderLine>())
            call.line = *line;
        // The call is kept before the answer is worked out, so a form that cancels is counted too.
        // Tests rely on this to tell a cancelled form from one that was not called.
        calls_.push_back(call);
        return answer(request);
    });
}

// The user works in another window and comes back to the frame.
void BrowseWindowTest::activateFrameAgain()
{
    // Events are handled after each switch, so whatever the window does on losing and on regaining
    // the front has been done when this returns. The other widget lives only for the length of the
    // call.
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::processEvents();
    QApplication::setActiveWindow(frame_.get());
    QApplication::processEvents();
}

// Names and codes sort alike here, so the tabs differ in their sort order but not in the sequence
// of items. What changes is where the page starts: with item 4 highlighted, the new tab shows 4 to
// 11.
void BrowseWindowTest::switchingTabsKeepsTheHighlightedRecordAndShowsItFirst()
{
    fillItems(30);
    ItemBrowse* browse = start<ItemBrowse>();
    QVERIFY(browse);
    BrowseList& list = listOf(browse);
    QCOMPARE(list.page().capacity(), ItemBrowse::Rows);
    QCOMPARE(shownCodes(list), run(1, 8));
    QCOMPARE(highlightedCode(list), 1);

    for (int i = 0; i < 3; ++i)
        key(list, Qt::Key_Down);
    QCOMPARE(highlightedCode(list), 4);
    browse->control<QTabWidget>(ItemBrowse::Sheet)->setCurrentIndex(1);
    QCOMPARE(list.sortOrder(), 2);
    QCOMPARE(shownCodes(list), run(4, 11));
    QCOMPARE(highlightedCode(list), 4);
    QCOMPARE(browse->items.rec.CODE, 4);

    // Near the end of the new order the page ends with the order and the record stays highlighted.
    key(list, Qt::Key_End);
    key(list, Qt::Key_Up);
    QCOMPARE(highlightedCode(list), 29);
    // A page starting at item 29 would have two rows. It is filled from the rows before instead,
    // so it runs from 30 - 8 + 1 = 23 to 30, and the highlight stands on item 29 in the last row
    // but one.
    browse->control<QTabWidget>(ItemBrowse::Sheet)->setCurrentIndex(0);
    QCOMPARE(list.sortOrder(), 1);
    QCOMPARE(shownCodes(list), run(23, 30));
    QCOMPARE(highlightedCode(list), 29);

    // Whatever the window did with the buffer meanwhile, a refresh puts the highlighted record back.
    browse->items.rec = item(99, "OTRO");
    // The buffer now holds item 99, which is not in the file. The list has to find its place from
    // what it knows of the highlighted row, not from the buffer, and then read item 29 back.
    list.selectSort(false);
    QCOMPARE(browse->items.rec.CODE, 29);
}

void BrowseWindowTest::theFamilyTabListsTheItemsOfTheHighlightedItemsFamily()
{
    fillItems(30);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    // Item 2 belongs to family B, and the family's record is read along with the item. On the
    // third tab that family limits the list to codes 2, 5, 8 and so on, ten in all, of which eight
    // fit the page.
    key(list, Qt::Key_Down);
    QCOMPARE(highlightedCode(list), 2);
    QCOMPARE(browse->families.rec.NAME, "BEBIDAS");
    browse->control<QTabWidget>(ItemBrowse::Sheet)->setCurrentIndex(2);
    QCOMPARE(shownCodes(list), (std::vector<int> { 2, 5, 8, 11, 14, 17, 20, 23 }));
    QCOMPARE(highlightedCode(list), 2);

    // A new item on this tab belongs to its family.
    key(list, Qt::Key_Insert);
    QCOMPARE(calls_.size(), std::size_t { 1 });
    QCOMPARE(calls_[0].request, Request::Insert);
    // The record handed to the form is cleared except for the family that the tab is limited to.
    // The blank name shows that the highlighted item was not copied into it.
    QCOMPARE(calls_[0].item.FAMILY, "B");
    QCOMPARE(calls_[0].item.NAME, "");
}

void BrowseWindowTest::aLocatorBeyondTheLastKeyShowsTheLastPage()
{
    fillItems(30);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    QTest::keyClicks(list.table(), "zz");
    QCOMPARE(list.locatorText(), QString("zz"));
    QCOMPARE(browse->control<QLineEdit>(ItemBrowse::Locator)->text(), QString("zz"));
    // "zz" sorts after each "ITEM" name, so no record lies at or past it. The list then shows its
    // last full page, 23 to 30, with the last record highlighted.
    QCOMPARE(shownCodes(list), run(23, 30));
    QCOMPARE(highlightedCode(list), 30);

    // Taken back to a value inside the order, the list shows that value's record first.
    key(list, Qt::Key_Backspace);
    key(list, Qt::Key_Backspace);
    // Typed in small letters, this still finds "ITEM 10": the first name at or past "ITEM 1", as
    // items 1 to 9 are written with a zero.
    QTest::keyClicks(list.table(), "item 1");
    QCOMPARE(shownCodes(list), run(10, 17));
    QCOMPARE(highlightedCode(list), 10);
    // In a Qt item view the space bar acts on the selection by default. Here it must go into the
    // locator, or names of more than one word could not be typed.
    key(list, Qt::Key_Space);
    QCOMPARE(list.locatorText(), QString("item 1 "));

    // A move starts the locator afresh; it never holds more than 30 characters.
    key(list, Qt::Key_Down);
    QCOMPARE(list.locatorText(), QString());
    QTest::keyClicks(list.table(), QString(35, QLatin1Char('I')));
    QCOMPARE(list.locatorText().size(), 30);
}

void BrowseWindowTest::aNumberKeysLocatorReadsTheTypedDigitsAsANumber()
{
    fillItems(30);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    browse->control<QTabWidget>(ItemBrowse::Sheet)->setCurrentIndex(1);
    QTest::keyClicks(list.table(), "12");
    QCOMPARE(highlightedCode(list), 12);
    QCOMPARE(shownCodes(list).front(), 12);
    // The locator now reads 120, beyond the last code of 30, so the last page shows. Compared as
    // text, "120" would fall between 12 and 13 and the list would stop at item 13.
    QTest::keyClicks(list.table(), "0");
    QCOMPARE(shownCodes(list), run(23, 30));
    QCOMPARE(highlightedCode(list), 30);
}

void BrowseWindowTest::aStepLocatorWalksTheRowsThatStartWithTheLetter()
{
    std::vector<Item> all;
    // The code is worked out before the item is added, so the first name gets 1 and the last gets
    // 10. The names are in alphabetical order, which makes each code the row's place in the list
    // as well.
    for (const char* name : { "ACEITE", "ARROZ", "AZUCAR", "FIDEOS", "HARINA", "LECHE", "PAN", "SAL", "TE", "VINO" })
        all.push_back(item(static_cast<Long>(all.size()) + 1, name, "A"));
    addAll(*items_, all);
    Family a;
    a.CODE = "A";
    File<Family> families;
    QVERIFY(families.open().isOk());
    addAll(families, { a });
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    // A step locator keeps no typed text: each letter moves from the highlighted row to the next
    // one starting with it. Three presses of "a" from item 1 give 2, 3 and then 1 again.
    browse->control<QTabWidget>(ItemBrowse::Sheet)->setCurrentIndex(2); // family A by name, step locator
    QCOMPARE(list.sortOrder(), 3);
    QCOMPARE(highlightedCode(list), 1);
    QTest::keyClicks(list.table(), "a");
    QCOMPARE(highlightedCode(list), 2); // ARROZ, the next one with A
    QTest::keyClicks(list.table(), "a");
    QCOMPARE(highlightedCode(list), 3); // AZUCAR
    QTest::keyClicks(list.table(), "a");
    QCOMPARE(highlightedCode(list), 1); // past the last one it starts over
    QTest::keyClicks(list.table(), "h");
    QCOMPARE(highlightedCode(list), 5);
    QTest::keyClicks(list.table(), "z");
    QCOMPARE(highlightedCode(list), 10); // nothing with Z: the last row
    QCOMPARE(list.locatorText(), QString());
}

void BrowseWindowTest::anEmptyListAllowsOnlyInsert()
{
    // Nothing is stored before the window starts, so there is no record to change, delete or
    // choose. The buffer is compared with a cleared item because a leftover record there could
    // reach a form.
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    QVERIFY(list.page().empty());
    QVERIFY(!browse->control(ItemBrowse::Change)->isEnabled());
    QVERIFY(!browse->control(ItemBrowse::Delete)->isEnabled());
    QVERIFY(browse->control(ItemBrowse::Insert)->isEnabled());
    QVERIFY(list.scrollBar()->isHidden());
    QCOMPARE(browse->items.rec, Item {});

    key(list, Qt::Key_Delete);
    key(list, Qt::Key_Return, Qt::ControlModifier);
    key(list, Qt::Key_PageDown);
    QTest::keyClicks(list.table(), "abc");
    // There is no cell to click, so the double click goes to a fixed point. With a record under
    // it, the same gesture would call the update form.
    QTest::mouseDClick(list.table()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(calls_.empty());
    QCOMPARE(list.locatorText(), QString());

    // The default answer cancels the form, which leaves the list empty, but the call has been kept
    // and shows the name and request that were used.
    key(list, Qt::Key_Insert);
    QCOMPARE(calls_.size(), std::size_t { 1 });
    QCOMPARE(calls_[0].name, std::string("UPDATEITEM"));
    QCOMPARE(calls_[0].request, Request::Insert);
}

void BrowseWindowTest::aPickListAnswersWithTheChosenRecord_data()
{
    QTest::addColumn<QString>("route");
    // The row names appear in the test's output, while the strings behind them choose the branch
    // in the test. The last branch has no test of its own, so a new route needs a branch before
    // it.
    QTest::newRow("Select button") << "button";
    QTest::newRow("double click") << "double click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("menu item") << "menu";
}

void BrowseWindowTest::aPickListAnswersWithTheChosenRecord()
{
    QFETCH(QString, route);
    fillItems(30);
    // What the driver sees is carried out in these variables and checked after the call. A failing
    // QVERIFY returns from the function it stands in, which inside the driver would be the lambda
    // and not the test.
    bool openedAtTheStart = false;
    bool selectShownAsDefault = false;
    driveModalCalls([&](Procedure& procedure) {
        // The cast is unchecked. It holds because the one modal call made in this test opens an
        // ItemBrowse.
        auto& browse = static_cast<ItemBrowse&>(procedure);
        BrowseList& list = browse.browseList(0);
        openedAtTheStart = highlightedCode(list) == 1 && shownCodes(list).front() == 1;
        auto* select = browse.control<QPushButton>(ItemBrowse::Select);
        selectShownAsDefault = !select->isHidden() && select->isDefault() && select->isEnabled();
        // Two steps down from item 1 highlight item 3, in row 2. The button and Enter choose the
        // highlighted record, while the double click and the menu point at row 2 themselves, so
        // the four routes must agree on item 3.
        key(list, Qt::Key_Down);
        key(list, Qt::Key_Down);
        if (route == "button")
            QTest::mouseClick(select, Qt::LeftButton);
        else if (route == "double click")
            doubleClick(list, 2);
        else if (route == "enter")
            key(list, Qt::Key_Return);
        else {
            rightClick(list, 2);
            menuItem(list, "&Seleccionar")->trigger();
        }
    });
    // The caller's own record says nothing about where the pick list opens.
    const CallAnswer answer
        = callProcedure(std::make_unique<ItemBrowse>(), { Request::Select, item(20, "ITEM 20") }, frame_.get());
    QVERIFY(openedAtTheStart);
    QVERIFY(selectShownAsDefault);
    QVERIFY(answer.completed());
    QVERIFY(answer.recordAs<Item>());
    QCOMPARE(answer.recordAs<Item>()->CODE, 3);
    QCOMPARE(answer.recordAs<Item>()->NAME, "ITEM 03");
    // In a pick list a double click and Enter choose the record. In an ordinary list the double
    // click calls the form to change it, so an empty list of calls shows that the right meaning
    // was taken.
    QVERIFY(calls_.empty());
}

void BrowseWindowTest::ctrlEnterInAPickListStillChanges()
{
    fillItems(10);
    bool stillOpen = false;
    driveModalCalls([&](Procedure& procedure) {
        BrowseList& list = static_cast<ItemBrowse&>(procedure).browseList(0);
        key(list, Qt::Key_Down);
        key(list, Qt::Key_Return, Qt::ControlModifier);
        // Read inside the driver, while the window is still up. After the cancelled form the pick
        // list must go on waiting for a choice instead of returning to its caller.
        stillOpen = !procedure.hasReturned();
    });
    const CallAnswer answer = callProcedure(std::make_unique<ItemBrowse>(), { Request::Select, {} }, frame_.get());
    QVERIFY(stillOpen);
    QVERIFY(!answer.completed());
    QCOMPARE(calls_.size(), std::size_t { 1 });
    QCOMPARE(calls_[0].request, Request::Change);
    QCOMPARE(calls_[0].item.CODE, 2);

    // Outside a pick list the Select button is hidden and its menu item greyed.
    ItemBrowse* browse = start<ItemBrowse>();
    QVERIFY(browse->control(ItemBrowse::Select)->isHidden());
    QVERIFY(!browse->control(ItemBrowse::Select)->isEnabled());
    rightClick(listOf(browse), 0);
    QVERIFY(!menuItem(listOf(browse), "&Seleccionar")->isEnabled());
}

// The caller hands over item 5, which the empty file does not hold. The answer must come back as
// not completed, so the caller does not take its own record, or a blank one, for a choice. The
// second call shows the same with no record handed over.
void BrowseWindowTest::selectOnAnEmptyPickListIsGreyedAndChoosesNothing()
{
    // Answering completed with a cleared record would tell the caller a choice was made.
    driveModalCalls([](Procedure& procedure) {
        QVERIFY(!procedure.control(ItemBrowse::Select)->isEnabled());
        QVERIFY(!procedure.press(ItemBrowse::Select));
        QVERIFY(procedure.press(ItemBrowse::Close));
    });
    const CallAnswer answer
        = callProcedure(std::make_unique<ItemBrowse>(), { Request::Select, item(5, "X") }, frame_.get());
    QVERIFY(!answer.completed());

    driveModalCalls([](Procedure& procedure) { QVERIFY(procedure.press(ItemBrowse::Close)); });
    QVERIFY(!callProcedure(std::make_unique<ItemBrowse>(), { Request::Select, {} }, frame_.get()).completed());
}

void BrowseWindowTest::movingTheHeaderRefillsTheLinesFromItsFirstLine()
{
    std::vector<Order> orders;
    for (Long number = 1; number <= 3; ++number) {
        Order order;
        order.NUMBER = number;
        order.CLIENT = "CLIENTE " + std::to_string(number);
        orders.push_back(order);
    }
    addAll(*orders_, orders);
    std::vector<OrderLine> lines;
    // Order 1 gets three lines, order 2 ten and order 3 none, so stepping through the headers
    // takes the line list from a short page to a full one and then to an empty one.
    for (const auto& [number, count] : std::vector<std::pair<Long, Long>> { { 1, 3 }, { 2, 10 } }) {
        for (Long line = 1; line <= count; ++line) {
            OrderLine l;
            l.NUMBER = number;
            l.LINE = line;
            l.QTY = static_cast<Real>(line);
            lines.push_back(l);
        }
    }
    addAll(*lines_, lines);

    OrderBrowse* browse = start<OrderBrowse>();
    BrowseList& header = listOf(browse, 0);
    BrowseList& lineList = listOf(browse, 1);
    QCOMPARE(shownCodes(lineList), run(1, 3));
    const int rows = lineList.page().capacity(); // as many as the window's height gives the list
    // The page must have room for more than order 1's three lines, so that they make a short page,
    // and for fewer than order 2's ten, so that there is a second page to move to.
    QVERIFY(rows >= 4 && rows < 10);

    key(header, Qt::Key_Down);
    QCOMPARE(shownCodes(lineList), run(1, rows));
    key(lineList, Qt::Key_PageDown);
    QCOMPARE(shownCodes(lineList).front(), rows + 1);

    // Back to the first order and again to the second: its lines start from the first.
    key(header, Qt::Key_Up);
    QCOMPARE(shownCodes(lineList), run(1, 3));
    // Order 2 was left on its second page. Coming back must not restore that place: the lines
    // start again at 1, and the buffer holds a line of order 2 and not of order 1.
    key(header, Qt::Key_Down);
    QCOMPARE(shownCodes(lineList), run(1, rows));
    QCOMPARE(highlightedCode(lineList), 1);
    QCOMPARE(browse->lines.rec.NUMBER, 2);

    key(header, Qt::Key_Down);
    QVERIFY(lineList.page().empty());
    QVERIFY(!browse->control(OrderBrowse::ChangeLine)->isEnabled());
    QVERIFY(!browse->control(OrderBrowse::DeleteLine)->isEnabled());
}

void BrowseWindowTest::aNewLineStartsWithItsHeadersKey()
{
    Order order;
    order.NUMBER = 7;
    addAll(*orders_, { order });
    OrderBrowse* browse = start<OrderBrowse>();
    BrowseList& lineList = listOf(browse, 1);
    // This answer takes the place of the cancelling one. It writes through the test's own handle,
    // as a form with its own file would, so the list has to read the file again to show the line.
    answerForms([this](const CallRequest& request) {
        OrderLine line = *request.recordAs<OrderLine>();
        line.LINE = 1;
        line.QTY = 2;
        lines_->rec = line;
        lines_->add();
        return CallAnswer { Response::Completed, line };
    });
    key(lineList, Qt::Key_Insert);
    QCOMPARE(calls_.size(), std::size_t { 1 });
    QCOMPARE(calls_[0].name, std::string("UPDATELINE"));
    // The 7 was not typed anywhere: the list puts the highlighted order's number into the cleared
    // line before it calls the form.
    QCOMPARE(calls_[0].line.NUMBER, 7);
    QCOMPARE(shownCodes(lineList), std::vector<int> { 1 });
    QCOMPARE(highlightedCode(lineList), 1);
}

void BrowseWindowTest::anEmptyHeaderListShowsTheLinesOfHeaderZero()
{
    OrderLine stray;
    stray.NUMBER = 0;
    stray.LINE = 4;
    addAll(*lines_, { stray });
    // With no order to highlight, the order's record is cleared and its number is 0. The line list
    // is still limited by that number, so a line stored under order 0 shows up.
    OrderBrowse* browse = start<OrderBrowse>();
    QVERIFY(listOf(browse, 0).page().empty());
    QCOMPARE(browse->orders.rec, Order {});
    QCOMPARE(shownCodes(listOf(browse, 1)), std::vector<int> { 4 });
}

// When a form completes an insert or a change, the list looks for the record it wrote and starts
// the page there. "ITEM 15 NUEVO" sorts between items 15 and 16, so the page is 100 and then 16 to
// 22. A cancelled form leaves page and highlight as they were.
void BrowseWindowTest::theListIsPlacedAfterItsUpdateForm_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("completes");
    QTest::addColumn<std::vector<int>>("page");
    QTest::addColumn<int>("highlighted");

    // Row 3 (item 3) is highlighted when the form is called; the page shows items 1 to 8.
    QTest::newRow("insert completed") << int(ItemBrowse::Insert) << true
                                      << std::vector<int> { 100, 16, 17, 18, 19, 20, 21, 22 } << 100;
    // "ITEM 25 CAMBIADO" sorts after item 25 with only 26 to 30 behind it. That makes six rows, so
    // two from before it, 24 and 25, fill the page and item 3 is highlighted in the third row.
    QTest::newRow("change completed") << int(ItemBrowse::Change) << true
                                      << std::vector<int> { 24, 25, 3, 26, 27, 28, 29, 30 } << 3;
    QTest::newRow("insert cancelled") << int(ItemBrowse::Insert) << false << run(1, 8) << 3;
    QTest::newRow("change cancelled") << int(ItemBrowse::Change) << false << run(1, 8) << 3;
    // With item 3 gone, the rows below move up and 9 comes in at the end. The highlight keeps its
    // row, which now holds item 4.
    QTest::newRow("delete completed") << int(ItemBrowse::Delete) << true << std::vector<int> { 1, 2, 4, 5, 6, 7, 8, 9 }
                                      << 4;
    QTest::newRow("delete cancelled") << int(ItemBrowse::Delete) << false << run(1, 8) << 3;
}

void BrowseWindowTest::theListIsPlacedAfterItsUpdateForm()
{
    QFETCH(int, button);
    QFETCH(bool, completes);
    QFETCH(std::vector<int>, page);
    QFETCH(int, highlighted);
    fillItems(30);
    // The form writes as a form does: a new item named to fall after "ITEM 15", item 3 renamed to fall
    // after "ITEM 25", or the item deleted; it answers with the record it wrote.
    answerForms([this, completes](const CallRequest& request) {
        if (!completes)
            return CallAnswer {};
        Item written = *request.recordAs<Item>();
        // The key's field is set first, and get("ByCode") then reads the stored item by it. Change
        // and delete go through that read, while an insert skips it because there is nothing to
        // find yet.
        items_->rec.CODE = written.CODE;
        if (request.request == Request::Insert) {
            written = item(100, "ITEM 15 NUEVO", "A");
            items_->rec = written;
            items_->add();
        } else if (items_->get("ByCode")) {
            if (request.request == Request::Delete) {
                items_->remove();
                // After a delete there is no record to hand back, so the answer carries none. The
                // list has to find its place without one.
                return CallAnswer { Response::Completed, {} };
            }
            written.NAME = "ITEM 25 CAMBIADO";
            items_->rec = written;
            items_->put();
        }
        return CallAnswer { Response::Completed, written };
    });
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    // Rows count from 0, so row 2 is item 3.
    list.chooseRow(2);
    QVERIFY(browse->press(button));
    QCOMPARE(calls_.size(), std::size_t { 1 });
    QCOMPARE(shownCodes(list), page);
    QCOMPARE(highlightedCode(list), highlighted);
    QCOMPARE(browse->items.rec.CODE, highlighted);
    // The request made for the form must not stay behind in the browse, or the next call could
    // start from it.
    QCOMPARE(browse->localRequest(), Request::None);
}

void BrowseWindowTest::aRealUpdateFormIsCalledByNameWithTheRecord()
{
    fillItems(30);
    // The call goes by name through the registry, once the interceptor is taken out on the next
    // line. Nothing here takes the registration back, but init installs an interceptor again,
    // which answers UPDATE calls in later tests first.
    ProcedureRegistry::instance().add<ItemForm>("UPDATEITEM");
    interceptCalls({});
    driveModalCalls([](Procedure& form) {
        form.control<QLineEdit>(ItemForm::Name)->setText("ITEM 05 BIS");
        QTest::keyClick(form.control<QLineEdit>(ItemForm::Name), Qt::Key_Return);
        form.press(ItemForm::Ok);
    });
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    // Row 4 is item 5. Its new name, "ITEM 05 BIS", still sorts between items 5 and 6, so the
    // order is unchanged, but the page now starts at the changed record and shows 5 to 12.
    list.chooseRow(4);
    QVERIFY(browse->press(ItemBrowse::Change));
    QCOMPARE(highlightedCode(list), 5);
    QCOMPARE(
        list.table()->model()->index(list.table()->currentIndex().row(), 1).data().toString(), QString("ITEM 05 BIS"));

    QCOMPARE(shownCodes(list), run(5, 12));

    // A delete opens no window and the row goes.
    QVERIFY(browse->press(ItemBrowse::Delete));
    QCOMPARE(shownCodes(list), run(6, 13));
    QCOMPARE(highlightedCode(list), 6);
}

void BrowseWindowTest::comingBackToTheFrontReadsTheListAgain()
{
    fillItems(30);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    list.chooseRow(4);
    QCOMPARE(highlightedCode(list), 5);
    // "ITEM 05 OTRO" falls right after "ITEM 05". The page is read again from the highlighted
    // record, so item 50 turns up in the second row. Had the page started at item 1 as before, it
    // would have been in the sixth.
    items_->rec = item(50, "ITEM 05 OTRO");
    QVERIFY(items_->add().isOk());
    activateFrameAgain();
    QCOMPARE(shownCodes(list), (std::vector<int> { 5, 50, 6, 7, 8, 9, 10, 11 }));
    QCOMPARE(highlightedCode(list), 5);
}

// The code order is a unique key of one field: a record is found again by its code alone, which here
// never matches the place the record was entered in.
void BrowseWindowTest::aUniqueKeysOrderFindsTheHighlightedRecordAgainHoweverTheRecordsWereEntered()
{
    // Codes run from 120 down to 10 in steps of ten, entered in that order. Adding 100 gives names
    // from "ITEM 110" to "ITEM 220", all with three digits, so the order by name follows the codes
    // too.
    std::vector<Item> latestFirst;
    for (int code = 120; code >= 10; code -= 10)
        latestFirst.push_back(item(code, "ITEM " + std::to_string(code + 100)));
    addAll(*items_, latestFirst);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    key(list, Qt::Key_Down);
    key(list, Qt::Key_Down);
    QCOMPARE(highlightedCode(list), 30);

    browse->control<QTabWidget>(ItemBrowse::Sheet)->setCurrentIndex(1);
    QCOMPARE(shownCodes(list), (std::vector<int> { 30, 40, 50, 60, 70, 80, 90, 100 }));
    QCOMPARE(highlightedCode(list), 30);

    // Item 40 is the second row until the frame comes back to the front. The page then starts from
    // it, which takes in 110 at the end.
    key(list, Qt::Key_Down);
    activateFrameAgain();
    QCOMPARE(shownCodes(list), (std::vector<int> { 40, 50, 60, 70, 80, 90, 100, 110 }));
    QCOMPARE(highlightedCode(list), 40);
    QCOMPARE(browse->items.rec.CODE, 40);

    // Past the page's last row the list reads on from it.
    list.chooseRow(7);
    // Row 7 is the last of eight, holding item 110. One step further drops 40 from the top, brings
    // in 120 and highlights it.
    key(list, Qt::Key_Down);
    QCOMPARE(shownCodes(list), (std::vector<int> { 50, 60, 70, 80, 90, 100, 110, 120 }));
    QCOMPARE(highlightedCode(list), 120);
}

void BrowseWindowTest::rightsGuardEveryRouteToTheUpdateForm_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("request");
    const struct {
        const char* route;
        const char* right;
        Request request;
    } rows[] = {
        { "insert button", "Agregar", Request::Insert },
        { "Insert key", "Agregar", Request::Insert },
        { "insert menu item", "Agregar", Request::Insert },
        { "change button", "Cambiar", Request::Change },
        { "Ctrl+Enter", "Cambiar", Request::Change },
        { "double click", "Cambiar", Request::Change },
        { "change menu item", "Cambiar", Request::Change },
        { "delete button", "Eliminar", Request::Delete },
        { "Delete key", "Eliminar", Request::Delete },
        { "delete menu item", "Eliminar", Request::Delete },
    };
    // The route names the row in the output and picks the branch in the test; the right is the key
    // to the test's maps of bits, buttons and menu items, so the two spellings must match.
    for (const auto& row : rows)
        QTest::newRow(row.route) << row.route << row.right << static_cast<int>(row.request);
}

void BrowseWindowTest::rightsGuardEveryRouteToTheUpdateForm()
{
    QFETCH(QString, route);
    QFETCH(QString, right);
    QFETCH(int, request);
    fillItems(10);
    const std::map<QString, std::uint32_t> bits { { "Agregar", 2 }, { "Cambiar", 4 }, { "Eliminar", 8 } };
    const std::map<QString, int> buttons { { "Agregar", ItemBrowse::Insert }, { "Cambiar", ItemBrowse::Change },
        { "Eliminar", ItemBrowse::Delete } };
    const std::map<QString, QString> items { { "Agregar", "&Agregar" }, { "Cambiar", "&Cambiar" },
        { "Eliminar", "&Eliminar" } };

    for (const bool granted : { false, true }) {
        calls_.clear();
        // Taking away "Cambiar" gives 15 & ~4 = 11, which leaves the other rights in place. The
        // mask is set before the window starts, and the loop opens a new window for each of the
        // two cases.
        rights_->masks["BrowseItem"] = granted ? 15u : 15u & ~bits.at(right);
        ItemBrowse* browse = start<ItemBrowse>();
        BrowseList& list = listOf(browse);
        if (route.endsWith("button"))
            QTest::mouseClick(browse->control<QPushButton>(buttons.at(right)), Qt::LeftButton);
        else if (route == "Insert key")
            key(list, Qt::Key_Insert);
        else if (route == "Delete key")
            key(list, Qt::Key_Delete);
        else if (route == "Ctrl+Enter")
            key(list, Qt::Key_Return, Qt::ControlModifier);
        else if (route == "double click")
            doubleClick(list, 1);
        else {
            rightClick(list, 1);
            menuItem(list, items.at(right))->trigger();
        }
        // Without the right, no call must reach the form by this route; with it, exactly one. The
        // second pass also shows that the route works, so the zero of the first is due to the
        // right.
        QCOMPARE(calls_.size(), std::size_t { granted ? 1u : 0u });
        if (granted)
            QCOMPARE(static_cast<int>(calls_[0].request), request);
        browse->procedureReturn();
    }
}

void BrowseWindowTest::theMenuGreysWhatTheListCannotDo()
{
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    rightClick(list, -1);
    QVERIFY(list.popupMenu()->isVisible());
    // In these texts "~" marks a greyed item and "-" a separator. On an empty list outside a pick
    // list, inserting is all that is left.
    QStringList texts;
    for (const QAction* action : list.popupMenu()->actions())
        texts << (action->isSeparator() ? QString("-") : (action->isEnabled() ? "" : "~") + action->text());
    QCOMPARE(texts, (QStringList { "&Agregar", "~&Cambiar", "~&Eliminar", "-", "~&Seleccionar" }));
    // An open popup takes the mouse and keyboard input of the application, so it is closed before
    // the next window is used.
    list.popupMenu()->hide();

    // The header and lines window names its own items, and a list without buttons has no menu.
    OrderBrowse* orders = start<OrderBrowse>();
    QVERIFY(!listOf(orders, 0).popupMenu());
    QStringList lineTexts;
    for (const QAction* action : listOf(orders, 1).popupMenu()->actions())
        lineTexts << action->text();
    QCOMPARE(lineTexts, (QStringList { "&Insert", "&Change", "&Delete" }));
}

void BrowseWindowTest::theThumbTellsTopMiddleAndBottom()
{
    fillItems(30);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    browse->control<QTabWidget>(ItemBrowse::Sheet)->setCurrentIndex(1); // by code: no scroll stops
    QVERIFY(!list.scrollBar()->isHidden());
    QCOMPARE(list.scrollBar()->value(), 0);
    // Without stops the thumb has three places: 0 at the top, 50 anywhere between and 100 at the
    // bottom. The pages are 1 to 8, 9 to 16 and 17 to 24; the third step finds six rows left and
    // shows 23 to 30, filled up by two.
    key(list, Qt::Key_PageDown);
    QCOMPARE(list.scrollBar()->value(), 50);
    key(list, Qt::Key_PageDown);
    key(list, Qt::Key_PageDown);
    QCOMPARE(shownCodes(list), run(23, 30));
    QCOMPARE(list.scrollBar()->value(), 100);
    QCOMPARE(highlightedCode(list), 25); // the two rows the order lacked moved the highlight down
    key(list, Qt::Key_PageUp);
    QCOMPARE(list.scrollBar()->value(), 50);
    // These make four steps up in all, one more than the 22 rows above the last page need. The
    // extra one must leave the list at its top.
    for (int i = 0; i < 3; ++i)
        key(list, Qt::Key_PageUp);
    QCOMPARE(shownCodes(list), run(1, 8));
    QCOMPARE(highlightedCode(list), 1);
    QCOMPARE(list.scrollBar()->value(), 0);

    // The scroll bar's own arrows and ends move the list.
    list.scrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(shownCodes(list), run(23, 30));
    QCOMPARE(list.scrollBar()->value(), 100);
    list.scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(highlightedCode(list), 29);
}

void BrowseWindowTest::draggingTheThumbMovesByTheScrollStops()
{
    // One item for each letter: "ALFA" to "ZULU" in spirit, item n starting with the n-th letter.
    std::vector<Item> all;
    for (int letter = 0; letter < 26; ++letter)
        all.push_back(item(letter + 1, std::string(1, static_cast<char>('A' + letter)) + "ITEM"));
    addAll(*items_, all);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse); // by name, with stops
    list.dragThumb(100);
    QCOMPARE(shownCodes(list), run(19, 26));
    QCOMPARE(highlightedCode(list), 26);
    QCOMPARE(list.scrollBar()->value(), 100);
    list.dragThumb(0);
    QCOMPARE(shownCodes(list), run(1, 8));
    QVERIFY(list.scrollBar()->value() <= 2); // stops hold four letters: "AITE" comes before "AITEM"

    // Halfway between A and Z is about M; the thumb then says where that record lies.
    list.dragThumb(50);
    QVERIFY2(
        highlightedCode(list) == 13 || highlightedCode(list) == 14, qPrintable(QString::number(highlightedCode(list))));
    // With 26 letters spread over 0 to 100, one letter is worth 100 / 25 = 4, so the thumb may be
    // off by one letter and no more.
    QVERIFY(std::abs(list.scrollBar()->value() - 50) <= 4);

    // On a tab without stops the thumb goes only to the ends.
    browse->control<QTabWidget>(ItemBrowse::Sheet)->setCurrentIndex(1);
    const int before = highlightedCode(list);
    // A place between the ends means nothing without stops, so the drag to 30 leaves the highlight
    // alone. A drag to 100 still goes to the last record.
    list.dragThumb(30);
    QCOMPARE(highlightedCode(list), before);
    list.dragThumb(100);
    QCOMPARE(highlightedCode(list), 26);
}

// Back on the order by name at its last item, the page read there ends the order: the stops still
// run from the first name to the last.
void BrowseWindowTest::anOrderShownAgainAtItsEndKeepsTheThumbsBothEnds()
{
    std::vector<Item> all; // "AITEM" to "ZITEM", entered last to first
    for (int letter = 25; letter >= 0; --letter)
        all.push_back(item(letter + 1, std::string(1, static_cast<char>('A' + letter)) + "ITEM"));
    addAll(*items_, all);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    key(list, Qt::Key_End);
    auto* sheet = browse->control<QTabWidget>(ItemBrowse::Sheet);
    sheet->setCurrentIndex(1); // by code, then by name again: the last item stays highlighted
    sheet->setCurrentIndex(0);
    QCOMPARE(highlightedCode(list), 26);
    // The page shown holds items 19 to 26, S to Z. If the stops were taken from that page alone,
    // the drag to 50 would land near V instead of M, and the drag to 0 would not reach item 1 as
    // expected below.
    QVERIFY(list.page().endsOrder() && !list.page().startsOrder());
    QCOMPARE(list.scrollBar()->value(), 100);
    list.dragThumb(50); // halfway between A and Z
    QVERIFY2(
        highlightedCode(list) == 13 || highlightedCode(list) == 14, qPrintable(QString::number(highlightedCode(list))));
    list.dragThumb(0);
    QCOMPARE(highlightedCode(list), 1);
    QVERIFY(list.scrollBar()->value() <= 2);
}

void BrowseWindowTest::aShortListHidesItsScrollBar()
{
    fillItems(5);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    QVERIFY(list.scrollBar()->isHidden());
    // Five items fit a page of eight, so there is nothing to scroll. The page keys move the
    // highlight to the ends of the page instead, and the rows stay as they are.
    key(list, Qt::Key_PageDown);
    QCOMPARE(highlightedCode(list), 5);
    key(list, Qt::Key_PageUp);
    QCOMPARE(highlightedCode(list), 1);
    key(list, Qt::Key_End);
    QCOMPARE(highlightedCode(list), 5);
    QCOMPARE(shownCodes(list), run(1, 5));
}

void BrowseWindowTest::theListShowsAsManyRowsAsItsHeightHolds()
{
    fillItems(30);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    list.chooseRow(6);
    QCOMPARE(highlightedCode(list), 7);
    // The window is resized by whole rows of this height, so the new capacity can be told exactly:
    // four row heights more give a page of 12.
    const int rowHeight = list.table()->verticalHeader()->defaultSectionSize();
    QWidget* window = browse->hostWindow();

    window->resize(window->width(), window->height() + 4 * rowHeight);
    // The list takes its new height while events are handled, so the test waits for the capacity
    // instead of reading it at once.
    QTRY_COMPARE_WITH_TIMEOUT(list.page().capacity(), ItemBrowse::Rows + 4, EventLoopPatience);
    QCOMPARE(shownCodes(list), run(1, 12));
    QCOMPARE(highlightedCode(list), 7);

    // Made short again (never shorter than it opened), the page still holds the highlighted record.
    list.chooseRow(10);
    // Eight rows less would leave four fewer than at the start, but the window stops at its
    // opening height, so eight remain. Item 11 would fall outside a page of 1 to 8; the page
    // therefore starts from it and shows 11 to 18.
    window->resize(window->width(), window->height() - 8 * rowHeight);
    QTRY_COMPARE_WITH_TIMEOUT(list.page().capacity(), ItemBrowse::Rows, EventLoopPatience);
    QCOMPARE(shownCodes(list), run(11, 18));
    QCOMPARE(highlightedCode(list), 11);
}

void BrowseWindowTest::markedCellsStayRedWhenHighlighted()
{
    fillItems(10);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    list.chooseRow(6); // item 7 is exempt
    const QModelIndex name = list.table()->model()->index(6, 1);
    QCOMPARE(name.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QVERIFY(!list.table()->model()->index(6, 0).data(Qt::ForegroundRole).isValid());
    QVERIFY(!list.table()->model()->index(5, 1).data(Qt::ForegroundRole).isValid());
    DelegateProbe delegate;
    QStyleOptionViewItem option;
    delegate.initStyleOption(&option, name);
    // In a highlighted row Qt draws text with HighlightedText and not with Text. The model's
    // colour has to be put there too, or the selection would hide the mark.
    QCOMPARE(option.palette.color(QPalette::HighlightedText), QColor(255, 0, 0));
    QCOMPARE(list.table()->model()->index(0, 2).data().toString(), QString("ABARROTES"));
    QCOMPARE(list.table()->model()->index(2, 2).data().toString(), QString()); // family C is missing
    QCOMPARE(list.table()->model()->index(0, 3).data().toString(), QString("10.00"));
}

void BrowseWindowTest::aCellTakesTheColourOfItsFirstRuleThatHolds()
{
    addAll(*items_,
        { item(1, "DEBE", "A", -5), item(2, "CERO", "A", 0), item(3, "POCO", "A", 20), item(4, "MUCHO", "A", 150) });
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    browse->control<QTabWidget>(ItemBrowse::Sheet)->setCurrentIndex(1); // by code
    QList<QColor> prices;
    for (int row = 0; row < 4; ++row)
        prices << list.table()->model()->index(row, 3).data(Qt::ForegroundRole).value<QColor>();
    // Below zero is also at most zero: the red rule comes first and wins.
    QCOMPARE(prices, (QList<QColor> { QColor(255, 0, 0), QColor(0xC0, 0xC0, 0xC0), QColor(), QColor(0, 0, 255) }));
    QVERIFY(!list.table()->model()->index(0, 1).data(Qt::ForegroundRole).isValid()); // a rule colours its column only
}

void BrowseWindowTest::aReadErrorIsWarnedAndClosesTheWindow()
{
    fillItems(30);
    ItemBrowse* browse = start<ItemBrowse>();
    // A QPointer becomes null when its object is destroyed. The window may have been deleted or
    // may just have returned by the time of the check, and the last line takes either as closed.
    QPointer<ItemBrowse> alive(browse);
    // Closing the file behind the list's back makes the read for the next page fail, which is the
    // simplest way to bring about a read error.
    browse->items.close();
    key(listOf(browse), Qt::Key_PageDown);
    QCOMPARE(warnings_->ids(), std::vector<int> { 35 });
    QTRY_VERIFY_WITH_TIMEOUT(!alive || alive->hasReturned(), EventLoopPatience);
}

void BrowseWindowTest::thePageModelKeepsItsContract()
{
    fillItems(30);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    // The tester watches the model's signals and checks them against its contents as they come, so
    // it must be in place before the pages change. A breach counts as a test failure.
    QAbstractItemModelTester tester(list.table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int nameWidth = list.table()->columnWidth(1);
    // Its twenty characters in capitals, and a digit's room beside them.
    const QFontMetricsF metrics(list.table()->font());
    // The width of the twenty letters is measured with fractions and rounded up once, as a whole.
    // Rounding down, or letter by letter, could give another number of pixels than the column has.
    QCOMPARE(nameWidth,
        static_cast<int>(std::ceil(metrics.horizontalAdvance(QString(20, QChar(0xD1)))))
            + list.table()->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    key(list, Qt::Key_PageDown);
    key(list, Qt::Key_End);
    browse->control<QTabWidget>(ItemBrowse::Sheet)->setCurrentIndex(2);
    QCOMPARE(list.table()->model()->columnCount(), 4);
    QCOMPARE(list.table()->columnWidth(1), nameWidth); // the page changes, the columns keep their widths
    QCOMPARE(list.table()->model()->headerData(1, Qt::Horizontal).toString(), QString("Nombre"));
}

// The table is told of rows gone and come as the lines follow the order: its rows are the page's, and
// its selection the highlighted row whole, whichever row that was on the page before.
void BrowseWindowTest::theHighlightedRowAloneIsSelectedAsPagesShrinkAndGrow()
{
    std::vector<Order> orders;
    for (Long number = 1; number <= 4; ++number) {
        Order order;
        order.NUMBER = number;
        orders.push_back(order);
    }
    addAll(*orders_, orders);
    std::vector<OrderLine> lines; // none for the fourth order
    // Ten lines, then three, then ten again, and none for the fourth order. Moving through the
    // headers thus makes the line list shrink, grow and empty while the tester watches.
    for (const auto& [number, count] : std::vector<std::pair<Long, Long>> { { 1, 10 }, { 2, 3 }, { 3, 10 } })
        for (Long line = 1; line <= count; ++line) {
            OrderLine l;
            l.NUMBER = number;
            l.LINE = line;
            lines.push_back(l);
        }
    addAll(*lines_, lines);

    OrderBrowse* browse = start<OrderBrowse>();
    BrowseList& header = listOf(browse, 0);
    BrowseList& lineList = listOf(browse, 1);
    const int rows = lineList.page().capacity();
    QVERIFY(rows > 3 && rows < 10);
    QAbstractItemModelTester tester(lineList.table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A comparison that fails here leaves the lambda only: the test is marked as failed but
    // carries on with its next step. The table is checked in two ways, by its current row and by
    // its whole selection.
    const auto shows = [&](const std::vector<int>& codes, int highlighted) {
        QCOMPARE(shownCodes(lineList), codes);
        QCOMPARE(highlightedCode(lineList), highlighted);
        QCOMPARE(selectedInTable(lineList), highlightedRowWhole(lineList));
    };

    shows(run(1, rows), 1);
    key(lineList, Qt::Key_End);
    // The last page runs from 10 - rows + 1 to 10; with five rows that is 6 to 10.
    shows(run(10 - rows + 1, 10), 10);
    key(header, Qt::Key_Down); // ten rows to three, the last row highlighted before
    shows(run(1, 3), 1);
    key(lineList, Qt::Key_End);
    shows(run(1, 3), 3);
    key(header, Qt::Key_Down); // and back to a full page
    // The highlight was on the third row of the short page. It must go back to the first, with the
    // old row no longer selected.
    shows(run(1, rows), 1);
    key(lineList, Qt::Key_Down);
    key(lineList, Qt::Key_Down);
    key(lineList, Qt::Key_Down);
    shows(run(1, rows), 4);
    key(header, Qt::Key_Up);
    shows(run(1, 3), 1);
    key(header, Qt::Key_Down);
    shows(run(1, rows), 1);
    key(header, Qt::Key_Down); // no order, no lines
    QCOMPARE(shownCodes(lineList), std::vector<int> {});
    // With no rows there must be neither a selected range nor a current cell, so nothing is left
    // pointing at rows that have gone.
    QCOMPARE(selectedInTable(lineList), QString("none"));
    key(header, Qt::Key_Up);
    shows(run(1, rows), 1);
}

// A Ctrl+click takes the table's selection off the highlighted row without moving it; the next page
// shown selects it again, though it stands where it stood.
void BrowseWindowTest::aRowTheUserDeselectedIsSelectedAgainByThePageShownNext()
{
    fillItems(30);
    ItemBrowse* browse = start<ItemBrowse>();
    BrowseList& list = listOf(browse);
    list.chooseRow(4);
    activateFrameAgain(); // the highlighted record comes first
    QCOMPARE(highlightedCode(list), 5);
    QCOMPARE(selectedInTable(list), highlightedRowWhole(list));
    const QRect cell = list.table()->visualRect(list.table()->model()->index(0, 0));
    QTest::mouseClick(list.table()->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    // The text holds no range, just the current cell: the row has lost its selection but is still
    // current. Before the click it read "0-0x0-3 at 0,0".
    QCOMPARE(selectedInTable(list), QString("at 0,0"));
    // The highlight is in row 0 before and after this, so the current index does not change. The
    // list has to select the row even then, and not rely on a change of current row to do it.
    activateFrameAgain();
    QCOMPARE(highlightedCode(list), 5);
    QCOMPARE(selectedInTable(list), highlightedRowWhole(list));
}

// Lines of three orders, fifteen an order, over items 0 to 7 (item 0 is missing, family C too, item 7 is
// exempt): every fifth line without a quantity, every fourth one negative, the quantities in quarters.
void BrowseWindowTest::fillLines(int count)
{
    fillItems(12);
    std::vector<OrderLine> all;
    for (int i = 1; i <= count; ++i) {
        OrderLine line;
        line.NUMBER = 1 + i / 15;
        line.LINE = i;
        line.ITEM = i % 8;
        line.QTY = i % 5 == 0 ? 0 : (i % 4 == 0 ? -1 : 1) * i * 0.25;
        all.push_back(line);
    }
    addAll(*lines_, all);
}

// The same rows, colours and highlighted row wherever the user takes either list, at every height.
void BrowseWindowTest::aListReadingWhatItsRulesNameShowsWhatWholeRecordsShow()
{
    constexpr int Lines = 40;
    fillLines(Lines);
    // Takes a picture of the list at the start and after each key, so two lists can be compared
    // step by step and not just where they end up. Lines is the number stored, so the single steps
    // are enough to go from one end to the other and back.
    const auto walk = [](BrowseList& list) {
        std::vector<QStringList> seen { shownRows(list) };
        const auto press = [&](Qt::Key pressed, int times) {
            for (int i = 0; i < times; ++i) {
                key(list, pressed);
                seen.push_back(shownRows(list));
            }
        };
        press(Qt::Key_Down, Lines);
        press(Qt::Key_Up, Lines);
        // Division rounds down, hence the one more: with a page of 7, 40 / 7 + 1 = 6 steps, which
        // is 42 rows.
        press(Qt::Key_PageDown, Lines / list.page().capacity() + 1);
        press(Qt::Key_PageUp, Lines / list.page().capacity() + 1);
        press(Qt::Key_End, 1);
        press(Qt::Key_Up, 3);
        press(Qt::Key_Home, 1);
        return seen;
    };
    // A page of one row replaces everything at each step, while taller ones keep most of their
    // rows and read one new one. Reading in part has to hold in both cases.
    for (const int rows : { 1, 2, 3, 7 }) {
        auto* whole = start<LineBrowse>(rows, false);
        auto* inPart = start<LineBrowse>(rows, true);
        QVERIFY(whole && inPart);
        QCOMPARE(listOf(inPart).page().capacity(), listOf(whole).page().capacity());
        const std::vector<QStringList> expected = walk(listOf(whole));
        QCOMPARE(walk(listOf(inPart)), expected);
        const QString all = expected.front().join('\n') + expected.back().join('\n');
        // Two lists that both showed nothing would compare as equal, so this makes sure there was
        // something to compare.
        QVERIFY2(expected.size() > 1 && !expected[1].isEmpty(), qPrintable(all));
        whole->abandon();
        inPart->abandon();
    }
    // What the rules show is there to compare: reds of both rules, amounts, families found and missing.
    auto* seven = start<LineBrowse>(7, true);
    QStringList page = shownRows(listOf(seven));
    // The last entry is the highlighted row, which is not part of the text compared below.
    page.removeLast();
    QCOMPARE(page.join('\n'),
        QString("1|1|ITEM 01|ABARROTES|2.50|\n"
                "1|2|ITEM 02|BEBIDAS|10.00|\n"
                "1|3|ITEM 03||22.50|\n"
                "1|4*|ITEM 04|ABARROTES|-40.00|\n"
                "1|6|ITEM 06||90.00|\n"
                "1|7|ITEM 07*|ABARROTES|122.50|\n"
                "1|8*|||0.00|"));
}

// Another station changes the highlighted line after the page was read in part: the record read back
// for the row is the stored one, whole, with its item, and is written over it.
void BrowseWindowTest::aRowReadInPartIsReadWholeBeforeItIsWritten()
{
    fillLines(20);
    auto* browse = start<LineBrowse>(4, true);
    QVERIFY(browse);
    BrowseList& list = listOf(browse);
    key(list, Qt::Key_Down);
    key(list, Qt::Key_PageDown);
    const int row = list.table()->currentIndex().row();
    // The line number is read back from the second column, so the test changes whichever line the
    // keys led to. It looks that line up under order 1, which holds as long as the keys stay
    // within the first 14 lines.
    const QString shownLine = list.table()->model()->index(row, 1).data().toString();
    lines_->rec.NUMBER = 1;
    lines_->rec.LINE = shownLine.toInt();
    QVERIFY(lines_->get("ByOrder").isOk());
    lines_->rec.ITEM = 6;
    // The new quantity is not zero, since lines without one are left out of this list.
    lines_->rec.QTY = -2.5;
    QVERIFY(lines_->put().isOk());

    // The page still shows the old values. This call has to go to the file for the whole record
    // and then read the item that the new line names, item 6, rather than the one shown in the
    // row.
    list.getRecord();
    const OrderLine shown = browse->lines.rec;
    QCOMPARE(shown.LINE, lines_->rec.LINE);
    QCOMPARE(shown.ITEM, 6);
    QCOMPARE(shown.QTY, -2.5);
    items_->rec.CODE = shown.ITEM;
    QVERIFY(items_->get("ByCode").isOk());
    QCOMPARE(browse->items.rec.NAME.str(), items_->rec.NAME.str());
    QCOMPARE(browse->items.rec.PRICE, items_->rec.PRICE);
    // One field is changed in the window's buffer and the record written back. If the buffer had
    // been filled in part, the write would put blanks over the other fields, so the item is read
    // again and compared.
    browse->lines.rec.QTY = 99;
    QVERIFY(browse->lines.put().isOk());
    QVERIFY(lines_->get("ByOrder").isOk());
    QCOMPARE(lines_->rec.QTY, 99.0);
    QCOMPARE(lines_->rec.ITEM, shown.ITEM);
}

// A list opened after another one closed reads into the rows that one left, with more columns, texts
// where the new list has blanks and colour rules the new list has not: the new list shows its own.
void BrowseWindowTest::aListShowsNothingOfTheListClosedBeforeIt_data()
{
    QTest::addColumn<bool>("linesClosed");
    QTest::newRow("items: four columns, names, colour rules") << false;
    QTest::newRow("lines: five columns, numbers, colour rules, a local") << true;
}

void BrowseWindowTest::aListShowsNothingOfTheListClosedBeforeIt()
{
    QFETCH(bool, linesClosed);
    fillLines(30);
    // The client names are left blank, so a name left over from the earlier list would show in the
    // second column.
    std::vector<Order> blankClients(3);
    for (Long number = 1; number <= 3; ++number)
        blankClients[static_cast<std::size_t>(number - 1)].NUMBER = number;
    addAll(*orders_, blankClients);

    // The base type can point to either window, and the QPointer tells when the window has really
    // been destroyed and not just closed.
    QPointer<BrowseProcedure> closed;
    if (linesClosed)
        closed = start<LineBrowse>(8, false);
    else
        closed = start<ItemBrowse>();
    QVERIFY(closed);
    // The check below is worth something only if the first list did use colours, so this is made
    // sure of first.
    QVERIFY(shownRows(listOf(closed)).join(QString()).contains(QLatin1Char('*'))); // it drew cells in colour
    // The two button numbers come from different enumerations, so each is turned into an int for
    // the conditional expression.
    QVERIFY(closed->press(linesClosed ? int(LineBrowse::Close) : int(ItemBrowse::Close)));
    // The window must be fully gone before the next one opens, as its rows are left behind for
    // others when it is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);

    OrderBrowse* browse = start<OrderBrowse>();
    const BrowseList& orders = listOf(browse, 0);
    QCOMPARE(shownRows(orders), (QStringList { "1||", "2||", "3||", "0" }));
    // The table shows no more than its own columns, so cells left over beyond them would not be
    // seen in the texts above. The rows themselves are looked at for that: two cells and no
    // colours.
    for (const BrowseRow& row : orders.page().rows()) {
        QCOMPARE(row.cells.size(), std::size_t { 2 });
        QVERIFY(row.colours.empty());
    }
}

} // namespace vlm::test

// The moc output is included after this because a class with Q_OBJECT is declared in a source
// file. Without it the class would lack its meta-object code and the program would not link.
VELMOR_QT_TEST_MAIN(tst_browse, vlm::test::BrowseWindowTest)
#include "browse_window_test.moc"
