#include "dictionary/settings.h"
#include "engine_fixture.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace vlm::test {
namespace {

class Settings : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        writeInstallationFile(folder() / "contabilidad");
    }
    void writeInstallationFile(const std::filesystem::path& driveF)
    {
        std::ofstream ini(folder() / "velmor.ini");
        ini << "# paths of this installation\n"
               "drive_F = "
            << driveF.string()
            << "\n"
               "siscont_tables =   F:\\MENDALO\\CONTA04\\  \n"
               "empty =\n";
        ini.close();
        reloadSettings();
    }
    void TearDown() override
    {
        unsetenv("VELMOR_SISCONT_TABLES");
        reloadSettings();
        EngineTest::TearDown();
    }
};

TEST_F(Settings, ReadFromTheInstallationFileOverriddenByTheEnvironment)
{
    EXPECT_EQ(setting("siscont_tables"), "F:\\MENDALO\\CONTA04\\");
    EXPECT_EQ(setting("SISCONT_TABLES"), "F:\\MENDALO\\CONTA04\\");
    EXPECT_EQ(setting("help_file", "C:\\AYUDA.HLP"), "C:\\AYUDA.HLP");
    EXPECT_EQ(setting("empty", "default"), "default");

    setenv("VELMOR_SISCONT_TABLES", "/srv/siscont", 1);
    EXPECT_EQ(setting("siscont_tables"), "/srv/siscont");
}

TEST_F(Settings, ADriveLetterGoesWhereTheInstallationSays)
{
    EXPECT_EQ(
        hostPath("F:\\MENDALO\\CONTA04\\MDH_TC.DBF"), folder() / "contabilidad" / "MENDALO" / "CONTA04" / "MDH_TC.DBF");
    EXPECT_EQ(hostPath("C:\\CORVAN~1\\TORVAL.DBF"), folder() / "drives" / "C" / "CORVAN~1" / "TORVAL.DBF");
    EXPECT_EQ(hostPath("/srv/siscont/MDH_TC.DBF"), std::filesystem::path("/srv/siscont/MDH_TC.DBF"));
    EXPECT_EQ(hostPath("\\MENDALO\\MDH_TC.DBF"), folder() / "MENDALO" / "MDH_TC.DBF");
}

// A file's place is worked out once and kept: naming it again after the folder it lies under was set
// anew must land under the new folder, and back under the old one when that is set again.
TEST_F(Settings, AFileNamedAgainLiesUnderTheFoldersSetSince)
{
    const std::filesystem::path elsewhere = folder() / "otra estación";
    const struct {
        const char* what;
        const char* file;
        std::function<void()> setAnew;
        std::filesystem::path before, after;
    } cases[] = {
        { "the current folder", ".\\TEMPORAL\\RV43512.DBF", [&] { pathSettings().currentFolder = elsewhere; },
            folder() / "TEMPORAL", elsewhere / "TEMPORAL" },
        { "a drive given by the program", "F:\\DATOS\\CabMov.tps", [&] { pathSettings().drives['F'] = elsewhere; },
            folder() / "contabilidad" / "DATOS", elsewhere / "DATOS" },
        { "a drive's setting", "C:\\CORVAN~1\\TORVAL.DBF", [&] { setenv("VELMOR_DRIVE_C", elsewhere.c_str(), 1); },
            folder() / "drives" / "C" / "CORVAN~1", elsewhere / "CORVAN~1" },
        { "the installation file", "F:\\CONTA04\\MDH_TC.DBF", [&] { writeInstallationFile(elsewhere); },
            folder() / "contabilidad" / "CONTA04", elsewhere / "CONTA04" },
    };
    for (const auto& c : cases) {
        const PathSettings saved = pathSettings();
        EXPECT_EQ(dataLocation(c.file).folder, c.before) << c.what;
        c.setAnew();
        EXPECT_EQ(dataLocation(c.file).folder, c.after) << c.what;
        pathSettings() = saved;
        unsetenv("VELMOR_DRIVE_C");
        writeInstallationFile(folder() / "contabilidad");
        EXPECT_EQ(dataLocation(c.file).folder, c.before) << c.what << ", set back";
    }
}

