/*
 * Pushes the wait cursor if a QApplication exists, and pops it only if it was pushed, keeping Qt's
 * cursor stack balanced.
 */
#include "shell/support/process/wait_cursor.h"

#include <QApplication>
#include <QCursor>

namespace vlm {

WaitCursor::WaitCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        shown_ = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (shown_)
        QApplication::restoreOverrideCursor();
}

} // namespace vlm
