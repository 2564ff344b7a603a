#include "warehouse/documents/tests/support/crash_harness.h"

#include "dictionary/engine/connection.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/cabmov.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace vlm::test {

namespace {

constexpr const char* StoreVariable = "VELMOR_CRASH_STORE";
constexpr const char* SeedVariable = "VELMOR_CRASH_SEED";
constexpr const char* ReadyVariable = "VELMOR_CRASH_READY_FD";

std::string currentTestFilter()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
}

// Waits until the child says it is ready or `ms` pass; true when it said so.
bool waitReadable(int fd, int ms)
{
    pollfd p { fd, POLLIN, 0 };
    return ::poll(&p, 1, ms) > 0;
}

// How long a process has waited for a processor, in nanoseconds; 0 where the kernel does not say.
long long runQueueWaitNs(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    long long running = 0, waiting = 0;
    in >> running >> waiting;
    return waiting;
}

// Lets the child write for `lifeMs` of the time it could run: on a loaded machine the time it spent waiting
// for a processor does not count, or every child would be killed before its first action and the rounds
// would prove nothing.
void letLive(pid_t pid, int lifeMs)
{
    using namespace std::chrono;
    const auto born = steady_clock::now();
    const long long waitedBefore = runQueueWaitNs(pid);
    for (;;) {
        const auto wall = steady_clock::now() - born;
        const auto lived = wall - nanoseconds(runQueueWaitNs(pid) - waitedBefore);
        if (lived >= milliseconds(lifeMs) || wall >= seconds(10))
            return;
        waitReadable(-1, 1);
    }
}

struct Spawned {
    pid_t pid = -1;
    int readyFd = -1;
    std::string error;
};

// Where a child's own complaints go: kept beside the store, shown when its round fails.
std::filesystem::path childLog(const std::filesystem::path& folder, std::uint64_t seed)
{
    return folder / ("crash-child-" + std::to_string(seed) + ".log");
}

std::string lastLines(const std::filesystem::path& log, std::size_t most)
{
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string out;
    for (std::size_t i = lines.size() > most ? lines.size() - most : 0; i < lines.size(); ++i)
        out += "\n    " + lines[i];
    return out;
}

// How a child ended, in words.
std::string howItEnded(int status)
{
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status))
        return "exited with code " + std::to_string(WEXITSTATUS(status));
    return "ended with status " + std::to_string(status);
}

Spawned spawnChild(const std::filesystem::path& folder, std::uint64_t seed)
{
    Spawned out;
    int fds[2];
    if (::pipe(fds) != 0) {
        out.error = std::string("pipe: ") + std::strerror(errno);
        return out;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(StoreVariable) + "=" + folder.string());
    env.push_back(std::string(SeedVariable) + "=" + std::to_string(seed));
    env.push_back(std::string(ReadyVariable) + "=" + std::to_string(fds[1]));
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = currentTestFilter();
    char* argv[] = { self.data(), filter.data(), nullptr };

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string log = childLog(folder, seed).string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = ::posix_spawn(&out.pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        out.error = std::string("spawn: ") + std::strerror(rc);
        out.pid = -1;
        return out;
    }
    out.readyFd = fds[0];
    return out;
}

} // namespace

void CrashChild::ready() const
{
    const char byte = 1;
    if (::write(readyFd, &byte, 1) != 1)
        std::_Exit(3);
}

void CrashChild::giveUp(const std::string& why) const
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

std::optional<CrashChild> crashChild()
{
    const char* store = std::getenv(StoreVariable);
    const char* seed = std::getenv(SeedVariable);
    const char* ready = std::getenv(ReadyVariable);
    if (!store || !seed || !ready)
        return std::nullopt;
    return CrashChild { store, std::strtoull(seed, nullptr, 10), std::atoi(ready) };
}

std::vector<std::string> readOnceTheStoreIsQuiet(const std::function<std::vector<std::string>()>& read)
{
    File<CabMov> store;
    if (Status s = store.open(); !s)
        return { "the store does not open: " + s.message };
    const auto usualWait = std::exchange(engineSettings().lockWait, std::chrono::seconds(60));
    Transaction quiet({ &store });
    engineSettings().lockWait = usualWait;
    if (!quiet.started())
        return { "the store stays in use after the kill: " + quiet.status().message };
    return read();
}

