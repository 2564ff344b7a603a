#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::tools {

// Shows the record a pass is at, in the window's progress line; passes without one are given nothing.
using Progress = std::function<void(std::string_view)>;

// What a repair or batch pass did. The passes go on past a record they cannot write, as the tools always
// have, but nothing they leave undone goes unsaid: each such record, and a read that ended a pass
// before its end, is one line of `notDone`.
struct PassReport {
    int read = 0; // records the pass went through
    int written = 0; // records it wrote or deleted
    std::vector<std::string> notDone;

    bool complete() const { return notDone.empty(); }
    void append(const PassReport& other)
    {
        read += other.read;
        written += other.written;
        notDone.insert(notDone.end(), other.notDone.begin(), other.notDone.end());
    }
};

} // namespace vlm::tools
