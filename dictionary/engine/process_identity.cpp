#include "dictionary/engine/process_identity.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace vlm {

namespace {

std::string firstLine(const char* path)
{
    std::string line;
    std::ifstream in(path);
    std::getline(in, line);
    return line;
}

std::string hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "?";
    return name;
}

// The boot, the pid and the start of a process of this machine, read from its status; empty when it
// no longer runs (one that ended and only waits for its parent to read its end runs no more).
std::string processKey(int pid, std::istream& status)
{
    const std::string stat { std::istreambuf_iterator<char>(status), std::istreambuf_iterator<char>() };
    // The command's name, in brackets, may hold blanks: the fields are counted after its end.
    const auto afterName = stat.rfind(')');
    if (afterName == std::string::npos)
        return {};
    std::istringstream fields(stat.substr(afterName + 1));
    std::string state, field;
    fields >> state;
    for (int read = 3; read < 22 && fields >> field; ++read) { } // field 22 is the start
    if (state == "Z" || state == "X" || field.empty())
        return {};
    return firstLine("/proc/sys/kernel/random/boot_id") + "/" + std::to_string(pid) + "/" + field;
}

std::ifstream statusOf(int pid)
{
    return std::ifstream("/proc/" + std::to_string(pid) + "/stat");
}

ProcessIdentity identityNow()
{
    ProcessIdentity me;
    me.station = hostName();
    me.machine = me.station + "/" + firstLine("/etc/machine-id");
    me.pid = static_cast<int>(::getpid());
    std::ifstream status = statusOf(me.pid);
    me.process = status ? processKey(me.pid, status) : std::to_string(me.pid);
    return me;
}

// The machine id in a machine's name: what follows its host's name and the slash.
std::string_view machineIdIn(std::string_view machine)
{
    const auto slash = machine.rfind('/');
    return slash == std::string_view::npos ? std::string_view {} : machine.substr(slash + 1);
}

} // namespace

const ProcessIdentity& thisProcess()
{
    static std::mutex mutex;
    static ProcessIdentity me;
    std::lock_guard lock(mutex);
    if (me.pid != static_cast<int>(::getpid()))
        me = identityNow();
    return me;
}

bool sameMachine(std::string_view one, std::string_view other)
{
    const std::string_view oneId = machineIdIn(one);
    const std::string_view otherId = machineIdIn(other);
    if (oneId.empty() || otherId.empty())
        return one == other;
    return oneId == otherId;
}

bool stillRunning(const ProcessIdentity& other)
{
    if (!sameMachine(other.machine, thisProcess().machine))
        return true;
    if (other.pid <= 0)
        return false;
    std::ifstream status = statusOf(other.pid);
    if (!status) // not to be read here: whether the pid runs at all
        return ::kill(other.pid, 0) == 0 || errno == EPERM;
    return processKey(other.pid, status) == other.process;
}

} // namespace vlm
