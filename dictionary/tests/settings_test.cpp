#include "engine_fixture.h"

#include "dictionary/settings.h"

#include <cstdlib>
#include <fstream>
#include <functional>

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
               "drive_F = " << driveF.string() << "\n"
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
    EXPECT_EQ(hostPath("F:\\MENDALO\\CONTA04\\MDH_TC.DBF"), folder() / "contabilidad" / "MENDALO" / "CONTA04" / "MDH_TC.DBF");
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

} // namespace
} // namespace vlm::test
