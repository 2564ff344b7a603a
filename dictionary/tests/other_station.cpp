#include "other_station.h"

#include "dictionary/ledger/ledger.h"

#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vlm::test {
namespace {

// The writing ends of the pipes this process's waiting children wait on. A child made later inherits
// them: unless it closes them, a station given up without acting would wait forever for its child,
// which never sees its pipe closed while a later station's child still holds its end.
std::set<int>& goEndsHeld()
{
    static std::set<int> ends;
    return ends;
}

void closeGoEnd(int& end)
{
    if (end < 0)
        return;
    goEndsHeld().erase(end);
    ::close(end);
    end = -1;
}

} // namespace

OtherStation::OtherStation(Kind kind, std::function<bool()> part)
    : kind_(kind)
    , part_(std::move(part))
{
    if (kind != Kind::OwnProcess)
        return;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return;
    child_ = ::fork();
    if (child_ == 0) {
        ::close(pipeEnds[1]);
        for (const int end : goEndsHeld())
            ::close(end);
        char go = 0;
        const bool told = ::read(pipeEnds[0], &go, 1) == 1;
        ::_exit(told && part_() ? 0 : 1);
    }
    ::close(pipeEnds[0]);
    go_ = pipeEnds[1];
    goEndsHeld().insert(go_);
}

OtherStation::~OtherStation()
{
    if (child_ > 0) {
        closeGoEnd(go_);
        int status = 0;
        ::waitpid(child_, &status, 0);
    }
}

bool OtherStation::act()
{
    if (kind_ == Kind::ThisProcess)
        return part_();
    if (kind_ == Kind::OwnThread) {
        bool done = false;
        std::thread([&] { done = part_(); }).join();
        return done;
    }
    if (child_ <= 0)
        return false;
    const char go = 1;
    if (::write(go_, &go, 1) != 1)
        return false;
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = 0;
    closeGoEnd(go_);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const char* kindName(OtherStation::Kind kind)
{
    switch (kind) {
    case OtherStation::Kind::ThisProcess:
        return "another handle of this process";
    case OtherStation::Kind::OwnThread:
        return "another thread";
    case OtherStation::Kind::OwnProcess:
        break;
    }
    return "another process";
}

bool removePaymentOf(Long nromov)
{
    ledger::LedgerFiles files;
    File<DCtaCte> line;
    if (!files.open() || !line.open())
        return false;
    line.rec.NROMOV = nromov;
    return line.get("KeyNroMov") && ledger::removePayment(files, line).done();
}

} // namespace vlm::test
