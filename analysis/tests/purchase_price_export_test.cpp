// The spreadsheet table of the sale prices beside their last purchase.

#include "analysis/purchase_price_export.h"
#include "analysis/tests/analysis_fixture.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/dbase_test_support.h"
#include "dictionary/tests/support/source_folder.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {
namespace {

// Prices of two lines: one in stock in warehouse 1, one with no balance there (but stock elsewhere),
// one at 0 and one below 0 there with stock elsewhere, one bought in soles and priced in dollars, one
// never bought and kept in dollars, two not marked for the list, and one whose line, article and unit
// are all gone.
class PurchasePriceExport : public vlm::testing::ScratchFolder {
protected:
    // The scratch folder is set up before the store is built, and TearDown() goes the other way
    // round.
    void SetUp() override
    {
        ScratchFolder::SetUp();
        store_ = std::make_unique<StockTestStore>();
        // The margin comes out in the UTILIDAD column: 25 for each ABARROTES row and 10 for
        // BEBIDAS.
        line("ABA", "ABARROTES", 25);
        line("BEB", "BEBIDAS", 10);
        unit(1, "KILO");
        unit(2, "BOLSA");
        article(10, "AZÚCAR RUBIA");
        article(20, "ÑOQUIS DE PAPA");
        article(30, "GASEOSA");
        article(40, "ACEITE");
        article(50, "AGUA SIN GAS");
        article(60, "VINO");
        article(70, "CERVEZA");
        // Entered last, yet its code puts it between 10 and 20 in the table.
        article(15, "CAFÉ TOSTADO");
        currency("MN", "SOLES", "S/.");
        currency("ME", "DÓLARES AMERICANOS", "US$");
        // Only warehouse 1 decides. Article 10 has 12 there and is listed, and 20 has no balance
        // row there and is listed too. Articles 40 and 30, at 0 and -1, are left out despite the
        // 30 and 8 in warehouse 2.
        balance(1, 10, 12);
        balance(2, 20, 5);
        balance(1, 40, 0);
        balance(2, 40, 30);
        balance(1, 30, -1);
        balance(2, 30, 8);
        addPurchase(10, 1, toStdDate(2026, 1, 5), 2.80);
        addPurchase(20, 2, toStdDate(2026, 2, 5), 5.10);
        addPurchase(20, 1, toStdDate(2026, 2, 5), 99); // another unit of the article
        addPurchase(15, 1, toStdDate(2026, 3, 5), 37.50);
        // Five of these nine prices are exported: articles 10, 15, 20, 50 and 80. Stock drops 40
        // and 30, and the list mark drops 60 and 70.
        price("ABA", 10, 1, 3.50, "SI");
        // The purchase of 37.50 and this price of 12.00 are in different currencies and are
        // written side by side without conversion.
        price("ABA", 15, 1, 12.00, "SI", "ME");
        price("ABA", 20, 2, 7.25, "SI");
        price("ABA", 40, 1, 9.00, "SI");
        price("BEB", 30, 1, 2.00, "SI");
        price("BEB", 50, 1, 4.40, "SI", "ME");
        price("BEB", 60, 1, 1.00, "NO");
        // An empty mark counts as not listed, just like "NO".
        price("BEB", 70, 1, 1.00, "");
        // None of its lookups finds a record, yet the row is kept, with blank texts and 0 for
        // purchase and margin.
        price("ZZZ", 80, 9, 1.50, "SI");
    }
    // The store goes before the folder. Left to the fixture's destructor, it would outlive
    // ScratchFolder::TearDown().
    void TearDown() override
    {
        store_.reset();
        ScratchFolder::TearDown();
    }

