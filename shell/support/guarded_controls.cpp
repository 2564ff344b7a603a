/*
 * Holds one entry per guarded control, pairing its right with the window's wish. setWanted only
 * records the wish, so apply must run afterwards for the control to change; apply combines both
 * conditions and writes the enabled state and the tip.
 */
#include "shell/support/guarded_controls.h"

#include <QAction>
#include <QWidget>

#include "shell/support/procedure_rights.h"
#include "shell/support/right_naming.h"

namespace vlm {

void GuardedControls::guard(QWidget* control, std::string right)
{
    // The tip is captured now and put back by apply, so a tip set on the control later is
    // overwritten.
    guarded_.push_back({ control, std::move(right), true, control ? control->toolTip() : QString() });
}

void GuardedControls::guard(QAction* action, std::string right)
{
    guarded_.push_back({ action, std::move(right), true, action ? action->toolTip() : QString() });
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
        const bool allowed = rights.allows(g.right);
        const bool enabled = g.wanted && allowed;
        const QString tip = allowed ? g.ownTip : QString::fromStdString(missingRightText(rights.rightName(), g.right));
        // A control already destroyed reads as null, fails both casts and is skipped.
        if (auto* widget = qobject_cast<QWidget*>(g.control.data())) {
            widget->setEnabled(enabled);
            widget->setToolTip(tip);
        } else if (auto* action = qobject_cast<QAction*>(g.control.data())) {
            action->setEnabled(enabled);
            action->setToolTip(tip);
        }
    }
}

bool GuardedControls::allows(const QObject* control, const ProcedureRights& rights) const
{
    const Guarded* g = find(control);
    // Ignores the window's wish: a control switched off for want of rows is still allowed here.
    return !g || rights.allows(g->right);
}

} // namespace vlm
