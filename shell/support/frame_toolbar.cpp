/*
 * Turns the application's focus changes into the state of the toolbar. Each change reaches follow,
 * which finds the enclosing Procedure, picks a list or a history shortcut, and hands them to
 * target. That stores them and calls showState, which works out whether each action is enabled; a
 * click goes through press to what was stored. The stored objects are held by QPointer, so one
 * that is destroyed reads as null. An event filter on the list's own insert, change and delete
 * buttons refreshes the state between focus changes.
 */
#include "shell/support/frame_toolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QTableView>

#include "shell/support/browse/browse_list.h"
#include "shell/support/browse/browse_procedure.h"
#include "shell/support/help_request.h"
#include "shell/support/procedure.h"
#include "shell/support/toolbar_faces.h"

#include <utility>

namespace vlm {

namespace {

// The search starts at the widget itself, so a Procedure that has the focus is its own answer;
// null gives null.
Procedure* procedureOf(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (auto* procedure = qobject_cast<Procedure*>(widget))
            return procedure;
    return nullptr;
}

// Climbs from the focus only as far as the procedure. An ancestor that is not a table reaches
// ofTable as null, so ofTable has to accept null.
BrowseList* listHolding(QWidget* widget, const Procedure* procedure)
{
    for (; widget && widget != procedure; widget = widget->parentWidget())
        if (BrowseList* list = BrowseList::ofTable(qobject_cast<QTableView*>(widget)))
            return list;
    return nullptr;
}

// The lists of a window in the order its tables were made.
std::vector<BrowseList*> listsOf(const Procedure* procedure)
{
    std::vector<BrowseList*> lists;
    // findChildren goes down through all descendants, including the tables of another Procedure
    // parented to this one; comparing the nearest Procedure leaves those out.
    for (const QTableView* table : procedure->findChildren<QTableView*>())
        if (BrowseList* list = BrowseList::ofTable(table); list && procedureOf(list->table()) == procedure)
            lists.push_back(list);
    return lists;
}

// The Ctrl+' of the entry that has the focus: its own, or that of the group of radios it belongs to.
QShortcut* historyKeyOf(QWidget* focused, const Procedure* procedure)
{
    const QKeySequence historyKey(Qt::CTRL | Qt::Key_Apostrophe);
    for (QWidget* widget = focused; widget && widget != procedure; widget = widget->parentWidget())
        for (QShortcut* key : widget->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
            // A shortcut on an ancestor counts only if its context covers children; one on the
            // focused widget itself counts with any context.
            const bool reaches = widget == focused || key->context() == Qt::WidgetWithChildrenShortcut;
            if (reaches && key->isEnabled() && key->key() == historyKey)
                return key;
        }
    return nullptr;
}

// The tips the list windows have always shown stay in their words; the others are the clerk's Spanish.
constexpr std::pair<FrameToolbar::Button, const char*> ButtonTips[] = {
    { FrameToolbar::Insert, "Insert a new Record" },
    { FrameToolbar::Change, "Cambiar el registro" },
    { FrameToolbar::Delete, "Eliminar el registro" },
    { FrameToolbar::FirstPage, "Go to the First Page" },
    { FrameToolbar::PriorPage, "Go to the Prior Page" },
    { FrameToolbar::PriorRecord, "Go to the Prior Record" },
    { FrameToolbar::NextRecord, "Go to the Next Record" },
    { FrameToolbar::NextPage, "Go to the Next Page" },
    { FrameToolbar::LastPage, "Go to the Last Page" },
    { FrameToolbar::Locate, "Buscar el registro" },
    { FrameToolbar::History, "Recuperar el último valor del campo (Ctrl+')" },
    { FrameToolbar::Help, "Ayuda (F1)" },
};

bool& dialogToolbars()
{
    static bool offered = false;
    return offered;
}

} // namespace

void FrameToolbar::offerInDialogs(bool offered)
{
    dialogToolbars() = offered;
}

bool FrameToolbar::offeredInDialogs()
{
    return dialogToolbars();
}

FrameToolbar::FrameToolbar(QWidget* parent)
    : QToolBar(QStringLiteral("Herramientas"), parent)
{
    setObjectName(QStringLiteral("frameToolbar"));
    setFloatable(false);
    // The keyboard stays with the windows: Tab never stops on the toolbar.
    setFocusPolicy(Qt::NoFocus);
    // A face, never the tip, on every station: with no desktop icon theme a button without one shows
    // its tip as a word.
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const auto& [number, tip] : ButtonTips) {
        // The separators make three groups: the three record buttons, the six moves, then locate,
        // history and help.
        if (number == FirstPage || number == Locate)
            addSeparator();
        addButton(number, QString::fromUtf8(tip), toolbarFace(number, *style()));
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The program losing the focus to another one leaves the buttons as they were.
        if (now)
            follow(now);
    });
    // Nothing is targeted yet, so this first call disables every button.
    showState();
}

FrameToolbar::~FrameToolbar()
{
    watchListButtons(false);
}

BrowseList* FrameToolbar::list() const
{
    return list_;
}

Procedure* FrameToolbar::procedure() const
{
    return procedure_;
}