    static void line(const char* code, const char* name, Real margin)
    {
        addRecord<Linea>([&](Linea& l) {
            l.LINCOD = code;
            l.LINNOM = name;
            l.PORUTI = margin;
        });
    }
    static void unit(Long code, const char* abbreviation)
    {
        addRecord<Unidades>([&](Unidades& u) {
            u.UNDCOD = code;
            u.UNDABR = abbreviation;
        });
    }
    static void article(Long code, const char* name)
    {
        addRecord<Articulo>([&](Articulo& a) {
            a.ARTCOD = code;
            a.ARTNOM = name;
        });
    }
    // The symbol is what reaches the MONEDA column, not the code or the name.
    static void currency(const char* code, const char* name, const char* symbol)
    {
        addRecord<Moneda>([&](Moneda& m) {
            m.MONCOD = code;
            m.MONNOM = name;
            m.MONSIM = symbol;
        });
    }
    // A balance belongs to one article in one warehouse, so an article without a call here has no
    // row at all, which is not the same as a stock of 0.
    static void balance(Long warehouse, Long article, Real stock)
    {
        addRecord<KrdexRes>([&](KrdexRes& k) {
            k.ALMCOD = warehouse;
            k.ARTCOD = article;
            k.SALACT = stock;
        });
    }
    static void price(
        const char* line, Long article, Long unit, Real amount, const char* listed, const char* currency = "MN")
    {
        addRecord<Precios>([&](Precios& p) {
            p.LINCOD = line;
            p.ARTCOD = article;
            p.UNDCOD = unit;
            p.PRECIO = amount;
            p.IMPRIME = listed;
            p.MONCOD = currency;
        });
    }

private:
    std::unique_ptr<StockTestStore> store_;
};

TEST_F(PurchasePriceExport, WritesTheListedPricesInStockByLineArticleAndUnit)
{
    // Taken before the export, because a dBASE header carries the date of writing and the expected
    // bytes cannot know it.
    const std::string before = vlm::testing::todayStamp();
    // The test does not create the EXCEL folder itself; the export is expected to manage without
    // it.
    const auto table = file("EXCEL") / "VtaCom.dbf";
    std::string note;
    // An empty result means success; any other text tells the failure.
    ASSERT_EQ(analysis::exportPurchasePrices(table, &note), "");
    EXPECT_EQ(note, "");
    // The bytes the format implies, written out by hand (golden/VtaCom.txt says how).
    vlm::testing::expectFileBytes(
        bytesOf(table), bytesOf(vlm::testing::sourceFolder(VELMOR_GOLDEN) / "VtaCom.dbf"), before);

    // scripts/check-dbase-libreoffice opens this very export with LibreOffice and compares its values.
    if (const char* sampleDir = std::getenv("VELMOR_DBASE_SAMPLE_DIR")) {
        // Without overwrite_existing, copy_file would throw when a sample from an earlier run is
        // still there.
        std::filesystem::copy_file(
            table, std::filesystem::path(sampleDir) / "VTACOM.DBF", std::filesystem::copy_options::overwrite_existing);
        // Binary mode keeps the line ends as a plain \n on every platform.
        std::ofstream(std::filesystem::path(sampleDir) / "vtacom-expected.csv", std::ios::binary)
            << "LINEA,ARTICULO,UNIDAD,MONEDA,COMPRA,UTILIDAD,VENTA\n"
               "\"ABARROTES\",\"AZÚCAR RUBIA\",\"KILO\",\"S/.\",2.8,25,3.5\n"
               "\"ABARROTES\",\"CAFÉ TOSTADO\",\"KILO\",\"US$\",37.5,25,12\n"
               "\"ABARROTES\",\"ÑOQUIS DE PAPA\",\"BOLSA\",\"S/.\",5.1,25,7.25\n"
               "\"BEBIDAS\",\"AGUA SIN GAS\",\"KILO\",\"US$\",0,10,4.4\n"
               "\"\",\"\",\"\",\"S/.\",0,0,1.5\n";
    }
    const auto read = DbfFile<VTACOM>::readAll(table, VTACOM_file);
    ASSERT_TRUE(read);
    // An ASSERT ends the test here, so the rows 0 to 4 below are read only if they exist.
    ASSERT_EQ(read->size(), 5u);
    EXPECT_EQ((*read)[0].MONEDA.str(), "S/.") << "soles keep the mark the firm's spreadsheets read";
    EXPECT_EQ((*read)[1].ARTICULO.str(), "CAFÉ TOSTADO");
    EXPECT_DOUBLE_EQ((*read)[1].COMPRA, 37.50) << "the purchase stays in soles";
    EXPECT_DOUBLE_EQ((*read)[1].VENTA, 12.00) << "the price stays in dollars";
    EXPECT_EQ((*read)[1].MONEDA.str(), "US$") << "the mark is the price's own currency, never soles";
    EXPECT_EQ((*read)[2].ARTICULO.str(), "ÑOQUIS DE PAPA") << "no balance in warehouse 1: exported";
    EXPECT_DOUBLE_EQ((*read)[2].COMPRA, 5.10) << "the last purchase in the price's own unit";
    EXPECT_EQ((*read)[3].ARTICULO.str(), "AGUA SIN GAS");
    EXPECT_DOUBLE_EQ((*read)[3].COMPRA, 0) << "never bought";
    EXPECT_EQ((*read)[3].MONEDA.str(), "US$");
    EXPECT_DOUBLE_EQ((*read)[4].UTILIDAD, 0) << "the line is gone";
}

TEST_F(PurchasePriceExport, ASecondRunRewritesTheWholeListAndAnEmptyListAnEmptyTable)
{
    const auto table = file("VtaCom.dbf");
    ASSERT_EQ(analysis::exportPurchasePrices(table), "");
    const std::string first = bytesOf(table);
    ASSERT_EQ(analysis::exportPurchasePrices(table), "");
    // The first four bytes are skipped because three of them hold the date of writing, which may
    // change between the runs. The rest, record count included, must match, so the second run
    // replaces the rows and does not add to them.
    EXPECT_EQ(bytesOf(table).substr(4), first.substr(4));

    {
        // The inner block closes the price file before the next export reads it.
        File<Precios> pre;
        ASSERT_TRUE(pre.open());
        pre.set("KeyControl");
        while (pre.next())
            ASSERT_TRUE(pre.remove());
    }
    ASSERT_EQ(analysis::exportPurchasePrices(table), "");
    // An empty list is no failure: the table must still be there and readable, with no rows.
    const auto read = DbfFile<VTACOM>::readAll(table, VTACOM_file);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
}

TEST_F(PurchasePriceExport, ATableThatCannotBeWrittenIsToldAndThePreviousOneStays)
{
    const auto table = file("VtaCom.dbf");
    ASSERT_EQ(analysis::exportPurchasePrices(table), "");
    const std::string previous = bytesOf(table);

    // A plain file where a folder is needed, so the table's path cannot be created.
    writeBytes(file("blocked"), "a file where the folder should be");
    EXPECT_NE(analysis::exportPurchasePrices(file("blocked") / "VtaCom.dbf"), "");

    // A price no column of the table can hold refuses the whole table, not only its row.
    price("BEB", 90, 1, 1e12, "SI");
    EXPECT_NE(analysis::exportPurchasePrices(table), "");
    // Compared whole, date bytes included, since a refused export must not touch the file at all.
    EXPECT_EQ(bytesOf(table), previous);
}

} // namespace
} // namespace vlm::test
