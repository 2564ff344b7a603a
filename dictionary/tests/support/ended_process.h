#pragma once

#include "dictionary/engine/process_identity.h"

#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vlm::test {

// A process of this machine that told its identity and ended: waited for, or left for its parent to
// read its end (the caller waits for it then).
inline ProcessIdentity endedProcess(bool waitedFor)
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

// A process of this machine as it was written before the host was renamed: under `formerHost`, with
// this machine's id.
inline ProcessIdentity underFormerHostName(ProcessIdentity process, const std::string& formerHost)
{
    process.machine = formerHost + process.machine.substr(process.machine.rfind('/'));
    process.station = formerHost;
    return process;
}

} // namespace vlm::test
