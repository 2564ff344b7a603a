#pragma once

// The window bench with a server that stops under open windows and comes back, and everything the
// clerk was told read back in one list. Its cases run on the server store's copy of a test; the
// local copy skips them.

#include "dictionary/engine/server_admin.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

class ServerAwayBench : public WindowTestBench {
protected:
    void openServerAwayBench()
    {
        openBench();
        questions_ = std::make_unique<QuestionRecorder>();
    }
    void closeServerAwayBench()
    {
        if (!database_.empty())
            allowConnections(server(), database_, true);
        questions_.reset();
        closeBench();
    }

    static std::string server() { return std::getenv("VELMOR_TEST_SERVER"); }
    // The server stops: its sessions end and no new one is let in until it is back.
    void serverAway()
    {
        QVERIFY(allowConnections(server(), database_, false));
        QVERIFY(endSessions(server(), database_));
    }
    void serverBack() { QVERIFY(allowConnections(server(), database_, true)); }

    // Every warning and notice the clerk was shown: the warnings first, then the notices.
    std::vector<std::string> told() const
    {
        std::vector<std::string> out;
        for (const auto& w : warnings_->shown)
            out.push_back(w.text);
        for (const ProcessNotice& n : questions_->told)
            out.push_back(n.text);
        return out;
    }
    void forgetWhatWasTold()
    {
        warnings_->shown.clear();
        questions_->told.clear();
    }

    std::unique_ptr<QuestionRecorder> questions_;
};

} // namespace vlm::test
