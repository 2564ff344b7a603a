#include "other_station.h"

#include "dictionary/ledger/ledger.h"

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vlm::test {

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
        char go = 0;
        const bool told = ::read(pipeEnds[0], &go, 1) == 1;
        ::_exit(told && part_() ? 0 : 1);
    }
    ::close(pipeEnds[0]);
    go_ = pipeEnds[1];
}

OtherStation::~OtherStation()
{
    if (child_ > 0) {
        ::close(go_);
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
    ::close(go_);
    go_ = -1;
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
