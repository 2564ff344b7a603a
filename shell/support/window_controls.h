#pragma once

#include <QPointer>
#include <QWidget>

#include "shell/support/window_layout.h"

#include <map>
#include <string_view>
#include <vector>

namespace vlm {

// The widgets a layout was built into, by control number (1, 2, 3 ... in declaration order) and by
// the names the layout gives them. Wherever a control is asked for, a name (FirstControlName and up)
// stands for the control it names; a name the layout does not give is a mistake in the window, thrown
// as soon as it is asked for. The declarations are those of the layout the window was built from,
// which outlives them.
class WindowControls {
public:
    int count() const { return static_cast<int>(widgets_.size()); }
    // The number of a control given by number or by name; 0 for a number the window does not have.
    int number(int control) const;
    // The number of a named control; 0 when the layout does not give that name.
    int numberOfName(int name) const;
    // A control's name, or its number when it has none: what the window's code compares with.
    int idOf(int number) const;
    // nullptr for a number the window does not have.
    QWidget* widget(int control) const;
    template <class W> W* as(int control) const { return qobject_cast<W*>(widget(control)); }
    // The declaration of a control; the window must have it.
    const ControlDecl& decl(int control) const;
    // The first control of this kind that names `use`; 0 when none does.
    int numberOf(std::string_view use, ControlKind kind) const;
    // The control a widget stands for; 0 for a widget that is none of them.
    int numberOf(const QWidget* widget) const;

    void add(const ControlDecl* decl, QWidget* widget);

private:
    std::vector<const ControlDecl*> decls_;
    std::vector<QPointer<QWidget>> widgets_;
    std::map<int, int> numbersByName_;
};

} // namespace vlm
