#pragma once

#include "dictionary/std_date.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>

namespace vlm::testing {

// A folder of its own for each test, removed afterwards.
class ScratchFolder : public ::testing::Test {
protected:
    // Tests that write many small files may ask for memory-backed storage, which most machines have.
    explicit ScratchFolder(bool inMemory = false)
        : inMemory_(inMemory)
    {
    }

    void SetUp() override
    {
        static std::atomic<int> serial { 0 };
        std::error_code error;
        const bool memory = inMemory_ && std::filesystem::is_directory("/dev/shm", error);
        folder_ = (memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path())
            / ("vlm-dbase-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path file(const std::string& name) const { return folder_ / name; }

    static std::string bytesOf(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::filesystem::path folder_;

private:
    bool inMemory_;
};

// The three date bytes a header written today carries: year since 1900, month, day.
inline std::string todayStamp()
{
    const auto ymd = fromStdDate(today());
    return { static_cast<char>(static_cast<int>(ymd.year()) - 1900),
        static_cast<char>(static_cast<unsigned>(ymd.month())), static_cast<char>(static_cast<unsigned>(ymd.day())) };
}

// Compares a written file with the bytes the format implies; the date of the last update is checked
// against today's (either side of midnight) and then left out of the comparison.
inline void expectFileBytes(const std::string& actual, std::string expected, const std::string& before)
{
    ASSERT_EQ(actual.size(), expected.size());
    const std::string stamp = actual.substr(1, 3);
    EXPECT_TRUE(stamp == before || stamp == todayStamp());
    expected.replace(1, 3, stamp);
    EXPECT_EQ(actual, expected);
}

// Damage of the kinds files suffer: bytes changed, files cut short or run on, numbers in the header
// replaced by extreme ones, parts copied over others, or no such file at all but noise.
class Mutator {
public:
    explicit Mutator(unsigned seed)
        : random_(seed)
    {
    }

    // `numbers` are the offsets of the numbers a reader trusts (counts, lengths, widths).
    std::string operator()(std::string bytes, std::initializer_list<std::size_t> numbers)
    {
        switch (pick(6)) {
        case 0:
            for (std::size_t n = 1 + pick(8); n > 0 && !bytes.empty(); --n)
                bytes[pick(bytes.size())] = static_cast<char>(pick(256));
            break;
        case 1:
            bytes.resize(pick(bytes.size() + 1));
            break;
        case 2:
            bytes += noise(1 + pick(3000));
            break;
        case 3: {
            const std::size_t at = *(numbers.begin() + pick(numbers.size()));
            const char extremes[] = { '\0', '\x01', '\x7F', '\x80', '\xFF', static_cast<char>(pick(256)) };
            for (std::size_t i = at; i < at + 4 && i < bytes.size(); ++i)
                bytes[i] = extremes[pick(std::size(extremes))];
            break;
        }
        case 4:
            bytes = noise(pick(2500));
            break;
        default:
            if (!bytes.empty()) {
                const std::size_t from = pick(bytes.size());
                const std::size_t to = pick(bytes.size());
                const std::size_t length = std::min(pick(2048), bytes.size() - std::max(from, to));
                bytes.replace(to, length, bytes.substr(from, length));
            }
        }
        return bytes;
    }

private:
    std::size_t pick(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }
    std::string noise(std::size_t length)
    {
        std::string bytes(length, '\0');
        for (char& c : bytes)
            c = static_cast<char>(pick(256));
        return bytes;
    }

    std::mt19937 random_;
};

} // namespace vlm::testing
