#include "dictionary/configuration.h"
#include "dictionary/engine/file.h"
#include "dictionary/file_names.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/config.h"
#include "shell/access/access_library.h"
#include "shell/access/tests/temporary_installation.h"
#include "shell/app/command_line.h"
#include "shell/app/installation.h"
#include "shell/app/tests/configured_installation.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace vlm::test {
namespace {

namespace fs = std::filesystem;

std::vector<Config> configRecords()
{
    std::vector<Config> out;
    File<Config> cfg;
    EXPECT_TRUE(cfg.open().isOk());
    cfg.set();
    while (cfg.next())
        out.push_back(cfg.rec);
    return out;
}

TEST(Installation, AFirstStartGetsItsFoldersAndABlankConfigurationPointingAtItsDataFolder)
{
    TemporaryInstallation installation;
    bool made = false;
    const Status prepared = prepareInstallation(made);
    ASSERT_TRUE(prepared.isOk()) << prepared.message;
    EXPECT_TRUE(made);
    for (const char* folder : { "TEMPORAL", "EXCEL", "SisCont", "PROFIT", "datos" })
        EXPECT_TRUE(fs::is_directory(installation.folder() / folder)) << folder;

    const auto records = configRecords();
    ASSERT_EQ(records.size(), 1u);
    Config expected;
    expected.CFGRUTA = ".\\datos\\";
    EXPECT_EQ(records[0], expected); // every other value blank or zero

    ASSERT_TRUE(CARGA_CONFIGURACION(0).isOk());
    EXPECT_EQ(Gd_File_Red_Document.str(), ".\\datos\\Document.tps");
    EXPECT_EQ(dataLocation(Gd_File_Red_Document.view()).folder, installation.folder() / "datos");
}

TEST(Installation, AnInstallationThatHasItsConfigurationKeepsIt)
{
    TemporaryInstallation installation;
    ASSERT_TRUE(prepareConfiguredInstallation([](Config& cfg) {
        cfg.CFGCIA = "COMERCIAL ANDINA SAC";
        cfg.CFGRUTA = "F:\\DATOS\\";
    }).isOk());
    bool made = false;
    fs::remove_all(installation.folder() / "EXCEL");

    ASSERT_TRUE(prepareInstallation(made).isOk());
    EXPECT_FALSE(made);
    const auto records = configRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].CFGCIA.str(), "COMERCIAL ANDINA SAC");
    EXPECT_EQ(records[0].CFGRUTA.str(), "F:\\DATOS\\");
    EXPECT_TRUE(fs::is_directory(installation.folder() / "EXCEL")); // a missing folder is made again
}

std::vector<Caja> boxesIn(const std::string& dataFolder)
{
    std::vector<Caja> out;
    Gd_File_Red_Caja = sharedFileName(dataFolder, "Caja");
    {
        File<Caja> boxes;
        EXPECT_TRUE(boxes.open().isOk());
        boxes.set("KeyCodigo_Caja");
        while (boxes.next())
            out.push_back(boxes.rec);
    }
    Gd_File_Red_Caja = "";
    return out;
}

// A new firm keeps cash from its first day on box 1; the boxes of a firm that has them are its own, and
// preparing the installation again leaves them so.
TEST(Installation, ANewFirmGetsCashBoxOneAndAFirmsOwnBoxesAreLeftAlone)
{
    TemporaryInstallation installation;
    bool made = false;
    ASSERT_TRUE(prepareInstallation(made).isOk());
    EXPECT_EQ(boxesIn(".\\datos\\"), (std::vector<Caja> { { 1, "CAJA 1" } }));
    EXPECT_TRUE(Gd_File_Red_Caja.blank()); // the configuration names the files when it is loaded

    Gd_File_Red_Caja = sharedFileName(".\\datos\\", "Caja");
    {
        File<Caja> boxes;
        ASSERT_TRUE(boxes.open().isOk());
        boxes.rec.CODIGO_CAJA = 1;
        ASSERT_TRUE(boxes.get("KeyCodigo_Caja").isOk());
        boxes.rec.NOMBRE_CAJA = "CAJA PRINCIPAL";
        ASSERT_TRUE(boxes.put().isOk());
        boxes.rec = Caja { 4, "CAJA CAFETERÍA" };
        ASSERT_TRUE(boxes.add().isOk());
    }
    Gd_File_Red_Caja = "";
    ASSERT_TRUE(prepareInstallation(made).isOk());
    EXPECT_FALSE(made);
    EXPECT_EQ(boxesIn(".\\datos\\"), (std::vector<Caja> { { 1, "CAJA PRINCIPAL" }, { 4, "CAJA CAFETERÍA" } }));
}

// The access store is made with a new installation's configuration and never again afterwards: a
// configured installation that lost it is refused, and nobody becomes supervisor by deleting it.
TEST(Installation, TheAccessStoreIsMadeOnlyWithTheFirstConfiguration)
{
    TemporaryInstallation installation;
    bool made = false;
    ASSERT_TRUE(prepareInstallation(made).isOk());
    bool firstStart = false;
    ASSERT_TRUE(accessControl().needsFirstSupervisor(firstStart).isOk());
    EXPECT_TRUE(firstStart);

    fs::remove_all(installation.accessFolder());
    const Status prepared = prepareInstallation(made);
    EXPECT_FALSE(prepared.isOk());
    // The users file by the installation's own name, not by this machine's folders.
    EXPECT_NE(prepared.message.find(AccessStore::name()), std::string::npos) << prepared.message;
    EXPECT_EQ(prepared.message.find(installation.folder().string()), std::string::npos) << prepared.message;
    EXPECT_FALSE(made);
    EXPECT_FALSE(fs::exists(installation.accessFolder()));
}

