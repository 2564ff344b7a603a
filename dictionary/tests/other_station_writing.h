#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/tests/support/refusal_wait.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vlm::test {

// Another station in the middle of a long write over the shared store: its write lock holds until the
// object goes, so this station's writes give up after a moment's wait (RefusalWait). A server lets a write
// outside any transaction past another station's transaction unless that one wrote the same record:
// `alsoWrites`, run in the other station's transaction, writes those records there.
class OtherStationWriting {
public:
    explicit OtherStationWriting(std::function<bool()> alsoWrites = {})
    {
        station_ = std::thread([this, alsoWrites] {
            File<CabMov> cab;
            const bool locked = cab.open() && cab.stream() && (!alsoWrites || alsoWrites());
            {
                std::lock_guard lock(mutex_);
                locked_ = locked;
                ready_ = true;
            }
            changed_.notify_all();
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return done_; });
            cab.flush();
        });
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ready_; });
    }
    ~OtherStationWriting()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        station_.join();
    }
    bool holdsTheStore() const { return locked_; }

private:
    RefusalWait refused_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false;
    bool locked_ = false;
    bool done_ = false;
    std::thread station_;
};

} // namespace vlm::test