// A file opened again after its folder was set anew is opened in the new folder's store, however the
// folder was set: by the program, by a drive's setting in the environment, or by another process
// rewriting the installation file (read again when the settings are reloaded). A server keeps a folder's
// files under the name the firm gives the folder, the same whatever it stands for on this machine: there
// the file opened again is the same file.
TEST_F(Settings, AFileOpenedAgainIsOpenedWhereTheFoldersSetSinceSay)
{
    static const FileDecl OnDriveF { "Item", "ITM", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
        "F:\\DATOS\\Item.tps", nullptr, Item::fieldDefs, Item_keys };
    static const FileDecl OnDriveC { "Item", "ITM", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
        "C:\\DATOS\\Item.tps", nullptr, Item::fieldDefs, Item_keys };
    const auto rewrittenByAnotherProcess = [&](const std::filesystem::path& driveF) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            std::ofstream(folder() / "velmor.ini") << "drive_F = " << driveF.string() << "\n";
            _exit(0);
        }
        ASSERT_EQ(waitpid(writer, nullptr, 0), writer);
        reloadSettings();
    };
    int n = 0;
    const struct {
        const char* what;
        const FileDecl& decl;
        std::function<void(const std::filesystem::path&)> setAnew;
        std::filesystem::path before; // the folder's own place, made before the case
    } cases[] = {
        { "the current folder", Item_file, [](const auto& to) { pathSettings().currentFolder = to; }, folder() },
        { "a drive given by the program", OnDriveF, [](const auto& to) { pathSettings().drives['F'] = to; },
            folder() / "contabilidad" / "DATOS" },
        { "a drive's setting", OnDriveC, [](const auto& to) { setenv("VELMOR_DRIVE_C", to.c_str(), 1); },
            folder() / "drives" / "C" / "DATOS" },
        { "the installation file, by another process", OnDriveF, rewrittenByAnotherProcess,
            folder() / "contabilidad" / "DATOS" },
    };
    const auto codes = [](const FileDecl& decl) {
        File<Item> f(decl);
        EXPECT_TRUE(f.open());
        return readAll(f, "ByCode", &Item::CODE);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PathSettings saved = pathSettings();
        const std::filesystem::path elsewhere = folder() / ("otra estación " + std::to_string(++n));
        std::filesystem::create_directories(c.before);
        std::filesystem::create_directories(elsewhere / "DATOS");
        {
            File<Item> f(c.decl);
            ASSERT_TRUE(f.open());
            addAll(f, { item(n, "Ñandú antes " + std::to_string(n), -n) });
        }
        const std::vector<Long> before = codes(c.decl);
        c.setAnew(elsewhere);
        EXPECT_EQ(codes(c.decl), onServer() ? before : std::vector<Long> {});
        pathSettings() = saved;
        unsetenv("VELMOR_DRIVE_C");
        writeInstallationFile(folder() / "contabilidad");
        EXPECT_EQ(codes(c.decl), before) << "set back";
    }
}

// The store a file opens in follows the setting "server" however it was set anew between two opens:
// by the environment, or by another process rewriting the installation file (read again when the
// settings are reloaded). A server written wrong is named by the setting and refuses the open; the
// setting given back, the file is the one it was; no server named, the file is the station's own.
TEST_F(Settings, AFileOpenedAgainIsOpenedInTheStoreTheServerSetSinceNames)
{
    const char* given = std::getenv("VELMOR_SERVER");
    const std::string thisStore = given ? given : ""; // none on the station's own store
    const auto inTheEnvironment = [](const std::string& server) {
        if (server.empty())
            unsetenv("VELMOR_SERVER");
        else
            setenv("VELMOR_SERVER", server.c_str(), 1);
    };
    const auto inTheFileByAnotherProcess = [&](const std::string& server) {
        unsetenv("VELMOR_SERVER");
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            std::ofstream(folder() / "velmor.ini") << "server = " << server << "\n";
            _exit(0);
        }
        ASSERT_EQ(waitpid(writer, nullptr, 0), writer);
        reloadSettings();
    };
    const auto codes = [] {
        File<Item> f(Item_file);
        EXPECT_TRUE(f.open());
        return readAll(f, "ByCode", &Item::CODE);
    };
    {
        File<Item> f(Item_file);
        ASSERT_TRUE(f.open());
        addAll(f, { item(1, "Ñandú de Peñaranda", -3), item(2, "Añejo", 0) });
    }
    const std::vector<Long> before = codes();
    const struct {
        const char* what;
        std::function<void(const std::string&)> give;
    } cases[] = {
        { "the environment", inTheEnvironment },
        { "the installation file, by another process", inTheFileByAnotherProcess },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.give("host=servidor dbname");
        File<Item> f(Item_file);
        EXPECT_FALSE(f.open()) << "opened where no server was named";
        c.give(thisStore);
        EXPECT_EQ(codes(), before);
        c.give("");
        EXPECT_EQ(codes(), thisStore.empty() ? before : std::vector<Long> {});
        inTheEnvironment(thisStore);
        writeInstallationFile(folder() / "contabilidad");
        EXPECT_EQ(codes(), before) << "set back";
    }
}

} // namespace
} // namespace vlm::test
