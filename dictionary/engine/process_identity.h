#pragma once

#include <string>
#include <string_view>

namespace vlm {

// A process as other processes of the firm can name it: its machine, and on that machine the boot, the
// pid and the moment it started, so that a pid the system gives again later is never taken for it.
struct ProcessIdentity {
    std::string machine; // the host's name, "/" and, where the system keeps one, its machine id
    std::string station; // the host's name alone, for messages
    int pid = 0;
    std::string process;
};

// This process (a child made by fork is a process of its own).
const ProcessIdentity& thisProcess();

// Whether two machines, named as ProcessIdentity::machine names them, are one. A machine is known by its
// machine id, which stays when its host is renamed: what a station left under its former name is still
// its own. Only where either has no machine id do their host names tell.
bool sameMachine(std::string_view one, std::string_view other);

// Whether the process still runs. Only a process of this machine can be looked at: one of another
// machine is taken to be running.
bool stillRunning(const ProcessIdentity& other);

} // namespace vlm
