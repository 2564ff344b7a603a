#include "dictionary/engine/process_identity.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vlm::test {
namespace {

// A child that tells its identity and ends; it is waited for or left unread as the case asks.
ProcessIdentity endedChild(bool waitedFor)
{
    int told[2];
    if (::pipe(told) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string process = thisProcess().process;
        const bool written = ::write(told[1], process.data(), process.size()) == static_cast<ssize_t>(process.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(told[1]);
    std::string process;
    char buffer[256];
    for (ssize_t got; (got = ::read(told[0], buffer, sizeof buffer)) > 0;)
        process.append(buffer, static_cast<std::size_t>(got));
    ::close(told[0]);
    siginfo_t ended {};
    ::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | (waitedFor ? 0 : WNOWAIT));
    ProcessIdentity identity = thisProcess();
    identity.pid = child;
    identity.process = process;
    return identity;
}

// Whether a holder of a file on the server still runs: a process is never taken for running that has
// ended, or for one that ended under a pid the system gave again; one of another machine cannot be
// looked at and is taken to run.
TEST(ProcessIdentity, OnlyAProcessOfThisMachineIsEverFoundToHaveEnded)
{
    ProcessIdentity givenAgain = thisProcess();
    givenAgain.process += "0";
    ProcessIdentity elsewhere = endedChild(true);
    elsewhere.machine = "OTRA ESTACIÓN/" + elsewhere.machine;
    const ProcessIdentity unread = endedChild(false);
    const struct {
        const char* name;
        ProcessIdentity process;
        bool running;
    } cases[] = {
        { "this process", thisProcess(), true },
        { "a child that ended and was waited for", endedChild(true), false },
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
