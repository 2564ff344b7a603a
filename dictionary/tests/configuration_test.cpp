/*
 * Checks how CARGA_CONFIGURACION fills the Gd_ globals from the Config table and how shared file
 * names are made from the data folder. Each test that needs a configuration stores its records
 * through the fixture, loads them and compares the globals. The failure tests cover both sides of
 * a load that does not succeed: earlier values stay, and with none before, no file is named.
 */
#include "dictionary/configuration.h"
#include "dictionary/file_names.h"
#include "dictionary/globals.h"
#include "dictionary/records/config.h"
#include "engine_fixture.h"

#include <cstdlib>
#include <functional>

namespace vlm::test {
namespace {

class Configuration : public EngineTest {
protected:
    // Records are added in list order, which the first-record test relies on. ASSERT_TRUE needs a
    // function returning void and leaves only this one, not the test that called it.
    void store(std::initializer_list<Config> records)
    {
        File<Config> cfg;
        ASSERT_TRUE(cfg.open());
        for (const auto& r : records) {
            cfg.rec = r;
            ASSERT_TRUE(cfg.add());
        }
    }
    // Series 1 and warehouse 3 are nonzero and differ, so a global left at 0 or filled from the
    // other field shows in the comparison.
    static Config config(std::string_view folder, Real igv, std::string_view company = "COMERCIAL ANDINA SAC")
    {
        Config c;
        c.CFGCIA = company;
        c.CFGRUTA = folder;
        c.CFGIGV = igv;
        c.CFGSERBV = 1;
        c.ALMCOD = 3;
        return c;
    }
};

TEST_F(Configuration, NamesEverySharedFileAfterTheDataFolder)
{
    struct Case {
        const char* folder;
        const char* document;
    };
    const Case cases[] = {
        { "F:\\DATOS\\", "F:\\DATOS\\Document.tps" },
        { "F:\\DATOS", "F:\\DATOS\\Document.tps" }, // the missing "\" is supplied, not run into the name
        { "F:\\DATOS\\   ", "F:\\DATOS\\Document.tps" },
        { "", "Document.tps" }, // a blank folder keeps the files beside CONFIG
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sharedFileName(c.folder, "Document"), c.document) << c.folder;
    }
    // The folder is stored without its closing backslash, so the load has to supply it as
    // sharedFileName does.
    store({ config("F:\\DATOS", 18) });
    ASSERT_TRUE(CARGA_CONFIGURACION());
    EXPECT_EQ(Gd_File_Red_Document.str(), "F:\\DATOS\\Document.tps");
    EXPECT_EQ(Gd_File_Red_CCtaCte.str(), "F:\\DATOS\\CCtaCte.tps");
    EXPECT_EQ(Gd_File_Red_KrdexRes.str(), "F:\\DATOS\\KrdexRes.tps");
    EXPECT_EQ(Gd_CFG_Empresa.str(), "COMERCIAL ANDINA SAC");
    EXPECT_EQ(Gd_CFG_IGV, 18);
    EXPECT_EQ(Gd_CFG_SerBV, 1);
    EXPECT_EQ(Gd_CFG_Almacen, 3);
}

TEST_F(Configuration, TheFirstRecordIsTheConfigurationAndAReloadReplacesIt)
{
    store({ config("", 18, "PRIMERA"), config("", 19, "SEGUNDA") });
    ASSERT_TRUE(CARGA_CONFIGURACION());
    EXPECT_EQ(Gd_CFG_Empresa.str(), "PRIMERA");

    File<Config> cfg;
    ASSERT_TRUE(cfg.open());
    cfg.set();
    ASSERT_TRUE(cfg.next());
    // Changed only after next() has read the record, so that put() writes the other fields back as
    // they were.
    cfg.rec.CFGIGV = 19;
    ASSERT_TRUE(cfg.put());
    cfg.close();
    ASSERT_TRUE(CARGA_CONFIGURACION());
    EXPECT_EQ(Gd_CFG_IGV, 19);
}

// A station at work whose configuration read fails keeps the one it read before: blank globals would
// name every shared file after no folder and put IGV and series at 0 in every document made after.
TEST_F(Configuration, AFailedReadLeavesTheConfigurationReadBefore)
{
    // breakRead makes the next load fail and mend undoes it. A mend has to leave a readable
    // record, since the following round starts with a load that must succeed.
    struct Case {
        const char* why;
        bool serverOnly;
        std::function<void()> breakRead;
        std::function<void()> mend;
    };
    const char* server = std::getenv("VELMOR_TEST_SERVER");
    const Case cases[] = {
        { "the record taken away", false,
            [] {
                // empty() removes the records here rather than asking whether there are any, hence
                // the store() in mend.
                File<Config> cfg;
                ASSERT_TRUE(cfg.open(OpenMode::Exclusive));
                ASSERT_TRUE(cfg.empty());
            },
            [this] { store({ config("F:\\DATOS\\", 18, "COMERCIAL ANDINA SAC") }); } },
        { "the server away", true,
            [&] {
                // New connections are barred before the sessions are ended; the other way round, a
                // session could come back in between.
                ASSERT_TRUE(allowConnections(server, database(), false));
                ASSERT_TRUE(endSessions(server, database()));
            },
            [&] { ASSERT_TRUE(allowConnections(server, database(), true)); } },
    };
    store({ config("F:\\DATOS\\", 18, "COMERCIAL ANDINA SAC") });
    for (const Case& c : cases) {
        if (c.serverOnly && !onServer())
            continue;
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(CARGA_CONFIGURACION());
        c.breakRead();
        const Status s = CARGA_CONFIGURACION();
        // Mended before the checks, so the database is in order again whatever they find.
        c.mend();
        EXPECT_FALSE(s);
        EXPECT_EQ(Gd_CFG_Empresa.str(), "COMERCIAL ANDINA SAC");
        EXPECT_EQ(Gd_CFG_Ruta.str(), "F:\\DATOS\\");
        EXPECT_EQ(Gd_CFG_IGV, 18);
        EXPECT_EQ(Gd_CFG_SerBV, 1);
        EXPECT_EQ(Gd_CFG_Almacen, 3);
        EXPECT_EQ(Gd_File_Red_Moneda.str(), "F:\\DATOS\\Moneda.tps");
        EXPECT_EQ(Gd_File_Red_Document.str(), "F:\\DATOS\\Document.tps");
    }
}

// Nothing read before (a start): nothing is made up either, and start-up is told why.
TEST_F(Configuration, WithoutAConfigurationRecordAtStartNothingIsNamedAndStartUpIsTold)
{
    // Nothing was stored, so the load runs into the end of the table, and that code reaches the
    // caller unchanged.
    const Status s = CARGA_CONFIGURACION();
    EXPECT_FALSE(s);
    EXPECT_EQ(s.code, ErrorCode::NoMoreRecords);
    EXPECT_TRUE(Gd_File_Red_Document.blank());
}

} // namespace
} // namespace vlm::test
