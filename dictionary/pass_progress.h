#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace vlm {

// What a long pass (a rebuild, a closing of documents over a date range) says as it goes, and where it
// hears that the user wants it stopped. A pass that is stopped leaves the files as they were: it stops
// before its first write, or rolls back the one transaction it writes in.
class PassProgress {
public:
    // Shown what the pass is at, `done` of `total` steps (total 0 when not known); false asks it to stop.
    using Report = std::function<bool(std::string_view what, int done, int total)>;

    PassProgress() = default;
    explicit PassProgress(Report report)
        : report_(std::move(report))
    {
    }

    // Says what the pass is at; false once it has been asked to stop, and every time after.
    bool goOn(std::string_view what, int done = 0, int total = 0)
    {
        if (!stopped_ && report_ && !report_(what, done, total))
            stopped_ = true;
        return !stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    Report report_;
    bool stopped_ = false;
};

} // namespace vlm
