#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace vlm {

// The Alt keys inside the frame. A window's buttons and the frame's menus underline letters each on
// their own ("&Cambiar" and "&Caja", "&Agregar" and "&Archivo"); left to themselves, two owners of one
// letter would take turns at it. Here the window the clerk works in answers first: Alt and a letter one
// of its buttons shows underlined presses that button (nothing when the button is greyed), also while
// the menu bar still holds the keyboard after a menu was left with Esc. A letter none of its buttons
// shows opens the frame's menu of that letter, and F10 opens the first menu, whatever the window holds.
class WindowKeysFirst final : public QObject {
public:
    // Watches the keys of `frame` (not owned), whose child windows stand in `workspace`.
    WindowKeysFirst(QMainWindow* frame, QMdiArea* workspace);

    // The button that Alt and `key` (a letter or digit) press in the window the clerk works in; null
    // when that window shows no button under the letter, which leaves the key to the menus.
    QAbstractButton* buttonFor(int key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiSubWindow* windowWorkedIn() const;
    void press(QAbstractButton* button);

    QMainWindow* frame_;
    QMdiArea* workspace_;
    // The button whose key passed its shortcut check and is pressed when the key itself arrives.
    QPointer<QAbstractButton> claimed_;
};

} // namespace vlm
