#include "shell/support/guarded_controls.h"

#include <QAction>
#include <QWidget>

#include "shell/support/procedure_rights.h"

namespace vlm {

void GuardedControls::guard(QWidget* control, std::string right)
{
    guarded_.push_back({ control, std::move(right) });
}

void GuardedControls::guard(QAction* action, std::string right)
{
    guarded_.push_back({ action, std::move(right) });
}

const GuardedControls::Guarded* GuardedControls::find(const QObject* control) const
{
    for (const Guarded& g : guarded_)
        if (g.control == control)
            return &g;
    return nullptr;
}

bool GuardedControls::isGuarded(const QObject* control) const
{
    return find(control) != nullptr;
}

std::string GuardedControls::rightOf(const QObject* control) const
{
    const Guarded* g = find(control);
    return g ? g->right : std::string();
}

void GuardedControls::setWanted(const QObject* control, bool enabled)
{
    for (Guarded& g : guarded_)
        if (g.control == control)
            g.wanted = enabled;
}

void GuardedControls::apply(const ProcedureRights& rights) const
{
    for (const Guarded& g : guarded_) {
        const bool enabled = g.wanted && rights.allows(g.right);
        if (auto* widget = qobject_cast<QWidget*>(g.control.data()))
            widget->setEnabled(enabled);
        else if (auto* action = qobject_cast<QAction*>(g.control.data()))
            action->setEnabled(enabled);
    }
}

bool GuardedControls::allows(const QObject* control, const ProcedureRights& rights) const
{
    const Guarded* g = find(control);
    return !g || rights.allows(g->right);
}

} // namespace vlm
