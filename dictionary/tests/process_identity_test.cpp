#include "dictionary/engine/process_identity.h"
#include "dictionary/tests/support/ended_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace vlm::test {
namespace {

// Whether a holder of a file on the server still runs: a process is never taken for running that has
// ended, or for one that ended under a pid the system gave again; one of another machine cannot be
// looked at and is taken to run.
TEST(ProcessIdentity, OnlyAProcessOfThisMachineIsEverFoundToHaveEnded)
{
    ProcessIdentity givenAgain = thisProcess();
    givenAgain.process += "0";
    ProcessIdentity elsewhere = endedProcess(true);
    elsewhere.machine = "OTRA ESTACIÓN/" + elsewhere.machine;
    const ProcessIdentity unread = endedProcess(false);
    const struct {
        const char* name;
        ProcessIdentity process;
        bool running;
    } cases[] = {
        { "this process", thisProcess(), true },
        { "a child that ended and was waited for", endedProcess(true), false },
        { "a child that ended and was not waited for yet", unread, false },
        { "a pid given again to another process", givenAgain, false },
        { "an ended process of another machine", elsewhere, true },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.process.process.empty()) << c.name;
        EXPECT_EQ(stillRunning(c.process), c.running) << c.name;
    }
    ::waitpid(unread.pid, nullptr, 0);
}

} // namespace
} // namespace vlm::test