void FrameToolbar::addButton(Button number, const QString& tip, const QIcon& icon)
{
    QAction* action = addAction(icon, tip);
    action->setToolTip(tip);
    action->setObjectName(QString::number(number));
    connect(action, &QAction::triggered, this, [this, number] { press(number); });
    actions_[number] = action;
    // The tool button made for the action has a focus policy of its own. If a click gave it the
    // focus, follow would choose a new target before press ran.
    if (QWidget* shown = widgetForAction(action))
        shown->setFocusPolicy(Qt::NoFocus);
}

void FrameToolbar::follow(QWidget* focused)
{
    Procedure* procedure = procedureOf(focused);
    if (!procedure) {
        target(nullptr, nullptr, nullptr);
        return;
    }
    const std::vector<BrowseList*> lists = listsOf(procedure);
    BrowseList* list = listHolding(focused, procedure);
    // A list declared with holdsToolbar overrides the one in focus; if several are, the last in
    // table order wins.
    for (BrowseList* named : lists)
        if (named->decl().holdsToolbar)
            list = named;
    // Elsewhere in a browse (its selection entries, its buttons) the list it last held stays, at first
    // its first list; a form's entry takes the history button instead.
    if (!list && qobject_cast<BrowseProcedure*>(procedure) && !lists.empty())
        list = procedure == procedure_ && list_ ? list_.data() : lists.front();
    // A list and a history shortcut are never targeted together: once a list is chosen, the
    // history button is disabled.
    target(procedure, list, list ? nullptr : historyKeyOf(focused, procedure));
}

void FrameToolbar::target(Procedure* procedure, BrowseList* list, QShortcut* history)
{
    if (procedure != procedure_) {
        // Without this, the destruction of the window left behind would clear the target of the
        // window now followed.
        disconnect(closing_);
        if (procedure)
            closing_ = connect(procedure, &QObject::destroyed, this, [this] { target(nullptr, nullptr, nullptr); });
    }
    // The order matters: listButton finds the buttons through procedure_ and list_, so the filter
    // must come off before these change and go on after. Otherwise the old list's buttons would
    // keep the filter.
    watchListButtons(false);
    procedure_ = procedure;
    list_ = list;
    watchListButtons(true);
    history_ = history;
    showState();
}

// The list's own buttons change their state as its rows and the user's rights change: the toolbar
// follows them as they do.
void FrameToolbar::watchListButtons(bool on)
{
    // A list that declares no such button, or no list at all, yields null here and is passed over.
    for (const Button number : { Insert, Change, Delete })
        if (QAbstractButton* button = listButton(number)) {
            if (on)
                button->installEventFilter(this);
            else
                button->removeEventFilter(this);
        }
}

// Only watches: the event goes on to the base class whatever its type. ShowToParent and
// HideToParent arrive when a button is itself shown or hidden, which is what isHidden reports in
// showState.
bool FrameToolbar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        showState();
        break;
    default:
        break;
    }
    return QToolBar::eventFilter(watched, event);
}

// Maps a toolbar number to the control number in the list's declaration, for example Change (2001)
// to decl().change. Zero stands for no button, and listButton relies on that.
int FrameToolbar::listButtonNumber(Button number) const
{
    if (!list_)
        return 0;
    switch (number) {
    case Insert:
        return list_->decl().insert;
    case Change:
        return list_->decl().change;
    case Delete:
        return list_->decl().remove;
    default:
        return 0;
    }
}

QAbstractButton* FrameToolbar::listButton(Button number) const
{
    const int control = listButtonNumber(number);
    return control && procedure_ ? procedure_->control<QAbstractButton>(control) : nullptr;
}

void FrameToolbar::showState()
{
    for (auto& [number, action] : actions_) {
        bool enabled = false;
        switch (number) {
        case Insert:
        case Change:
        case Delete:
            if (const QAbstractButton* button = listButton(static_cast<Button>(number)))
                enabled = button->isEnabled() && !button->isHidden();
            break;
        case History:
            enabled = history_ != nullptr;
            break;
        case Help:
            enabled = procedure_ != nullptr;
            break;
        default:
            // The moves and Locate need nothing but a list, even an empty one.
            enabled = list_ != nullptr;
            break;
        }
        action->setEnabled(enabled);
    }
}

// Tests the pointers again, since a target may have been destroyed after the last showState.
void FrameToolbar::press(Button number)
{
    switch (number) {
    case Insert:
    case Change:
    case Delete:
        if (procedure_)
            procedure_->press(listButtonNumber(number));
        break;
    case History:
        if (history_)
            emit history_->activated();
        break;
    case Help:
        askForHelp(procedure_ ? static_cast<QWidget*>(procedure_) : window());
        break;
    default:
        if (list_)
            moveList(number);
        break;
    }
}

// Expects list_ to be set, which press checks. Locate is handled apart because it is not a Move; a
// number missing from the map does nothing.
void FrameToolbar::moveList(Button number)
{
    static const std::map<int, BrowseList::Move> moves
        = { { LastPage, BrowseList::Move::Bottom }, { FirstPage, BrowseList::Move::Top },
              { NextPage, BrowseList::Move::PageDown }, { PriorPage, BrowseList::Move::PageUp },
              { NextRecord, BrowseList::Move::RowDown }, { PriorRecord, BrowseList::Move::RowUp } };
    if (number == Locate)
        list_->locate();
    else if (const auto move = moves.find(number); move != moves.end())
        list_->move(move->second);
}

} // namespace vlm
