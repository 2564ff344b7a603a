#include "dictionary/engine/host_path.h"
#include "dictionary/tests/engine_fixture.h"
#include "shell/app/data_folder.h"

#include <fstream>

namespace vlm::test {
namespace {

using DataFolder = EngineTest;

TEST_F(DataFolder, OnlyAFolderThatExistsOnThisMachineIsAccepted)
{
    std::filesystem::create_directories(folder() / "DATOS");
    std::filesystem::create_directories(folder() / "unidad_f" / "EMPRESA");
    std::ofstream(folder() / "ARCHIVO") << "no es una carpeta";
    pathSettings().drives['F'] = folder() / "unidad_f";

    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        { "", true }, // the installation folder
        { "   ", true }, { ".\\DATOS", true }, { ".\\DATOS\\", true }, { "DATOS", true },
        { "F:\\EMPRESA\\", true }, // a drive letter lands in its configured folder
        { "f:\\EMPRESA", true }, { "F:\\EMPRESA2", false }, // a mistyped folder would start an empty set of files
        { "G:\\DATOS", false }, // a drive with no folder behind it
        { ".\\DATOS\\2024", false }, { ".\\ARCHIVO", false }, // a file where the folder should be
    };
    for (const Case& c : cases) {
        const auto problem = dataFolderProblem(c.typed);
        EXPECT_EQ(!problem.has_value(), c.accepted) << '"' << c.typed << '"';
    }
}

TEST_F(DataFolder, TheRefusalNamesTheTypedFolderAndWhereItWasLookedFor)
{
    const auto missing = dataFolderProblem("F:\\EMPRESA2   ");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("\"F:\\EMPRESA2\""), std::string::npos) << *missing;
    EXPECT_NE(missing->find("no existe"), std::string::npos) << *missing;
    EXPECT_NE(missing->find(hostPath("F:\\EMPRESA2").string()), std::string::npos) << *missing;

    std::ofstream(folder() / "ARCHIVO") << "x";
    const auto file = dataFolderProblem(".\\ARCHIVO");
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("es un archivo"), std::string::npos) << *file;
}

} // namespace
} // namespace vlm::test
