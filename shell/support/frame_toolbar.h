#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QPointer>
#include <QShortcut>
#include <QToolBar>

#include <map>

class QAbstractButton;

namespace vlm {

class BrowseList;
class Procedure;

// The frame's toolbar. It follows the focus: its buttons act on the list that has it (or on the list
// its window names for the toolbar, whichever of its lists has the focus), and in a form's entry its
// history button recalls what Ctrl+' recalls there. Insert, change and delete press the list's own
// buttons, so whatever guards those buttons guards these; each is enabled only while the list's button
// is. With no window of the program in focus every button is disabled. Forms go back to their list
// after one record, so the toolbar offers no "save and go to another record".
class FrameToolbar : public QToolBar {
    Q_OBJECT
public:
    enum Button {
        Insert = 2000,
        Change = 2001,
        Delete = 2002,
        LastPage = 2004,
        FirstPage = 2005,
        NextPage = 2006,
        PriorPage = 2007,
        NextRecord = 2008,
        PriorRecord = 2009,
        Locate = 2010,
        History = 2011,
        Help = 2012,
    };

    explicit FrameToolbar(QWidget* parent = nullptr);
    ~FrameToolbar() override;

    // Whether the windows that are called, which shut the frame out while they are open, carry a
    // toolbar of their own that acts as the frame's. The program offers it; window tests need not.
    static void offerInDialogs(bool offered);
    static bool offeredInDialogs();

    QAction* button(Button number) const { return actions_.at(number); }
    // What the buttons act on now; nullptr for none.
    BrowseList* list() const;
    Procedure* procedure() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addButton(Button number, const QString& tip, const QIcon& icon);
    void follow(QWidget* focused);
    void target(Procedure* procedure, BrowseList* list, QShortcut* history);
    void watchListButtons(bool on);
    void showState();
    void press(Button number);
    void moveList(Button number);
    QAbstractButton* listButton(Button number) const;
    int listButtonNumber(Button number) const;

    std::map<int, QAction*> actions_;
    QPointer<Procedure> procedure_;
    QPointer<BrowseList> list_;
    QPointer<QShortcut> history_;
    QMetaObject::Connection closing_;
};

} // namespace vlm
