#pragma once

#include "dictionary/engine/connection.h"

#include <chrono>

namespace vlm::test {

// While one lives, a station that finds the store held gives up after a moment rather than after the
// program's two seconds, so that a test expecting a refusal does not wait that long for each. Only for
// a refusal: a write a test expects to get in waits as the program does, since a busy machine can keep
// a holder from its processor for longer than a moment before it lets go. Given `refusalExpected`
// false it leaves the wait as it is, for a table of cases where only some are refused.
class RefusalWait {
public:
    static constexpr std::chrono::milliseconds Moment { 30 };

    explicit RefusalWait(bool refusalExpected = true)
        : saved_(engineSettings().lockWait)
    {
        if (refusalExpected)
            engineSettings().lockWait = Moment;
    }
    ~RefusalWait() { engineSettings().lockWait = saved_; }
    RefusalWait(const RefusalWait&) = delete;
    RefusalWait& operator=(const RefusalWait&) = delete;

private:
    std::chrono::milliseconds saved_;
};

} // namespace vlm::test
