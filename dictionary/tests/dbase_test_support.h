#pragma once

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

} // namespace vlm::testing
