#include "shell/support/window_controls.h"

#include <stdexcept>

namespace vlm {

QWidget* WindowControls::widget(int number) const
{
    if (number < 1 || number > count())
        return nullptr;
    return widgets_[static_cast<std::size_t>(number - 1)];
}

const ControlDecl& WindowControls::decl(int number) const
{
    if (number < 1 || number > count())
        throw std::out_of_range("La ventana no tiene el control " + std::to_string(number));
    return *decls_[static_cast<std::size_t>(number - 1)];
}

int WindowControls::numberOf(std::string_view use, ControlKind kind) const
{
    for (std::size_t i = 0; i < decls_.size(); ++i)
        if (decls_[i]->kind == kind && decls_[i]->use == use)
            return static_cast<int>(i) + 1;
    return 0;
}

int WindowControls::numberOf(const QWidget* widget) const
{
    for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (widgets_[i] == widget)
            return static_cast<int>(i) + 1;
    return 0;
}

void WindowControls::add(const ControlDecl* decl, QWidget* widget)
{
    decls_.push_back(decl);
    widgets_.emplace_back(widget);
}

} // namespace vlm
