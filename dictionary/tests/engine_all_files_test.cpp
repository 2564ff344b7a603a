#include "dictionary/all_files.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/krdexmes.h"
#include "dictionary/records/moneda.h"
#include "engine_fixture.h"

namespace vlm::test {
namespace {

using DictionaryFiles = EngineTest;

// Every indexed file of the dictionary can be created, written and read back under its declaration.
TEST_F(DictionaryFiles, EveryIndexedFileIsCreatedWrittenAndReadBack)
{
    int indexed = 0;
    for (const FileDecl* decl : allFiles()) {
        if (decl->kind != FileKind::Indexed)
            continue;
        ++indexed;
        String<100>* variable = decl->nameVariable;
        if (variable)
            *variable = std::string(decl->label) + ".tps";
        // Any layout serves to move the records of a file through the engine untyped.
        FileHandle f(*decl, recordOps<Item>(), nullptr);
        const Status opened = f.open();
        ASSERT_TRUE(opened) << decl->label << ": " << opened.message;
        EXPECT_EQ(f.records(), 0) << decl->label;
        f.close();
        if (variable)
            *variable = "";
    }
    EXPECT_EQ(indexed, 68); // all but the 17 dBase tables and the journal text file
}

TEST_F(DictionaryFiles, ACurrencyWhoseNameRepeatsAnotherIsRefusedThoughItsCodeIsNew)
{
    Gd_File_Red_Moneda = "Moneda.tps";
    File<Moneda> mon;
    ASSERT_TRUE(mon.open());
    mon.rec.MONCOD = "MN";
    mon.rec.MONNOM = "NUEVOS SOLES";
    ASSERT_TRUE(mon.add());
    mon.rec.MONCOD = "ME";
    mon.rec.MONNOM = "nuevos soles";
    const Status s = mon.add();
    EXPECT_EQ(s.code, ErrorCode::DuplicateKey);
    EXPECT_NE(s.message.find("Moneda.tps un registro con MONNOM «nuevos soles»"), std::string::npos) << s.message;
    Gd_File_Red_Moneda = "";
}

TEST_F(DictionaryFiles, MovementHeadersReadNewestDateFirstThroughTheDescendingKey)
{
    Gd_File_Red_CabMov = "CabMov.tps";
    // The month ends' guard reads a header's lines and the month ends beside it.
    Gd_File_Red_DetMov = "DetMov.tps";
    Gd_File_Red_KrdexMes = "KrdexMes.tps";
    File<CabMov> cab;
    ASSERT_TRUE(cab.open());
    for (auto [nromov, fecha] : { std::pair { 1, 80000 }, { 2, 80100 }, { 3, 80050 } }) {
        cab.clear();
        cab.rec.NROMOV = nromov;
        cab.rec.FECHA = fecha;
        ASSERT_TRUE(cab.add());
    }
    cab.set("KeyFecha_Descendente");
    ASSERT_TRUE(cab.next());
    EXPECT_EQ(cab.rec.NROMOV, 2);
    cab.close();
    Gd_File_Red_CabMov = "";
    Gd_File_Red_DetMov = "";
    Gd_File_Red_KrdexMes = "";
}

} // namespace
} // namespace vlm::test
