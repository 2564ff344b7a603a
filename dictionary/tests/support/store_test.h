#pragma once

#include "dictionary/all_files.h"
#include "dictionary/engine/connection.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/server_admin.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>

namespace vlm::test {

// Each test works in a folder of its own, which stands as the installation folder. With
// VELMOR_TEST_STORE=server the data files are on the server VELMOR_TEST_SERVER names instead, in a
// database of the test's own; a server that cannot be reached fails the test.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        const std::string id = std::to_string(rd()) + std::to_string(rd());
        folder_ = std::filesystem::temp_directory_path() / ("velmor-test-" + id);
        std::filesystem::create_directories(folder_);
        saved_ = pathSettings();
        pathSettings().currentFolder = folder_;
        savedWait_ = engineSettings().lockWait;
        if (onServer())
            useServer("velmor_test_" + id);
    }
    // On the server, an empty database of the test's own in place of the one it used, for a case that
    // must start from an empty store (a folder of its own is not: the server keeps the folder's files
    // under the name the firm gives it, whatever folder stands as the installation folder).
    void freshServerDatabase(int n)
    {
        const std::string previous = database_;
        const Status dropped = dropDatabase(std::getenv("VELMOR_TEST_SERVER"), previous);
        ASSERT_TRUE(dropped) << dropped.message;
        useServer(previous.substr(0, previous.find('$')) + "$" + std::to_string(n));
    }
    static bool onServer()
    {
        const char* store = std::getenv("VELMOR_TEST_STORE");
        return store && std::string_view(store) == "server";
    }
    void useServer(const std::string& database)
    {
        const char* server = std::getenv("VELMOR_TEST_SERVER");
        ASSERT_TRUE(server && *server) << "VELMOR_TEST_SERVER does not name a server for the server store's tests";
        const Status made = makeDatabase(server, database);
        ASSERT_TRUE(made) << made.message;
        database_ = database;
        ::setenv("VELMOR_SERVER", onDatabase(server, database).c_str(), 1);
    }
    // The test's database on the server, while the data files are there.
    const std::string& database() const { return database_; }

    void TearDown() override
    {
        if (!database_.empty()) {
            ::unsetenv("VELMOR_SERVER");
            const Status dropped = dropDatabase(std::getenv("VELMOR_TEST_SERVER"), database_);
            EXPECT_TRUE(dropped) << dropped.message;
        }
        for (const FileDecl* decl : allFiles())
            if (decl->nameVariable)
                *decl->nameVariable = "";
        pathSettings() = saved_;
        engineSettings().lockWait = savedWait_;
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::string database_;
    PathSettings saved_;
    std::chrono::milliseconds savedWait_ {};
};

} // namespace vlm::test
