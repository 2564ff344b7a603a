#include "dictionary/engine/write_turns.h"

#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace vlm {

namespace fs = std::filesystem;

namespace {

// The one byte every mark covers: marks are shared, so that many stations can wait at once.
struct flock markByte(short type)
{
    struct flock byte { };
    byte.l_type = type;
    byte.l_whence = SEEK_SET;
    byte.l_start = 0;
    byte.l_len = 1;
    return byte;
}

} // namespace

WriteTurns::WriteTurns(const fs::path& folder)
    : file_(folder / "velmor.locks" / "velmor.turns")
    , owner_(::getpid())
{
}

WriteTurns::~WriteTurns()
{
    if (fd_ < 0)
        return;
    // A child after fork shares the open file, and with it this process's mark: only its maker drops it.
    if (::getpid() == owner_)
        stopWaiting();
    ::close(fd_);
}

// Opened on first need and kept: a station that only reads never makes it, and a writer pays one look
// at the mark a transaction.
bool WriteTurns::opened()
{
    if (fd_ >= 0)
        return true;
    if (unusable_)
        return false;
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    unusable_ = fd_ < 0;
    return !unusable_;
}

void WriteTurns::markWaiting()
{
    if (marked_ || !opened())
        return;
    struct flock mark = markByte(F_RDLCK);
    marked_ = ::fcntl(fd_, F_OFD_SETLK, &mark) == 0;
}

void WriteTurns::stopWaiting()
{
    if (!marked_)
        return;
    struct flock mark = markByte(F_UNLCK);
    ::fcntl(fd_, F_OFD_SETLK, &mark);
    marked_ = false;
}

// A lock of this station's own open file never stands in its way, so its own mark is not seen.
bool WriteTurns::othersWaiting()
{
    struct flock mark = markByte(F_WRLCK);
    return opened() && ::fcntl(fd_, F_OFD_GETLK, &mark) == 0 && mark.l_type != F_UNLCK;
}

void WriteTurns::letWaitingGoFirst(std::chrono::milliseconds most)
{
    if (!othersWaiting())
        return;
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0; std::chrono::steady_clock::now() - start < most; ++attempt) {
        pauseBeforeLookingAgain(attempt);
        if (!othersWaiting())
            return;
    }
}

void pauseBeforeLookingAgain(int attempt)
{
    std::this_thread::sleep_for(std::chrono::microseconds(attempt < 20 ? 50 : attempt < 200 ? 250 : 1000));
}

} // namespace vlm
