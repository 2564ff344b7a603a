#include "dictionary/engine/process_identity.h"
#include "dictionary/tests/support/ended_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace vlm::test {
namespace {

// Whether a holder of a file on the server still runs: a process is never taken for running that has
// ended, or for one that ended under a pid the system gave again, also when its host has been renamed
// since; one of another machine (another machine id) cannot be looked at and is taken to run.
TEST(ProcessIdentity, OnlyAProcessOfThisMachineIsEverFoundToHaveEnded)
{
    ASSERT_NE(thisProcess().machine.back(), '/') << "this machine keeps no machine id";
    ProcessIdentity givenAgain = thisProcess();
    givenAgain.process += "0";
    ProcessIdentity elsewhere = endedProcess(true);
    elsewhere.machine = "OTRA ESTACIÓN/5d1e0c0ffee0c0ffee0c0ffee0c0ffee";
    ProcessIdentity sameNameElsewhere = endedProcess(true);
    sameNameElsewhere.machine = thisProcess().station + "/5d1e0c0ffee0c0ffee0c0ffee0c0ffee";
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
        { "an ended process of another machine of this host's name", sameNameElsewhere, true },
        { "this process, written before its host was renamed", underFormerHostName(thisProcess(), "CAJA-ÑAÑA-ANTES"),
            true },
        { "an ended process, written before its host was renamed",
            underFormerHostName(endedProcess(true), "CAJA-ÑAÑA-ANTES"), false },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.process.process.empty()) << c.name;
        EXPECT_EQ(stillRunning(c.process), c.running) << c.name;
    }
    ::waitpid(unread.pid, nullptr, 0);
}

// A machine is its machine id whatever its host is called; only a machine that keeps none is its
// host's name.
TEST(ProcessIdentity, AMachineIsKnownByItsMachineIdAndWithoutOneByItsHostsName)
{
    const struct {
        const char* one;
        const char* other;
        bool same;
    } cases[] = {
        { "caja1/3d1219c7c4c5404a", "caja1/3d1219c7c4c5404a", true },
        { "caja1/3d1219c7c4c5404a", "CAJA-ÑAÑA-2/3d1219c7c4c5404a", true },
        { "caja1/3d1219c7c4c5404a", "caja1/5d1e0c0ffee0c0ff", false },
        { "caja1/", "caja1/", true },
        { "caja1/", "caja2/", false },
        { "caja1/", "caja1/3d1219c7c4c5404a", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sameMachine(c.one, c.other), c.same) << c.one << " | " << c.other;
        EXPECT_EQ(sameMachine(c.other, c.one), c.same) << c.other << " | " << c.one;
    }
}

} // namespace
} // namespace vlm::test