TEST(Installation, ADamagedStoreIsReportedAndLeftAsItWas)
{
    TemporaryInstallation installation;
    const std::string garbage = "Esto no es una base de datos" + std::string(5000, 'x');
    {
        std::ofstream out(installation.folder() / "velmor.db", std::ios::binary);
        out << garbage;
    }
    bool made = true;
    const Status prepared = prepareInstallation(made);
    EXPECT_FALSE(prepared.isOk());
    EXPECT_FALSE(prepared.message.empty());
    EXPECT_FALSE(made);
    std::ifstream in(installation.folder() / "velmor.db", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), garbage);
}

// What `velmor <arguments>` prints and answers, or nothing when it would open the program.
struct CommandRun {
    std::optional<int> code;
    std::string out;
    std::string err;
};
CommandRun runVelmor(std::vector<std::string_view> arguments)
{
    std::ostringstream out, err;
    CommandRun run;
    run.code = runCommand(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The usage is printed and the program does not start: no window, no display needed, no folder touched.
TEST(CommandLine, HelpPrintsTheUsageAndEnds)
{
    TemporaryInstallation installation;
    for (const std::string_view asked : { "--help", "-h" }) {
        const CommandRun run = runVelmor({ asked });
        ASSERT_EQ(run.code, std::optional<int>(0)) << asked;
        for (const char* option : { "--instalar", "--copiar-al-servidor", "--copiar-del-servidor", "--help" })
            EXPECT_NE(run.out.find(option), std::string::npos) << option << "\n" << run.out;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
    EXPECT_TRUE(fs::is_empty(installation.folder()));
    EXPECT_EQ(runVelmor({}).code, std::nullopt);
}

// A mistyped option neither opens the program nor touches the folder: the usage goes to the error output.
TEST(CommandLine, AnUnknownOptionPrintsTheUsageAndEndsWithTwo)
{
    TemporaryInstallation installation;
    for (const std::string_view asked : { "--instalr", "-x", "instalar", "--copiar-al-servidor=si" }) {
        const CommandRun run = runVelmor({ asked });
        EXPECT_EQ(run.code, std::optional<int>(2)) << asked;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find("«" + std::string(asked) + "»"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Uso: velmor"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(fs::is_empty(installation.folder()));
}

// A word more after a command is something the administrator meant and the command would not do: it is
// refused, named (cut and printable however it was typed), and nothing is prepared or copied.
TEST(CommandLine, AWordMoreAfterACommandIsRefusedNamingIt)
{
    TemporaryInstallation installation;
    const std::string longWord(5000, 'x');
    const struct {
        std::vector<std::string_view> arguments;
        std::string named;
    } cases[] = {
        { { "--instalar", "ahora" }, "«velmor --instalar» no lleva nada después: sobra «ahora»." },
        { { "--copiar-al-servidor", "--instalar" }, "sobra «--instalar»." },
        { { "--copiar-del-servidor", "ya", "mismo" }, "sobra «ya» y lo que le sigue." },
        { { "--help", "instalar" }, "sobra «instalar»." },
        { { "--instalar", longWord }, "sobra «" + std::string(30, 'x') + "…»." },
        { { "--instalar", "a\tb\x1B[2J" }, "sobra «a?b?[2J»." },
        { { "--instalr\x01" }, "Opción desconocida: «--instalr?»." },
    };
    for (const auto& c : cases) {
        const CommandRun run = runVelmor(c.arguments);
        SCOPED_TRACE(c.named);
        EXPECT_EQ(run.code, std::optional<int>(2));
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Uso: velmor"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(fs::is_empty(installation.folder()));
}

// A second `velmor --instalar` says what it found there and what it made again.
TEST(CommandLine, InstallingTellsWhatItFoundAndDid)
{
    TemporaryInstallation installation;
    const CommandRun first = runVelmor({ "--instalar" });
    ASSERT_EQ(first.code, std::optional<int>(0)) << first.err;
    EXPECT_NE(first.out.find("Se creó la configuración del sistema, con los datos de la firma en .\\datos\\"),
        std::string::npos)
        << first.out;

    const CommandRun again = runVelmor({ "--instalar" });
    ASSERT_EQ(again.code, std::optional<int>(0)) << again.err;
    EXPECT_NE(again.out.find("ya estaba preparada"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("datos en .\\datos\\"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("No se cambió nada."), std::string::npos) << again.out;

    fs::remove_all(installation.folder() / "EXCEL");
    fs::remove_all(installation.folder() / "PROFIT");
    const CommandRun mended = runVelmor({ "--instalar" });
    ASSERT_EQ(mended.code, std::optional<int>(0)) << mended.err;
    EXPECT_NE(mended.out.find("Se crearon las carpetas .\\EXCEL\\ y .\\PROFIT\\."), std::string::npos) << mended.out;
    EXPECT_EQ(mended.out.find("No se cambió nada."), std::string::npos) << mended.out;
}

} // namespace
} // namespace vlm::test
