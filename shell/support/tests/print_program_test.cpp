#include "dictionary/settings.h"
#include "shell/support/print_program.h"
#include "shell/support/tests/print_program_stand_in.h"
#include "shell/support/tests/support_test_kit.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

class PrintProgram : public ::testing::Test {
protected:
    void TearDown() override
    {
        ::unsetenv("VELMOR_PRINT_PROGRAM");
        // The variable is gone before this reload, so the path set by one test does not reach the
        // next.
        reloadSettings();
    }

    PrintProgramStandIn standIn(const std::string& folderName, const std::string& name)
    {
        return PrintProgramStandIn(folder.path() / folderName / name, folder.path());
    }
    void useSetting(const std::string& value)
    {
        ::setenv("VELMOR_PRINT_PROGRAM", value.c_str(), 1);
        reloadSettings();
    }

    InstallFolder folder;
};

TEST_F(PrintProgram, GetsTheModeAndBothDatesAsSeparateArguments)
{
    struct Case {
        const char* what;
        StdDate from;
        StdDate to;
        const char* received;
    };
    // Dates arrive as day/month/year, so 2024-03-31 is received as [31/03/2024]. A from-date of 0
    // still takes its place as [], which keeps the to-date in third position.
    const Case cases[] = {
        { "a month", toStdDate(2024, 3, 1), toStdDate(2024, 3, 31), "[1]\n[01/03/2024]\n[31/03/2024]\n" },
        { "no from-date: an empty argument", 0, toStdDate(2024, 3, 31), "[1]\n[]\n[31/03/2024]\n" },
    };
    const auto program = standIn("bin", "pravtex");
    useSetting(program.program().string());
    for (const Case& c : cases) {
        ASSERT_EQ(startPrintProgram(PurchaseRegisterMode, c.from, c.to), "") << c.what;
        EXPECT_EQ(program.argumentsReceived(), c.received) << c.what;
    }
}

TEST_F(PrintProgram, APathWithBlanksAndQuotesIsOneProgramAndAnArgumentIsNeverReadByAShell)
{
    const auto program = standIn("Programas \"de\" 'impresion'", "pravtex ; exit");
    useSetting(program.program().string());
    // A shell would split "a b", run the touch and end the command at the semicolon. Each text
    // must arrive whole, and the missing "hacked" file shows that nothing was expanded.
    ASSERT_EQ(startOutsideProgram(printProgramPath(), { "2", "a b", "$(touch hacked)", "'; x" }), "");
    EXPECT_EQ(program.argumentsReceived(), "[2]\n[a b]\n[$(touch hacked)]\n['; x]\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "hacked"));
}

TEST_F(PrintProgram, TheDefaultIsTheFirmsProgramInTheInstallationFolder)
{
    EXPECT_EQ(printProgramPath(), folder.path() / "PRAVTEX.EXE");
    // A relative setting is resolved against the installation folder, not the working directory.
    useSetting("bin/pravtex");
    EXPECT_EQ(printProgramPath(), folder.path() / "bin" / "pravtex");
}

TEST_F(PrintProgram, AProgramThatCannotStartIsToldNamingIt)
{
    const auto notRunnable = folder.path() / "leeme.txt";
    std::ofstream(notRunnable) << "texto";
    struct Case {
        const char* what;
        std::filesystem::path program;
        const char* reason;
    };
    // A folder exists on disk, yet it gets the same reason as a missing file; only a plain file
    // without execute permission gets the other one.
    const Case cases[] = {
        { "missing", folder.path() / "PRAVTEX.EXE", "EL PROGRAMA NO EXISTE" },
        { "a folder", folder.path(), "EL PROGRAMA NO EXISTE" },
        { "not executable", notRunnable, "EL PROGRAMA NO SE PUEDE EJECUTAR" },
    };
    for (const Case& c : cases) {
        useSetting(c.program.string());
        const std::string told = startPrintProgram(PurchaseRegisterMode, 0, 0);
        EXPECT_NE(told.find("NO SE PUDO INICIAR EL PROGRAMA DE IMPRESION"), std::string::npos) << c.what;
        EXPECT_NE(told.find(c.program.string()), std::string::npos) << c.what;
        EXPECT_NE(told.find(c.reason), std::string::npos) << c.what;
    }
}

} // namespace
} // namespace vlm::test