namespace {

// Every check's problems, in the order of the checks, read at once (readOnceTheStoreIsQuiet).
std::vector<std::string> problemsReadOnce(const CrashRounds& rounds)
{
    return readOnceTheStoreIsQuiet([&rounds] {
        std::vector<std::string> problems;
        for (const auto& check : rounds.checks)
            for (std::string& p : check())
                problems.push_back(std::move(p));
        return problems;
    });
}

bool aFileHeldForItself(const std::vector<std::string>& problems)
{
    return std::any_of(problems.begin(), problems.end(),
        [](const std::string& p) { return p.find("en uso exclusivo de otro proceso") != std::string::npos; });
}

// A file the child held for itself (a rebuild holds the balances so) is let go on a server only when
// the server ends the dead child's session, a moment after it has rolled back the child's transaction:
// the checks are read again until no file is held so, for as long as the transaction is waited for.
std::vector<std::string> problemsOf(const CrashRounds& rounds)
{
    const auto givenUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        std::vector<std::string> problems = problemsReadOnce(rounds);
        if (!aFileHeldForItself(problems) || std::chrono::steady_clock::now() > givenUp)
            return problems;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A failed round told in full: which round and child, how the child ended and what it said, each
// problem the checks found, and whether a second reading still finds them: problems that are gone
// on it were read while something the child began was still landing.
std::vector<std::string> failedRound(const std::string& which, const std::string& why, const std::string& childSaid,
    const std::vector<std::string>& found = {}, const CrashRounds* recheck = nullptr)
{
    std::vector<std::string> told { which + ": " + why + (childSaid.empty() ? "" : "; the child said:" + childSaid) };
    told.insert(told.end(), found.begin(), found.end());
    if (!recheck)
        return told;
    const std::vector<std::string> again = problemsOf(*recheck);
    if (again == found) {
        told.push_back("a second reading finds the same");
    } else {
        told.push_back("a second reading finds " + std::to_string(again.size()) + " problem(s) instead:");
        told.insert(told.end(), again.begin(), again.end());
    }
    return told;
}

} // namespace

std::vector<std::string> runCrashRounds(const std::filesystem::path& folder, const CrashRounds& rounds)
{
    int count = rounds.rounds;
    if (const char* wanted = std::getenv("VELMOR_CRASH_ROUNDS"))
        count = std::atoi(wanted);
    std::mt19937_64 random(rounds.seed);
    for (int round = 1; round <= count; ++round) {
        const std::uint64_t seed = random();
        Spawned child = spawnChild(folder, seed);
        if (child.pid < 0)
            return { child.error };
        // Only against a child gone wrong: on a busy machine a new process can take long to get ready.
        const bool ready = waitReadable(child.readyFd, 300'000);
        if (ready)
            letLive(child.pid, 1 + static_cast<int>(random() % static_cast<std::uint64_t>(rounds.longestLifeMs)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.readyFd);
        const std::string which = "round " + std::to_string(round) + ", child seed " + std::to_string(seed);
        const std::string said = lastLines(childLog(folder, seed), 20);
        if (!ready)
            return failedRound(which, "the child never got ready, " + howItEnded(status), said);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return failedRound(which, "the child ended before it was killed, " + howItEnded(status), said);
        if (rounds.nextRun)
            if (std::vector<std::string> problems = rounds.nextRun(); !problems.empty())
                return failedRound(which, "the run after the kill failed", said, problems);
        if (std::vector<std::string> problems = problemsOf(rounds); !problems.empty())
            return failedRound(
                which, std::to_string(problems.size()) + " problem(s) after the kill", said, problems, &rounds);
        std::filesystem::remove(childLog(folder, seed));
    }
    return {};
}

std::vector<std::string> runChildrenToTheEnd(const std::filesystem::path& folder, int children)
{
    std::vector<std::string> problems;
    std::vector<Spawned> running;
    for (int i = 0; i < children; ++i) {
        Spawned child = spawnChild(folder, static_cast<std::uint64_t>(i));
        if (child.pid < 0)
            problems.push_back("child " + std::to_string(i) + ": " + child.error);
        else
            running.push_back(child);
    }
    for (std::size_t i = 0; i < running.size(); ++i) {
        int status = 0;
        ::waitpid(running[i].pid, &status, 0);
        ::close(running[i].readyFd);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            problems.push_back("child " + std::to_string(i) + " " + howItEnded(status)
                + lastLines(childLog(folder, static_cast<std::uint64_t>(i)), 20));
    }
    return problems;
}

} // namespace vlm::test
