// A velmor.ini the program cannot read stops the station before it makes or opens anything: a misspelt
// or mistyped `server` line must never leave a station on a firm of its own, split from the firm's.

#include "concession/attendance/personnel_import.h"
#include "dictionary/engine/server_admin.h"
#include "dictionary/settings.h"
#include "shell/access/tests/temporary_installation.h"
#include "shell/app/command_line.h"
#include "shell/app/help_file.h"
#include "shell/app/installation.h"
#include "shell/app/start_up.h"
#include "shell/app/tests/what_is_there.h"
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

// The two databases a settings file's `server` lines name: the firm's, where another folder's first
// preparation made the firm, and an empty one. On this machine's store there is no server: the lines
// name a socket folder where none listens, and nothing may come to try them.
class FirmAndEmptyServer {
public:
    explicit FirmAndEmptyServer(const TemporaryInstallation& installation)
    {
        if (installation.database().empty()) {
            const std::string nowhere = "host=" + (installation.folder() / "sin-servidor").string();
            firm_ = nowhere + " dbname=velmor_firma";
            empty_ = nowhere + " dbname=velmor_vacia";
            return;
        }
        admin_ = std::getenv("VELMOR_TEST_SERVER");
        firm_ = std::getenv("VELMOR_SERVER");
        emptyName_ = installation.database() + "_vacia";
        EXPECT_TRUE(makeDatabase(admin_, emptyName_));
        empty_ = onDatabase(admin_, emptyName_);
        firstFolder_ = installation.folder().string() + "-primera";
        fs::create_directories(firstFolder_);
        const PathSettings saved = pathSettings();
        pathSettings().currentFolder = firstFolder_;
        InstallationSteps done;
        const Status prepared = prepareInstallation(done);
        EXPECT_TRUE(prepared.isOk()) << prepared.message;
        pathSettings() = saved;
        // From here on the settings file names the server.
        ::unsetenv("VELMOR_SERVER");
    }
    ~FirmAndEmptyServer()
    {
        if (!emptyName_.empty())
            dropDatabase(admin_, emptyName_);
        std::error_code ec;
        fs::remove_all(firstFolder_, ec);
    }
    FirmAndEmptyServer(const FirmAndEmptyServer&) = delete;
    FirmAndEmptyServer& operator=(const FirmAndEmptyServer&) = delete;

    const std::string& firm() const { return firm_; }
    const std::string& empty() const { return empty_; }
    // What both databases hold; nothing on this machine's store.
    std::vector<std::string> contents() const
    {
        if (admin_.empty())
            return {};
        std::vector<std::string> both = serverContents(firm_);
        both.push_back("--");
        for (const std::string& table : serverContents(empty_))
            both.push_back(table);
        return both;
    }

private:
    std::string admin_, firm_, empty_, emptyName_;
    fs::path firstFolder_;
};

std::string utf16(std::string_view ascii, bool littleEndian)
{
    std::string wide;
    for (const char c : ascii)
        wide += littleEndian ? std::string { c, '\0' } : std::string { '\0', c };
    return wide;
}

