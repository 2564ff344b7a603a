#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include "dictionary/pass_progress.h"

#include <string_view>

namespace vlm {

// The one progress window of long work (a rebuild, a generation, a replay of balances): what the work is
// at, a bar once it knows how far it has to go, and "Detener" where stopping leaves nothing half done.
// It is named "progress" and closes with this object. Work that is quick most of the time asks for it
// to show only after a while.
class ProgressWindow {
public:
    ProgressWindow(QWidget* over, const QString& title, bool stoppable, int shownAfterMs = 0);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Shows what the work is at, `done` of `total` steps (total 0 when not known), and hears the stop
    // button; false once the user has pressed it.
    bool tell(std::string_view what, int done = 0, int total = 0);
    // What to hand to a pass: it tells this window.
    PassProgress& progress() { return progress_; }

    // A test that stops a pass at a given step must see every step, however quick the pass: while
    // this is on, every window paints, and hears its button, at each step instead of every few dozen
    // milliseconds.
    static void paintEveryStep(bool every);

private:
    QPointer<QProgressDialog> window_;
    QElapsedTimer sinceShown_;
    PassProgress progress_;
};

} // namespace vlm
