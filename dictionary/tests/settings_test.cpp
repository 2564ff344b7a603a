#include "engine_fixture.h"

#include "dictionary/settings.h"

#include <cstdlib>
#include <fstream>

namespace vlm::test {
namespace {

class Settings : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::ofstream ini(folder() / "velmor.ini");
        ini << "# paths of this installation\n"
               "drive_F = " << (folder() / "contabilidad").string() << "\n"
               "siscont_tables =   F:\\MENDALO\\CONTA04\\  \n"
               "empty =\n";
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

} // namespace
} // namespace vlm::test