std::string replaced(std::string text, std::string_view mark, const std::string& by)
{
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

// A settings file read one way only: one that gives a setting twice (which line counts?), ends lines
// with a carriage return alone (read as one line, its `server` unseen), was saved as UTF-16, or puts
// a note after the `server` value, is refused naming its lines by the start, `velmor --instalar` and
// both copies, and neither the folder nor either database the lines name changes. "{F}" stands for the
// firm's database, "{E}" for the empty one.
TEST(SettingsLines, AFileThatReadsMoreThanOneWayIsRefusedAndNothingChangesAnywhere)
{
    enum class Saved { Utf8, Utf16WithMark, Utf16BigEndian };
    struct Case {
        const char* what;
        std::string lines;
        Saved saved;
        const char* named; // what the refusal says; none when the file is read as it stands
    };
    const Case cases[] = {
        { "two server lines, the second naming an empty database", "server = {F}\nserver = {E}\n", Saved::Utf8,
            "líneas 1 y 2 («server»): dan el mismo valor más de una vez" },
        { "a setting given twice in two spellings", "help_file = C:\\AYUDA.HLP\nserver = {F}\n# otra\nHELP_FILE = x\n",
            Saved::Utf8, "líneas 1 y 4 («help_file»): dan el mismo valor más de una vez" },
        { "a server line given three times", "server = {F}\nserver = {E}\n\nServer = {F}\n", Saved::Utf8,
            "líneas 1, 2 y 4 («server»)" },
        { "lines ended by a carriage return alone", "# nota\rserver = {E}\r", Saved::Utf8,
            "las líneas 1 y 2 terminan en un retorno de carro solo (CR)" },
        { "one line of a CRLF file ended by a carriage return alone",
            "# nota\r\nserver = {F}\r\nhelp_file = C:\\AYUDA.HLP\r", Saved::Utf8,
            "la línea 3 termina en un retorno de carro solo (CR), un fin de línea que Velmor no lee: guarde el "
            "archivo con fines de línea LF o CRLF" },
        { "a file saved as UTF-16 with its mark", "# estación 2\nserver = {F}\n", Saved::Utf16WithMark,
            "está guardado como texto UTF-16: guárdelo como texto UTF-8" },
        { "a file saved as UTF-16 without a mark", "server = {F}\n", Saved::Utf16BigEndian,
            "está guardado como texto UTF-16: guárdelo como texto UTF-8" },
        { "a NUL byte in one line", "server = {F}\nhelp_file = C:\\AY" + std::string(1, '\0') + "DA.HLP\n", Saved::Utf8,
            "tiene bytes nulos en la línea 2" },
        { "a note after the server value", "# estación 2\nserver = {F} # la base de la firma\n", Saved::Utf8,
            "línea 2 («server») no es una conexión que Velmor entienda" },
        { "a name of five thousand letters, quoted cut", std::string(5000, 'x') + " = 1\nserver = {F}\n", Saved::Utf8,
            "línea 1 («xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…») no es un valor" },
        { "control characters in a name, quoted printable",
            "help\x01\x7F"
            "file = C:\\AYUDA.HLP\nserver = {F}\n",
            Saved::Utf8, "línea 1 («help??file») no es un valor" },
        { "a letter of another code page in a name, quoted printable",
            "contrase\xF1"
            "a = x\nserver = {F}\n",
            Saved::Utf8, "línea 1 («contrase?a») no es un valor" },
        { "a UTF-8 byte-order mark at the start is still UTF-8 text", "\xEF\xBB\xBFserver = {F}\r\n", Saved::Utf8,
            nullptr },
    };
    TemporaryInstallation installation;
    const FirmAndEmptyServer servers(installation);
    for (const std::string& table : servers.contents())
        EXPECT_FALSE(table.starts_with("<")) << table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string lines = replaced(replaced(c.lines, "{F}", servers.firm()), "{E}", servers.empty());
        std::ofstream(installation.folder() / "velmor.ini", std::ios::binary) << (c.saved == Saved::Utf8 ? lines
                : c.saved == Saved::Utf16WithMark ? "\xFF\xFE" + utf16(lines, true)
                                                  : utf16(lines, false));
        reloadSettings();
        if (!c.named) {
            EXPECT_EQ(unreadableSettings(), "");
            EXPECT_EQ(setting("server"), servers.firm());
            continue;
        }
        const std::vector<std::string> folderBefore = folderContents(installation.folder());
        const std::vector<std::string> serversBefore = servers.contents();

        const Status started = openInstallation();
        EXPECT_FALSE(started.isOk());
        EXPECT_NE(started.message.find(c.named), std::string::npos) << started.message;
        EXPECT_NE(started.message.find("Velmor no empieza ni prepara nada"), std::string::npos) << started.message;
        EXPECT_LT(started.message.size(), 600u) << "a message nobody reads whole: " << started.message;
        for (const std::string_view command : { "--instalar", "--copiar-al-servidor", "--copiar-del-servidor" }) {
            std::ostringstream out, err;
            EXPECT_EQ(runCommand({ command }, out, err), std::optional<int>(1)) << command << ": " << out.str();
            EXPECT_NE(err.str().find(c.named), std::string::npos) << command << ": " << err.str();
        }
        EXPECT_EQ(folderContents(installation.folder()), folderBefore);
        EXPECT_EQ(servers.contents(), serversBefore);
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
