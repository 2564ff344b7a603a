#pragma once

#include "shell/support/process/question_presenter.h"

#include <deque>
#include <string>
#include <vector>

namespace vlm::test {

// Records the questions and notices of process windows; each question is answered by the next queued
// answer, or No (the default button) when none is queued.
class QuestionRecorder final : public QuestionPresenter {
public:
    QuestionRecorder() { installQuestionPresenter(this); }
    ~QuestionRecorder() override { installQuestionPresenter(nullptr); }
    QuestionRecorder(const QuestionRecorder&) = delete;
    QuestionRecorder& operator=(const QuestionRecorder&) = delete;

    bool ask(const ProcessQuestion& question) override
    {
        asked.push_back(question);
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void tell(const ProcessNotice& notice) override { told.push_back(notice); }

    std::vector<std::string> questionTexts() const
    {
        std::vector<std::string> out;
        for (const auto& q : asked)
            out.push_back(q.text);
        return out;
    }

    // The one notice told, as its caption and its text on a line below; what was told instead when
    // it was not one.
    std::string onlyNotice() const
    {
        if (told.size() == 1)
            return told.front().caption + "\n" + told.front().text;
        std::string out = std::to_string(told.size()) + " avisos";
        for (const auto& notice : told)
            out += "\n" + notice.caption + "\n" + notice.text;
        return out;
    }

    std::deque<bool> answers;
    std::vector<ProcessQuestion> asked;
    std::vector<ProcessNotice> told;
};

} // namespace vlm::test
