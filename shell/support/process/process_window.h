#pragma once

#include <QElapsedTimer>

#include "dictionary/fixed_string.h"
#include "dictionary/pass_progress.h"
#include "shell/support/procedure.h"
#include "shell/support/process/progress_window.h"
#include "shell/support/process/question_presenter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// The procedure kind that runs one batch pass over data files. Its window holds the parameters of the
// pass; the OK button (the layout's default button, named after the action: "BORRAR", "PROCESAR")
// accepts the parameters, asks the window's questions, runs the pass under the wait cursor and closes
// the window; the cancel button closes it without work. Either way the procedure answers cancelled,
// as nothing is handed back to whoever started it.
//
// A concrete window gives its layout, right name, files, bound parameters (locals "LD_..." set up in
// setUp) and questions, and its pass. A pass that could not do all it should says what it left undone,
// and the window tells the user before it closes; a pass that did everything closes without a word.
//
// While the pass runs a progress window (named "progress") says what it is at; a pass that can be
// stopped without leaving anything half done (it writes in one transaction, or only at its end) says so
// with `stoppable`, and its progress window has a "Detener" button that its passProgress() hears.
class ProcessWindow : public Procedure {
public:
    // The progress line: a display-only line of 50 characters that the pass rewrites as it goes.
    static constexpr std::string_view ProgressUse = "LD_TEXTO";
    static ControlDecl progressLine();

    ProcessWindow(std::string name, WindowLayout layout);

    // The text of the progress line, as last shown.
    std::string progressText() const { return LD_TEXTO.str(); }

protected:
    // A Yes/No question asked when the OK button is pressed, in the order added; No leaves at once.
    void askFirst(ProcessQuestion question);
    // The window's own check of its parameters once they are accepted, before any question: false
    // keeps the window open without work (the check tells the user why and where to look).
    virtual bool checkParameters() { return true; }
    // The pass. Answers what it could not do, one line per item in the user's words; empty when it did
    // everything.
    virtual std::vector<std::string> runPass() = 0;
    // Puts a text (cut to the line's 50 characters) in the progress line and the progress window, and
    // shows it.
    void showProgress(std::string_view text);
    // The pass can be stopped through passProgress() and then leaves the files as they were.
    virtual bool stoppable() const { return false; }
    // What the pass tells as it goes; it answers false once the user has pressed "Detener".
    PassProgress& passProgress() { return progress_; }

private:
    void run();
    void openProgress();
    bool acceptParameters();
    void tellNotDone(const std::vector<std::string>& notDone) const;
    int buttonWithRole(ButtonRole role) const;

    std::vector<ProcessQuestion> questions_;
    String<50> LD_TEXTO;
    int progressControl_ = 0;
    QElapsedTimer sinceShown_;
    std::unique_ptr<ProgressWindow> progressWindow_;
    PassProgress progress_;
    bool running_ = false;
};

} // namespace vlm
