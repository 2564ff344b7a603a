// A velmor.ini the program cannot read stops the station before it makes or opens anything: a misspelt
// or mistyped `server` line must never leave a station on a firm of its own, split from the firm's.

#include "concession/attendance/personnel_import.h"
#include "dictionary/settings.h"
#include "shell/access/tests/temporary_installation.h"
#include "shell/app/command_line.h"
#include "shell/app/help_file.h"
#include "shell/app/start_up.h"
#include "shell/support/print_program.h"
#include "shell/support/siscont_table.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vlm::test {
namespace {

namespace fs = std::filesystem;

// What is in the installation folder besides velmor.ini.
std::vector<std::string> madeBesidesTheSettings(const fs::path& folder)
{
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "velmor.ini")
            made.push_back(entry.path().filename().string());
    return made;
}

TEST(SettingsLines, EachLineIsAcceptedOrNamedWithItsNumberByTheStartAndByInstalar)
{
    struct Case {
        const char* what;
        std::string lines;
        const char* named; // what the refusal says of the line; none when the lines are accepted
    };
    const Case cases[] = {
        { "comments, blank lines and known settings in any case",
            "# rutas de esta instalación\n; otra nota\n\n   \nhelp_file = C:\\AYUDA.HLP\nDRIVE_f = /srv/conta\n"
            "About_Contact_3 = Teléfono 01-555 ÑAÑA\n",
            nullptr },
        { "a setting left blank takes its default", "siscont_tables =\n", nullptr },
        { "a file an editor saved with its byte-order mark and line ends",
            "\xEF\xBB\xBFprint_program = C:\\PRAVTEX.EXE\r\npersonnel_file = C:\\TORVAL.DBF\r\n", nullptr },
        { "a colon instead of the equals sign", "server: host=localhost dbname=velmor\n",
            "línea 1 («server: host») no es de la forma «nombre = valor»" },
        { "a misspelt server", "# estación 2\nhelp_file = C:\\AYUDA.HLP\nsever = host=localhost dbname=velmor\n",
            "línea 3 («sever») no es un valor que Velmor conozca" },
        { "a space instead of the equals sign", "server host=localhost\n",
            "línea 1 («server host») no es de la forma" },
        { "no equals sign at all", "help_file\n", "línea 1 («help_file») no es de la forma" },
        { "a long line cut between two letters, never inside one",
            "a" + std::string("ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ") + "\n", // 41 bytes: the 30th is half an Ñ
            "línea 1 («aÑÑÑÑÑÑÑÑÑÑÑÑÑÑ…») no es de la forma" },
        { "a section heading", "[velmor]\nhelp_file = C:\\AYUDA.HLP\n", "línea 1 («[velmor]»)" },
        { "a drive of two letters", "drive_FF = /srv/conta\n", "línea 1 («drive_FF») no es un valor" },
        { "a name with a letter out of ASCII", "contraseña = secreta\n", "línea 1 («contraseña») no es un valor" },
        { "a server line with nothing after it", "server =\n", "línea 1 («server») no dice a qué servidor" },
        { "two lines wrong, both named", "sever = x\nhelp_file C:\\AYUDA.HLP\n",
            "línea 2 («help_file C:\\AYUDA.HLP»)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryInstallation installation;
        std::ofstream(installation.folder() / "velmor.ini", std::ios::binary) << c.lines;
        reloadSettings();

        const Status started = openInstallation();
        std::ostringstream out, err;
        const std::optional<int> installed = runCommand({ "--instalar" }, out, err);
        if (!c.named) {
            EXPECT_EQ(unreadableSettings(), "");
            EXPECT_EQ(installed, std::optional<int>(0)) << err.str();
            EXPECT_TRUE(openInstallation().isOk()) << openInstallation().message;
            continue;
        }
        EXPECT_FALSE(started.isOk());
        EXPECT_NE(started.message.find(c.named), std::string::npos) << started.message;
        EXPECT_NE(started.message.find("Velmor no empieza ni prepara nada"), std::string::npos) << started.message;
        EXPECT_EQ(installed, std::optional<int>(1));
        EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
        EXPECT_TRUE(madeBesidesTheSettings(installation.folder()).empty());
        // Nor is the firm copied anywhere while the line says nothing sure of where it is.
        for (const std::string_view copy : { "--copiar-al-servidor", "--copiar-del-servidor" }) {
            std::ostringstream copyOut, copyErr;
            EXPECT_EQ(runCommand({ copy }, copyOut, copyErr), std::optional<int>(1)) << copy;
            EXPECT_NE(copyErr.str().find(c.named), std::string::npos) << copyErr.str();
        }
        EXPECT_TRUE(madeBesidesTheSettings(installation.folder()).empty());
    }
    reloadSettings();
}

TEST(SettingsLines, AFileThereThatCannotBeReadStopsTheStation)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TemporaryInstallation installation;
    std::ofstream(installation.folder() / "velmor.ini") << "help_file = C:\\AYUDA.HLP\n";
    fs::permissions(installation.folder() / "velmor.ini", fs::perms::none);
    reloadSettings();
    EXPECT_NE(openInstallation().message.find("No se puede leer velmor.ini"), std::string::npos);
    reloadSettings();
}

// Every setting a part of the program reads is one a station may write.
TEST(SettingsLines, EverySettingTheProgramReadsIsKnown)
{
    for (const std::string_view name : { std::string_view(HelpFile::Setting), std::string_view(PrintProgramSetting),
             SisContTablesSetting, concession::PersonnelFileSetting, std::string_view("background_picture"),
             std::string_view("about_url"), std::string_view("server") })
        EXPECT_TRUE(knownSetting(name)) << name;
    for (const char letter : { 'C', 'f', 'Z' })
        EXPECT_TRUE(knownSetting(std::string("drive_") + letter));
    EXPECT_FALSE(knownSetting("drive_"));
    EXPECT_FALSE(knownSetting("servidor"));
}

} // namespace
} // namespace vlm::test
