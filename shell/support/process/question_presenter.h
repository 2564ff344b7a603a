#pragma once

#include <string>

namespace vlm {

// A question a process window asks before its pass: Yes goes on, No (the default) leaves without work.
// Texts are written as the windows word them; a '|' starts a new line.
struct ProcessQuestion {
    std::string caption;
    std::string text;
};

// The sign beside a notice: the warning sign of most refusals, or the stop hand of a refusal that ends
// what the user was doing (a client who owes the firm).
enum class NoticeIcon { Exclamation, Stop };

// What a process window says after its pass when the pass could not do all it should.
struct ProcessNotice {
    std::string caption;
    std::string text;
    NoticeIcon icon = NoticeIcon::Exclamation;
    std::string details {}; // a long list the user scrolls through under the text; '|' between lines
};

// Shows a process window's questions and notices and waits for the answer. The program uses message
// boxes; tests install a presenter that records what was asked and answers at once.
class QuestionPresenter {
public:
    virtual ~QuestionPresenter() = default;
    // True for Yes.
    virtual bool ask(const ProcessQuestion& question) = 0;
    virtual void tell(const ProcessNotice& notice) = 0;
};

// The presenter in force: message boxes over the active window until another is installed.
QuestionPresenter& questionPresenter();
// Not owned; nullptr goes back to message boxes.
void installQuestionPresenter(QuestionPresenter* presenter);

} // namespace vlm
