#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm::test {

// Kills a writing child process with SIGKILL again and again and checks a store after every kill.
//
// The child is this very test program, started again on the same test with the store and a seed in its
// environment, so a test's body starts by asking crashChild(): in the child it opens the store, says it
// is ready and writes until it is killed; in the parent it runs the rounds. Any document kind can be
// written by the child and any check added to the rounds:
//
//   if (auto child = crashChild()) { ...open...; child->ready(); for (;;) writer.step(...); }
//   CrashRounds rounds; rounds.checks.push_back([] { return stockInvariantProblems(codes); });
//   EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string>{});
struct CrashChild {
    std::filesystem::path store;
    std::uint64_t seed = 0;
    int readyFd = -1;

    // Tells the parent that the store is open and writing begins: the kill comes some time after it.
    void ready() const;
    // Ends the child before it is ready, saying why: the parent shows it with the failed round.
    [[noreturn]] void giveUp(const std::string& why) const;
};
std::optional<CrashChild> crashChild();

struct CrashRounds {
    int rounds = 100; // VELMOR_CRASH_ROUNDS, when set, says how many instead (the soak runs thousands)
    int longestLifeMs
        = 60; // a child writes for 1 to this many milliseconds once ready, not counting waits for a processor
    std::uint64_t seed = 20261214;
    std::vector<std::function<std::vector<std::string>()>> checks;
    // What the program does next after a kill, before the checks read the store: the next run of a pass,
    // which finishes or undoes what the killed one began. Its problems, empty when it went well.
    std::function<std::vector<std::string>()> nextRun;
};

// What `read` finds, read inside a transaction of the store: it starts once whatever transaction the
// killed child had begun has ended, and none commits while `read` reads. A server can still be finishing
// the child's last commit after the child is gone, and a reading meanwhile would mix the store before
// that commit with the store after it. Why the store stayed in use, if it did.
std::vector<std::string> readOnceTheStoreIsQuiet(const std::function<std::vector<std::string>()>& read);

// Runs the rounds on the store in `folder`, one child after another on the same store. Stops at the
// first round whose checks find a problem: its problems, with the round and the child's seed.
std::vector<std::string> runCrashRounds(const std::filesystem::path& folder, const CrashRounds& rounds);

// Runs `children` children of the current test at once on the store in `folder`, each with its index
// as its seed, and waits until every one has ended by itself: the problems of those that did not end
// well (exit code 0), empty when all did. The children race each other; none is killed.
std::vector<std::string> runChildrenToTheEnd(const std::filesystem::path& folder, int children);

} // namespace vlm::test
