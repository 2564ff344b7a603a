/*
 * Keeps a window's declarations and widgets in two parallel lists, where control n sits at index n
 * - 1, plus a map from names to numbers. Lookups by control pass through number(), which settles
 * whether the value is a number or a name before a list is indexed.
 */
#include "shell/support/window_controls.h"

#include <stdexcept>
#include <string>

namespace vlm {

int WindowControls::number(int control) const
{
    // Values below FirstControlName are plain numbers, and one out of range quietly gives 0; an
    // unknown name throws instead.
    if (control < FirstControlName)
        return control >= 1 && control <= count() ? control : 0;
    const int found = numberOfName(control);
    if (found == 0)
        throw std::invalid_argument("La ventana no tiene un control con el nombre " + std::to_string(control));
    return found;
}

int WindowControls::numberOfName(int name) const
{
    const auto found = numbersByName_.find(name);
    return found == numbersByName_.end() ? 0 : found->second;
}

int WindowControls::idOf(int number) const
{
    if (number < 1 || number > count())
        return number;
    const int name = decls_[static_cast<std::size_t>(number - 1)]->name;
    return name != 0 ? name : number;
}

QWidget* WindowControls::widget(int control) const
{
    const int n = number(control);
    // The list holds QPointers, so a widget Qt has already destroyed also comes back as nullptr.
    return n == 0 ? nullptr : widgets_[static_cast<std::size_t>(n - 1)];
}

const ControlDecl& WindowControls::decl(int control) const
{
    const int n = number(control);
    if (n == 0)
        throw std::out_of_range("La ventana no tiene el control " + std::to_string(control));
    return *decls_[static_cast<std::size_t>(n - 1)];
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
    // Both lists grow before the name is registered, so count() below is already this control's
    // number: 3 for the third one added.
    decls_.push_back(decl);
    widgets_.emplace_back(widget);
    if (decl->name == 0)
        return;
    if (decl->name < FirstControlName)
        throw std::invalid_argument("El nombre de un control empieza en FirstControlName");
    if (!numbersByName_.emplace(decl->name, count()).second)
        throw std::invalid_argument("Dos controles de la ventana llevan el nombre " + std::to_string(decl->name));
}

} // namespace vlm
