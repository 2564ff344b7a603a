#pragma once

#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class QAction;
class QWidget;

namespace vlm {

class ProcedureRights;

// The controls of a window that rights guard, each under a name of the window's right list. A guarded
// control is enabled only while the user holds its right and the window itself wants it enabled (a list
// without rows has nothing to change), so neither can switch on what the other switched off. A control
// greyed for a missing right says in its tip which right of which window the supervisor must grant.
class GuardedControls {
public:
    void guard(QWidget* control, std::string right);
    void guard(QAction* action, std::string right);
    bool isGuarded(const QObject* control) const;
    // The right that guards a control; empty when none does.
    std::string rightOf(const QObject* control) const;

    // The window's own wish for a guarded control.
    void setWanted(const QObject* control, bool enabled);
    // Enables each guarded control that the rights allow and the window wants, disables the others.
    void apply(const ProcedureRights& rights) const;
    // Whether the rights allow what the control does; unguarded controls are always allowed.
    bool allows(const QObject* control, const ProcedureRights& rights) const;

private:
    struct Guarded {
        QPointer<QObject> control;
        std::string right;
        bool wanted = true;
        QString ownTip; // the tip the control has while its right is held
    };
    const Guarded* find(const QObject* control) const;

    std::vector<Guarded> guarded_;
};

} // namespace vlm
