#pragma once

#include "dictionary/engine/host_path.h"
#include "dictionary/engine/server_admin.h"
#include "shell/access/password_hasher.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vlm::test {

// A fresh installation folder standing as the current folder while it lives, with the cheapest
// password hashes so that tests stay fast. With VELMOR_TEST_STORE=server the installation names the
// server VELMOR_TEST_SERVER gives, in a database of its own that goes with it, unless it is made to
// stand on this machine whatever the store tested.
class TemporaryInstallation {
public:
    enum class Where { StoreTested, ThisMachine };

    explicit TemporaryInstallation(Where where = Where::StoreTested)
        : saved_(pathSettings())
        , savedCost_(PasswordHasher::cost())
        , savedServer_(std::getenv("VELMOR_SERVER") ? std::getenv("VELMOR_SERVER") : "")
    {
        std::random_device rd;
        const std::string id = std::to_string(rd()) + std::to_string(rd());
        folder_ = std::filesystem::temp_directory_path() / ("velmor-access-" + id);
        std::filesystem::create_directories(folder_);
        pathSettings().currentFolder = folder_;
        PasswordHasher::setCost(PasswordCost::Minimal);
        ::unsetenv("VELMOR_SERVER");
        if (onServer() && where == Where::StoreTested)
            useServer("velmor_access_" + id);
    }
    ~TemporaryInstallation()
    {
        pathSettings() = saved_;
        PasswordHasher::setCost(savedCost_);
        if (!database_.empty())
            dropDatabase(std::getenv("VELMOR_TEST_SERVER"), database_);
        if (savedServer_.empty())
            ::unsetenv("VELMOR_SERVER");
        else
            ::setenv("VELMOR_SERVER", savedServer_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TemporaryInstallation(const TemporaryInstallation&) = delete;
    TemporaryInstallation& operator=(const TemporaryInstallation&) = delete;

    static bool onServer()
    {
        const char* store = std::getenv("VELMOR_TEST_STORE");
        return store && std::string_view(store) == "server";
    }

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path accessFolder() const { return folder_ / "ACCESO"; }
    // The installation's database on the server; empty on the local store.
    const std::string& database() const { return database_; }

private:
    void useServer(const std::string& database)
    {
        const char* server = std::getenv("VELMOR_TEST_SERVER");
        if (!server || !*server)
            throw std::runtime_error("VELMOR_TEST_SERVER does not name a server for the server store's tests");
        if (const Status made = makeDatabase(server, database); !made)
            throw std::runtime_error(made.message);
        database_ = database;
        ::setenv("VELMOR_SERVER", onDatabase(server, database).c_str(), 1);
    }

    std::filesystem::path folder_;
    PathSettings saved_;
    PasswordCost savedCost_;
    std::string savedServer_;
    std::string database_;
};

} // namespace vlm::test
