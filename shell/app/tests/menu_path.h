#pragma once

#include <QAction>
#include <QDebug>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include "shell/app/main_frame.h"

namespace vlm::test {

// The action that a path of menu texts leads to: a menu's own action or an item's.
inline QAction* actionAt(QMenuBar* bar, const QStringList& path)
{
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& text : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->text() == text)
                found = action;
        if (!found)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction*> {};
    }
    return found;
}

inline QAction* actionAt(MainFrame& frame, const QStringList& path)
{
    QAction* action = actionAt(frame.menuBar(), path);
    if (!action)
        qWarning() << "no menu entry" << path;
    return action;
}

} // namespace vlm::test
