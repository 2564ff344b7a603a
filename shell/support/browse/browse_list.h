#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include "shell/support/browse/browse_list_decl.h"
#include "shell/support/browse/browse_locator.h"
#include "shell/support/browse/browse_page.h"
#include "shell/support/browse/browse_view.h"
#include "shell/support/browse/sort_stops.h"
#include "shell/support/call_protocol.h"

#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QScrollBar;
class QTabWidget;
class QTableView;

namespace vlm {

class BrowsePageModel;
class Procedure;

// One list of a window (a browse, or the list of a form's children): its page of rows over the view, its sort orders
// chosen by the tabs, its locators, its scroll bar, its update buttons with the update form they call, its Select
// button and its right-button menu. Every way the user acts on the list (buttons, keys, double click, menu) goes
// through the window's buttons, so the rights that guard a button guard all of them.
class BrowseList : public QObject {
    Q_OBJECT
public:
    enum class Move { RowUp, RowDown, PageUp, PageDown, Top, Bottom };

    // The window must already hold the controls the declaration names.
    BrowseList(Procedure& procedure, BrowseListDecl decl);
    ~BrowseList() override;

    const BrowseListDecl& decl() const { return decl_; }
    QTableView* table() const;
    QScrollBar* scrollBar() const;
    // nullptr for a list without buttons: its right button shows nothing.
    QMenu* popupMenu() const;
    const BrowsePage& page() const { return page_; }
    // The sort order in force, from 1; 0 until the list is first shown.
    int sortOrder() const { return sort_; }
    QString locatorText() const;
    // What was typed into the locator, shown over the list's lower edge while there is any; nullptr for
    // a list whose window shows it in an entry of its own or that has no incremental locator.
    QLabel* typedLocator() const { return typedLocator_; }

    // What the window does with each of its lists.
    // Shows the Select button, as the default, only for a caller that asked to select.
    void prepareRequest(bool selectMode);
    // Follows the tab, the range and a forced refresh: the list is read again when one of them changed,
    // keeping the highlighted record where it can.
    void selectSort(bool forceRefresh);
    // Re-reads the highlighted record and its lookup records into their buffers, so that a button acts
    // on what is stored; with no row the buffer is cleared.
    void getRecord();
    // Shows the page from `record` on, highlighted, when the file holds it (found by a unique key) within
    // the list's range; otherwise the list stays as it was and the answer is false.
    bool showRecord(const std::any& record);
    // Whether a read of the list failed: told then (warning 35), and the window closes.
    bool failed() const { return failed_; }

    // What the user does: keys, scroll bar, mouse.
    void move(Move move);
    // Positions the list again on what was typed into the locator of the current order; a list with
    // nothing typed, or without such a locator, reads its page again around the highlighted row.
    void locate();
    void dragThumb(int thumb);
    void chooseRow(int row);
    // Shows the right-button menu, `row` (or none, -1) highlighted first.
    void popUpMenu(const QPoint& globalPosition, int row);

    // The list a table shows; nullptr for a table that is not a list's.
    static BrowseList* ofTable(const QTableView* table);
    // The list's file and its lookups' files: what each of its steps reads.
    const std::vector<FileHandle*>& filesRead() const { return filesRead_; }

signals:
    // The update form added `record` (its place in the file) through this list.
    void added(std::int64_t record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ColumnSource {
        FileHandle* file = nullptr;
        int field = -1;
        std::function<FieldValue()> local;
        std::vector<ColourRule> colours;
    };
    static CellColour colourOf(const ColumnSource& column);

    void resolveColumns();
    void readOnlyWhatIsShown();
    ColumnSource sourceOf(const std::string& use) const;
    void attachTable();
    void attachButtons();
    void buildMenu();
    void makeRow(BrowseRow& row) const;

    const BrowseSort& currentSort() const;
    int sortFromSheet() const;
    int keyOf(const BrowseSort& sort) const;
    void updateCapacity();
    void followHeight();
    int rowsThatFit() const;

    bool keyPressed(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void showNextOrder(int step);
    bool typeIntoLocator(int key, const QString& text);
    void locateOn(const FieldValue& value);
    FieldValue freeValue(const BrowseRow& row) const;
    bool stepFieldStartsWith(const QString& character) const;
    void moveRows(int rows);

    enum class Reading { Whole, AsShown };
    bool loadHighlighted(Reading reading = Reading::Whole);
    void showPage();
    void selectCurrentRow();
    void newSelection();
    void updateScrollBar();
    void clearLocator();
    void showLocator();
    void makeTypedLocator();
    void placeTypedLocator();
    void buildStops();
    void fail(const Status& status);

    void buttonInsert();
    void buttonChangeOrDelete(Request request);
    void buttonSelect();
    void callUpdate(Request request);
    Status locateWritten(const CallAnswer& answer, std::int64_t& stored);
    bool readByUniqueKey();
    void highlightEqualRow(const std::vector<FieldValue>& written);

    Procedure& procedure_;
    BrowseListDecl decl_;
    BrowseView view_;
    BrowsePage page_;
    std::vector<ColumnSource> columns_;
    std::vector<BrowseLocator> locators_;
    std::vector<SortStops> stops_;
    std::vector<int> sortKeys_; // each sort's key by its index in the file, found once by its name
    std::vector<std::vector<FieldValue>> savedRanges_;
    std::vector<FileHandle*> filesRead_;

    QPointer<QTableView> table_;
    BrowsePageModel* model_ = nullptr;
    QPointer<QScrollBar> scrollBar_;
    QPointer<QTabWidget> tabs_;
    QPointer<QLineEdit> locatorEntry_;
    QPointer<QLabel> typedLocator_;
    // The typed label's room around its text for its font, and the width of the text last measured.
    QFont locatorFont_;
    QSize locatorChrome_;
    QString measuredText_;
    int measuredWidth_ = 0;
    QPointer<QMenu> menu_;
    QPointer<QAction> selectItem_;

    int sort_ = 0;
    int thumb_ = 0;
    int selectedRow_ = -1; // the row the table's selection was last set to, whole; -1 once it changed otherwise
    bool scrolled_ = false;
    bool selectMode_ = false;
    bool recordRead_ = false;
    bool recordKept_ = false; // the refresh under way after a move finds the highlighted record read
    bool showing_ = false;
    bool failed_ = false;
};

} // namespace vlm
