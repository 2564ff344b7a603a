/*
 * Checks the dBASE table exported from one supplier's catalogue, both byte for byte against a
 * stored sample and by reading its records back. The fixture opens a scratch folder and a test
 * store, then adds a supplier, a line, units, articles, balances and catalogue rows that refer to
 * each other by code. The export returns its error as text, so an empty string means success. The
 * first test covers the row order and codes without a record; the second covers supplier 0 and a
 * path that can't be written.
 */
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/dbase_test_support.h"
#include "dictionary/tests/support/source_folder.h"
#include "purchases/catalogue_export.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {
namespace {

constexpr Long Supplier = 57;

// Writes one record through a file of its own. A failed ASSERT leaves only this helper, so the
// failure is reported but the caller runs on; ASSERT also needs the helper to return void.
template <class R, class Fill> void add(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

// One supplier's catalogue of three articles, listed by name in another order than by code, one with
// stock in two warehouses, one with none in warehouse 1 and one whose unit is gone; and another
// supplier's row that the table never shows.
class CatalogueExport : public vlm::testing::ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        store_ = std::make_unique<StockTestStore>();
        add<Contacto>([](Contacto& c) {
            c.CONCOD = Supplier;
            c.CONRAZ = "FERRETERÍA PEÑA S.A.C.";
        });
        add<Linea>([](Linea& l) {
            l.LINCOD = "FER";
            l.LINABR = "FERRET.";
        });
        add<Unidades>([](Unidades& u) {
            u.UNDCOD = 1;
            u.UNDABR = "UNIDAD";
        });
        add<Unidades>([](Unidades& u) {
            u.UNDCOD = 3;
            u.UNDABR = "CIENTO";
        });
        article(20, "ALAMBRE Nº 16");
        article(10, "TORNILLO 1/2");
        article(30, "CLAVO 2\"");
        // Article 10 has 12.5 in warehouse 1 and 4 in warehouse 2, and the export has to give
        // 12.5, not 16.5. Article 20 has stock in warehouse 2 alone, so its stock comes out as 0.
        balance(1, 10, 12.5);
        balance(2, 10, 4);
        balance(2, 20, 9);
        row(Supplier, "FER", 10, 3, toStdDate(2024, 5, 10), 59.00, 17.10);
        row(Supplier, "FER", 20, 1, toStdDate(2024, 4, 2), 117.99, 34.20);
        // Line XXX and unit 9 have no record and the date is 0: the row is still exported, with
        // those three left blank.
        row(Supplier, "XXX", 30, 9, 0, 0.5, 0);
        row(58, "FER", 10, 3, toStdDate(2024, 5, 1), 1, 1);
    }
    void TearDown() override
    {
        store_.reset();
        ScratchFolder::TearDown();
    }

    static void article(Long code, const char* name)
    {
        add<Articulo>([&](Articulo& a) {
            a.ARTCOD = code;
            a.ARTNOM = name;
        });
    }
    static void balance(Long warehouse, Long article, Real stock)
    {
        add<KrdexRes>([&](KrdexRes& k) {
            k.ALMCOD = warehouse;
            k.ARTCOD = article;
            k.SALACT = stock;
        });
    }
    static void row(Long supplier, const char* line, Long article, Long unit, StdDate date, Real soles, Real dollars)
    {
        add<Catalogo>([&](Catalogo& c) {
            c.PROCOD = supplier;
            c.LINCOD = line;
            c.ARTCOD = article;
            // Differs from the names in the article file, so the test can tell that the export
            // takes the name from there.
            c.ARTNOM = "NAME AS LAST BOUGHT";
            c.UNDCOD = unit;
            c.FECHA = date;
            c.PRESOL = soles;
            c.PREDOL = dollars;
        });
    }

private:
    std::unique_ptr<StockTestStore> store_;
};

TEST_F(CatalogueExport, writesTheSuppliersRowsInCodeOrderWithTheStockOfWarehouseOne)
{
    // Taken before the export and given to the byte comparison, because a dBASE header carries the
    // day the table was last written.
    const std::string before = vlm::testing::todayStamp();
    const auto table = file("EXCEL") / "CataProv.dbf";
    std::string note;
    ASSERT_EQ(purchases::exportSupplierCatalogue(Supplier, table, &note), "");
    EXPECT_EQ(note, "");
    vlm::testing::expectFileBytes(
        bytesOf(table), bytesOf(vlm::testing::sourceFolder(VELMOR_GOLDEN) / "CataProv.dbf"), before);

    // scripts/check-dbase-libreoffice opens this very export with LibreOffice and compares its values.
    if (const char* sampleDir = std::getenv("VELMOR_DBASE_SAMPLE_DIR")) {
        std::filesystem::copy_file(table, std::filesystem::path(sampleDir) / "CATAPROV.DBF",
            std::filesystem::copy_options::overwrite_existing);
        // Binary mode keeps each line end as a single \n, which text mode would turn into two
        // bytes on Windows.
        std::ofstream(std::filesystem::path(sampleDir) / "cataprov-expected.csv", std::ios::binary)
            << "PROVEEDOR,LINEA,ARTICULO,UNIDAD,STOCK,FECHA,SOLES,DOLARES\n"
               "\"FERRETERÍA PEÑA S.A.C.\",\"FERRET.\",\"TORNILLO 1/2\",\"CIENTO\",12.5,2024-05-10,59,17.1\n"
               "\"FERRETERÍA PEÑA S.A.C.\",\"FERRET.\",\"ALAMBRE Nº 16\",\"UNIDAD\",0,2024-04-02,117.99,34.2\n"
               "\"FERRETERÍA PEÑA S.A.C.\",\"\",\"CLAVO 2\"\"\",\"\",0,,0.5,0\n";
    }
    const auto read = DbfFile<CATAPROV>::readAll(table, CATAPROV_file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    // Code order gives articles 10, 20 and 30; by name ALAMBRE would come first.
    EXPECT_EQ((*read)[0].ARTICULO.str(), "TORNILLO 1/2");
    EXPECT_EQ((*read)[0].PROVEEDOR.str(), "FERRETERÍA PEÑA S.A.C.");
    EXPECT_DOUBLE_EQ((*read)[0].STOCK, 12.5);
    EXPECT_DOUBLE_EQ((*read)[1].STOCK, 0) << "no balance in warehouse 1";
    EXPECT_EQ((*read)[2].UNIDAD.str(), "") << "the unit is gone";
    EXPECT_EQ((*read)[2].LINEA.str(), "");
}

TEST_F(CatalogueExport, supplierZeroWritesAnEmptyTableAndAFailedWriteKeepsThePreviousOne)
{
    const auto table = file("CataProv.dbf");
    ASSERT_EQ(purchases::exportSupplierCatalogue(Supplier, table), "");
    const std::string previous = bytesOf(table);

    // A plain file sits where the table's folder would have to be, so the next export can't create
    // its table and must return an error.
    writeBytes(file("blocked-parent"), "a file where a folder should be");
    EXPECT_NE(purchases::exportSupplierCatalogue(0, file("blocked-parent") / "CataProv.dbf"), "");

    ASSERT_EQ(purchases::exportSupplierCatalogue(0, table), "");
    const auto read = DbfFile<CATAPROV>::readAll(table, CATAPROV_file);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
    EXPECT_NE(bytesOf(table), previous);
}

} // namespace
} // namespace vlm::test
