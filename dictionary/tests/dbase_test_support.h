#pragma once

#include "dictionary/std_date.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

} // namespace vlm::testing
