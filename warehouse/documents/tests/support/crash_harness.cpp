#include "warehouse/documents/tests/support/crash_harness.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct Spawned {
    pid_t pid = -1;
    int readyFd = -1;
    std::string error;
};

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

std::optional<CrashChild> crashChild()
{
    const char* store = std::getenv(StoreVariable);
    const char* seed = std::getenv(SeedVariable);
    const char* ready = std::getenv(ReadyVariable);
    if (!store || !seed || !ready)
        return std::nullopt;
    return CrashChild { store, std::strtoull(seed, nullptr, 10), std::atoi(ready) };
}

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
        const bool ready = waitReadable(child.readyFd, 10000);
        if (ready)
            waitReadable(-1, 1 + static_cast<int>(random() % static_cast<std::uint64_t>(rounds.longestLifeMs)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.readyFd);
        const std::string which = "round " + std::to_string(round) + ", child seed " + std::to_string(seed);
        if (!ready)
            return { which + ": the child never got ready" };
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return { which + ": the child ended before it was killed" };
        for (const auto& check : rounds.checks) {
            std::vector<std::string> problems = check();
            if (!problems.empty()) {
                problems.insert(problems.begin(), which);
                return problems;
            }
        }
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
            problems.push_back("child " + std::to_string(i) + " ended with status " + std::to_string(status));
    }
    return problems;
}

} // namespace vlm::test
