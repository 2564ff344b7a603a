/*
 * Gives tests a newly opened access store and short ways to put users in it and sign them on.
 * SetUp creates the installation before opening the store; a test then passes the handle from
 * firstSupervisor to addUser, and signOn works with the password addUser gives by default.
 */
#pragma once

#include "shell/access/access_control.h"
#include "shell/access/user_administration.h"
#include "shell/access/user_level.h"
#include "temporary_installation.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace vlm::test {

inline std::string fileBytes(const std::filesystem::path& file)
{
    // Binary mode keeps the bytes untranslated. A file that cannot be opened gives an empty
    // string, just like an empty file.
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// An empty access store in a folder of its own, and ways to fill it.
class AccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installation_ = std::make_unique<TemporaryInstallation>();
        ASSERT_TRUE(access.openStore(StoreBirth::NewInstallation).isOk());
    }
    void TearDown() override { installation_.reset(); }

    const TemporaryInstallation& installation() const { return *installation_; }

    // The first supervisor, signed on.
    Long firstSupervisor(std::string_view login = "jefe", std::string_view password = "clave del jefe")
    {
        const AccessResult made = access.createFirstSupervisor(login, "Jefe de Almacén", password, password);
        // EXPECT, because ASSERT cannot be used in a function that returns a value; after a
        // failure the handle is still returned.
        EXPECT_TRUE(made.ok) << made.message;
        return made.handle;
    }

    // A user added by the supervisor signed on under `supervisor`.
    void addUser(Long supervisor, std::string_view login, Long level, std::string_view password = "clave secreta")
    {
        UserAdministration admin(access, supervisor);
        const AccessResult added = admin.addUser(login, login, level, password, password);
        // A failure leaves only this helper; the calling test goes on.
        ASSERT_TRUE(added.ok) << added.message;
    }

    Long signOn(std::string_view login, std::string_view password = "clave secreta")
    {
        const AccessResult signed_ = access.signOn(login, password);
        EXPECT_TRUE(signed_.ok) << login << ": " << signed_.message;
        return signed_.handle;
    }

    // Constructed before SetUp and destroyed after TearDown, so it outlives the installation.
    AccessControl access;

private:
    std::unique_ptr<TemporaryInstallation> installation_;
};

} // namespace vlm::test
