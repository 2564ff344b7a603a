#pragma once

#include "shell/support/window_layout.h"

#include <QPointer>
#include <QWidget>

#include <string_view>
#include <vector>

namespace vlm {

// The widgets a layout was built into, by control number (1, 2, 3 ... in declaration order). The
// declarations are those of the layout the window was built from, which outlives them.
class WindowControls {
public:
    int count() const { return static_cast<int>(widgets_.size()); }
    // nullptr for a number the window does not have.
    QWidget* widget(int number) const;
    template <class W>
    W* as(int number) const { return qobject_cast<W*>(widget(number)); }
    // The declaration of a control; the number must be one the window has.
    const ControlDecl& decl(int number) const;
    // The first control of this kind that names `use`; 0 when none does.
    int numberOf(std::string_view use, ControlKind kind) const;
    // The control a widget stands for; 0 for a widget that is none of them.
    int numberOf(const QWidget* widget) const;

    void add(const ControlDecl* decl, QWidget* widget);

private:
    std::vector<const ControlDecl*> decls_;
    std::vector<QPointer<QWidget>> widgets_;
};

} // namespace vlm
