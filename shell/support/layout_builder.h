#pragma once

#include "shell/support/window_controls.h"
#include "shell/support/window_layout.h"

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace vlm {

// Makes the widgets of a window layout. Controls flow down the window in their order: prompts and the
// entries after them line up in columns, consecutive buttons share a row, lists, sheets and groups take
// the whole width. The controls stand in a scrolling pane (the window's child named "scroll", its pane
// "fields"); the row of buttons the layout ends with stands below it, outside the scrolling. The Tab key
// follows the declared order.
class LayoutBuilder {
public:
    // Builds into `window`, which gets the layout's title, font and icon. The layout must outlive the
    // window.
    static WindowControls build(const WindowLayout& layout, QWidget* window);

private:
    explicit LayoutBuilder(WindowControls& controls)
        : controls_(controls)
    {
    }

    // Answers the row of buttons the controls end with; nullptr when they end otherwise.
    QHBoxLayout* fill(QWidget* container, const std::vector<ControlDecl>& decls);
    QWidget* make(const ControlDecl& decl);
    QWidget* makeSheet(const ControlDecl& decl);
    QWidget* makeBox(const ControlDecl& decl);
    void followDeclaredOrder() const;

    WindowControls& controls_;
};

} // namespace vlm
