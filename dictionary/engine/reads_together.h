#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace vlm {

class Connection;
class FileHandle;

// The reads of one step of a window (a list's page, its highlighted record, the lists that follow it)
// see one state of their stores, and take each local store's read locks once instead of once a
// statement. The hold ends when this goes, before the step returns: the next step sees what other
// stations wrote meanwhile. A write inside it, or the station's wait for the user (a message shown),
// lets go of the hold first, as it lets go of a scan; holds nest.
//
//   ReadsTogether together({&articles, &balances});
//   ... reads ...
class ReadsTogether {
public:
    explicit ReadsTogether(std::initializer_list<FileHandle*> files);
    explicit ReadsTogether(std::span<FileHandle* const> files);
    ~ReadsTogether();
    ReadsTogether(const ReadsTogether&) = delete;
    ReadsTogether& operator=(const ReadsTogether&) = delete;

private:
    // Shared: a handle closed inside the step must not take its store away from under the hold.
    std::vector<std::shared_ptr<Connection>> held_;
};

} // namespace vlm
