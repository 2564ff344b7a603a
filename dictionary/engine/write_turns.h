#pragma once

#include <chrono>
#include <filesystem>
#include <sys/types.h>

namespace vlm {

// Turns at writing to a folder's local store. SQLite lets a station that finds the store taken look
// again now and then; a station writing one transaction right after another takes the store again
// within microseconds of letting it go, so one that only looks now and then may never find it free
// and give up with the store "in use" while the other runs a long batch. A station that has waited a
// little marks that it waits, on a byte of a file beside the folder's lock files, and a station about
// to take the store for a transaction lets a marked one go first.
//
// The mark is a lock of the open file (not of the process), so each connection of each thread counts
// as a station of its own. Many may be marked at once; none is ever marked while it holds the store.
class WriteTurns {
public:
    explicit WriteTurns(const std::filesystem::path& folder);
    ~WriteTurns();
    WriteTurns(const WriteTurns&) = delete;
    WriteTurns& operator=(const WriteTurns&) = delete;

    // How long a station waits for the store before it marks that it waits.
    static constexpr auto WaitBeforeMarking = std::chrono::milliseconds(1);

    // Kept until stopWaiting: as soon as the station holds the store, or gives up.
    void markWaiting();
    void stopWaiting();
    bool marked() const { return marked_; }
    // Before the store is taken: while another station is marked as waiting, it goes first. Never
    // longer than `most`, so that stations can never hold each other up for good.
    void letWaitingGoFirst(std::chrono::milliseconds most);

private:
    bool othersWaiting();
    bool opened();

    std::filesystem::path file_;
    pid_t owner_;
    int fd_ = -1;
    bool unusable_ = false; // a folder where the file cannot be made: stations wait as they did without
    bool marked_ = false;
};

// The pause of a station that finds the store taken before it looks again: soon at first, since another
// station holds it for a few milliseconds at most, then less often.
void pauseBeforeLookingAgain(int attempt);

} // namespace vlm
