#pragma once

#include "dictionary/engine/host_path.h"
#include "shell/access/password_hasher.h"

#include <filesystem>
#include <random>
#include <string>

namespace vlm::test {

// A fresh installation folder standing as the current folder while it lives, with the cheapest
// password hashes so that tests stay fast.
class TemporaryInstallation {
public:
    TemporaryInstallation()
        : saved_(pathSettings())
        , savedCost_(PasswordHasher::cost())
    {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("velmor-access-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        pathSettings().currentFolder = folder_;
        PasswordHasher::setCost(PasswordCost::Minimal);
    }
    ~TemporaryInstallation()
    {
        pathSettings() = saved_;
        PasswordHasher::setCost(savedCost_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TemporaryInstallation(const TemporaryInstallation&) = delete;
    TemporaryInstallation& operator=(const TemporaryInstallation&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path accessFolder() const { return folder_ / "ACCESO"; }

private:
    std::filesystem::path folder_;
    PathSettings saved_;
    PasswordCost savedCost_;
};

} // namespace vlm::test
