#include "shell/app/window_keys_first.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QTableView>

#include "shell/support/browse/browse_list.h"
#include "shell/support/procedure.h"

#include <vector>

namespace vlm {

WindowKeysFirst::WindowKeysFirst(QMainWindow* frame, QMdiArea* workspace)
    : QObject(frame)
    , frame_(frame)
    , workspace_(workspace)
{
    qApp->installEventFilter(this);
    auto* firstMenu = new QShortcut(QKeySequence(Qt::Key_F10), frame);
    firstMenu->setContext(Qt::WindowShortcut);
    connect(firstMenu, &QShortcut::activated, frame, [frame] {
        for (QAction* menu : frame->menuBar()->actions())
            if (menu->isVisible() && menu->isEnabled()) {
                frame->menuBar()->setActiveAction(menu);
                return;
            }
    });
}

// The child window holding the focus; while the menu bar holds it (a menu left with Esc), the window
// the menu bar gives it back to.
QMdiSubWindow* WindowKeysFirst::windowWorkedIn() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != frame_)
        return nullptr;
    if (focus == frame_->menuBar())
        return workspace_->activeSubWindow();
    for (QWidget* w = focus; w && w != frame_; w = w->parentWidget())
        if (auto* child = qobject_cast<QMdiSubWindow*>(w))
            return child->mdiArea() == workspace_ ? child : nullptr;
    return nullptr;
}

namespace {

// Where the keyboard is in `window`, or was before the menu bar took it.
QWidget* focusIn(QMdiSubWindow* window)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && window->isAncestorOf(focus))
        return focus;
    return window->widget() ? window->widget()->focusWidget() : nullptr;
}

// One of the buttons of the list `table` shows (its own Agregar, Cambiar, Eliminar, Seleccionar).
bool isButtonOfList(const QTableView* table, const QAbstractButton* button)
{
    const BrowseList* list = BrowseList::ofTable(table);
    const Procedure* procedure = nullptr;
    for (QWidget* w = button->parentWidget(); w && !procedure; w = w->parentWidget())
        procedure = qobject_cast<const Procedure*>(w);
    if (!list || !procedure)
        return false;
    const BrowseListDecl& decl = list->decl();
    for (const int name : { decl.insert, decl.change, decl.remove, decl.select })
        if (name != 0 && procedure->control(name) == button)
            return true;
    return false;
}

// Alt and a letter or digit, what a caption's '&' calls for.
bool isAltKey(const QKeyEvent& key)
{
    const bool letter
        = (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) || (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9);
    return letter && key.modifiers() == Qt::AltModifier;
}

} // namespace

// Two lists of one window may each have their own "&Agregar": the one of the list the keyboard is in
// answers, else the first.
QAbstractButton* WindowKeysFirst::buttonFor(int key) const
{
    QMdiSubWindow* window = windowWorkedIn();
    if (!window)
        return nullptr;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    std::vector<QAbstractButton*> underTheLetter;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && QKeySequence::mnemonic(button->text()) == wanted)
            underTheLetter.push_back(button);
    if (underTheLetter.empty())
        return nullptr;
    if (const auto* table = qobject_cast<const QTableView*>(focusIn(window)))
        for (QAbstractButton* button : underTheLetter)
            if (isButtonOfList(table, button))
                return button;
    return underTheLetter.front();
}

// Pressed as its own Alt key presses it, shown down for a moment; the focus goes back to the window
// first, so that the menu bar lets go of the keyboard.
void WindowKeysFirst::press(QAbstractButton* button)
{
    if (QApplication::focusWidget() == frame_->menuBar())
        if (QMdiSubWindow* window = windowWorkedIn(); window && window->widget()) {
            QWidget* before = focusIn(window);
            (before ? before : window->widget())->setFocus(Qt::ShortcutFocusReason);
        }
    if (!button->isEnabled()) {
        QApplication::beep();
        return;
    }
    button->animateClick();
}

// The shortcut check comes first and is told the key is the window's; the key then arrives and
// presses the button. A key whose check someone else took is left alone.
bool WindowKeysFirst::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != frame_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isAltKey(*key))
        return false;
    if (type == QEvent::ShortcutOverride) {
        claimed_ = buttonFor(key->key());
        if (!claimed_)
            return false;
        key->accept();
        return true;
    }
    QAbstractButton* button = claimed_;
    claimed_ = nullptr;
    if (!button || button != buttonFor(key->key()))
        return false;
    press(button);
    return true;
}

} // namespace vlm
