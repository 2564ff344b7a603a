// The spreadsheet tables of the sales: each article's last sales per unit (ULTVENTA), what each client
// bought of the listed lines month by month (VTASCLIE), and the monthly sales with their last purchase
// left for the user as TEMPORAL/KARDEX.DBF; golden tables byte for byte but the header's date.

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/kardex_table.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/repalm01.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/dbase_test_support.h"
#include "dictionary/tests/support/source_folder.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/client_sales.h"
#include "sales/admin/last_sales.h"
#include "sales/admin/monthly_sales.h"
#include "sales/admin/monthly_sales_cost.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

template <class R, class Fill> void add(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

StdDate march(unsigned day)
{
    return toStdDate(2026, 3, day);
}

struct Sale {
    Long nromov;
    StdDate date;
    Long number;
    const char* document = "BV";
    Real contact = 57;
    Long transaction = codes::Venta;
    const char* currency = "MN";
    const char* annulled = "NO";
};

struct Sold {
    Long article;
    Long unit;
    Real quantity;
    Real price;
    Real soles;
    const char* line = "ABA";
    Real factor = 1;
};

void addSale(const Sale& s, std::vector<Sold> lines)
{
    add<CabMov>([&](CabMov& c) {
        c.NROMOV = s.nromov;
        c.NUMERO = s.number;
        c.SERIE = 1;
        c.FECHA = s.date;
        c.TIPMOV = std::string(s.document) == "NC" ? "" : "SALIDA";
        c.TRACOD = s.transaction;
        c.DOCCOD = s.document;
        c.ALMCOD = 1;
        c.CONCOD = s.contact;
        c.MONCOD = s.currency;
        c.DOLVEN = 3.5;
        c.FLGANU = s.annulled;
    });
    for (const Sold& l : lines)
        add<DetMov>([&](DetMov& d) {
            d.NROMOV = s.nromov;
            d.LINCOD = l.line;
            d.ARTCOD = l.article;
            d.UNDCOD = l.unit;
            d.CANTID = l.quantity;
            d.EQUIVALENCIA = l.factor;
            d.PRECIO = l.price;
            d.TOTAL = l.quantity * l.price;
            d.TOTSOL = l.soles;
        });
}

void purchase(Long supplier, Long article, Long unit, StdDate date, Real price)
{
    add<Catalogo>([&](Catalogo& c) {
        c.PROCOD = supplier;
        c.ARTCOD = article;
        c.UNDCOD = unit;
        c.FECHA = date;
        c.PRESOL = price;
    });
}

class SalesTablesTest : public vlm::testing::ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        store_ = std::make_unique<StockTestStore>();
        add<Linea>([](Linea& l) {
            l.LINCOD = "ABA";
            l.LINNOM = "ABARROTES";
        });
        for (const auto& [code, abbreviation] : { std::pair { 1, "UND" }, std::pair { 2, "CAJA" } })
            add<Unidades>([&](Unidades& u) {
                u.UNDCOD = code;
                u.UNDABR = abbreviation;
            });
        for (const auto& [code, name] : { std::pair { 10, "ÑOQUIS DE PAPA" }, std::pair { 20, "AZÚCAR RUBIA" } })
            add<Articulo>([&](Articulo& a) {
                a.ARTCOD = code;
                a.ARTNOM = name;
                a.LINCOD = "ABA";
                a.UNDCOD = 1;
            });
        for (const auto& [code, name] : { std::pair { 57, "PEÑA Y MUÑOZ E.I.R.L." }, std::pair { 58, "BODEGA LUCHO" } })
            add<Contacto>([&](Contacto& c) {
                c.CONCOD = code;
                c.CONRAZ = name;
            });
        // A contact of code 0 names no client, whatever it holds.
        add<Contacto>([](Contacto& c) { c.CONRAZ = "CLIENTES VARIOS"; });
    }
    void TearDown() override
    {
        store_.reset();
        ScratchFolder::TearDown();
    }

    // The sales every table case starts from: article 10 in two units and article 20, boletas 15 and 9 of
    // one day (9 entered last), a factura in dollars, a line of no quantity, and the documents that
    // never count: annulled, a credit note, another transaction.
    static void salesOfMarch()
    {
        addSale({ 1, march(5), 15 }, { { 10, 1, 2, 5.00, 10.00 } });
        addSale({ 2, march(5), 9, "BV", 58 }, { { 10, 1, 1, 4.50, 4.50 } });
        addSale({ 3, march(6), 40, "FA", 57, codes::Venta, "US" }, { { 10, 2, 1, 12.00, 42.00 } });
        addSale({ 4, apr(7), 16 }, { { 20, 1, 0, 3.00, 0 } });
        addSale({ 5, march(8), 17, "BV", 57, codes::Venta, "MN", "SI" }, { { 10, 1, 100, 1, 100 } });
        addSale({ 6, march(8), 3, "NC", 57 }, { { 10, 1, 100, 1, 100 } });
        addSale({ 7, march(8), 18, "BV", 57, codes::Otra }, { { 10, 1, 100, 1, 100 } });
        purchase(5, 10, 1, march(1), 4.00);
        purchase(233, 10, 1, march(2), 9.99); // the firm's own supplier sets no last purchase
        purchase(5, 10, 2, march(1), 40.00);
    }
    static StdDate apr(unsigned day) { return toStdDate(2026, 4, day); }

    static sales::SalesSelection march2026()
    {
        return sales::lastSalesSelection(march(1), apr(30), 0, 0, codes::Venta);
    }

    void expectGolden(const std::filesystem::path& table, const char* name, const std::string& before)
    {
        const auto golden = vlm::testing::sourceFolder(VELMOR_GOLDEN) / "tables" / name;
        if (std::getenv("VELMOR_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(golden.parent_path());
            std::filesystem::copy_file(table, golden, std::filesystem::copy_options::overwrite_existing);
        }
        vlm::testing::expectFileBytes(bytesOf(table), bytesOf(golden), before);
    }

    std::unique_ptr<StockTestStore> store_;
};

// One row per article and unit, by article and unit. Boleta 15 is the last sale of the day whatever
// the order the two were entered in; the dollar factura's price stays in dollars beside its total in
// soles; no quantity gives an average of 0; the firm's own supplier's purchase is passed over; no
// purchase gives 0; no client is named.
TEST_F(SalesTablesTest, LastSalesArePerArticleAndUnitWithTheirLastPricesAndPurchase)
{
    salesOfMarch();
    const std::filesystem::path table = file("EXCEL") / "ULTVENTA.DBF";
    const std::string before = vlm::testing::todayStamp();
    File<Kardex> work;
    WorkFileRun run({ &work });
    std::string note = "stale";
    ASSERT_EQ(sales::exportLastSales(run, work, march2026(), table, &note), "");
    EXPECT_EQ(note, "");
    expectGolden(table, "ULTVENTA.DBF", before);

    const auto read = DbfFile<UltVenta>::readAll(table, UltVenta_file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    const UltVenta& sold = (*read)[0];
    EXPECT_EQ(sold.CLIENTE.str(), "");
    EXPECT_EQ(sold.LINEA.str(), "ABARROTES");
    EXPECT_EQ(sold.ARTICULO.str(), "ÑOQUIS DE PAPA");
    EXPECT_EQ(sold.UNIDAD.str(), "UND");
    EXPECT_EQ(sold.CANTIDAD, 3);
    EXPECT_EQ(sold.ULTVENTA, 5.00);
    EXPECT_EQ(sold.TOTSOLES, 14.50);
    EXPECT_EQ(sold.PRECIOPROM, 4.83);
    EXPECT_EQ(sold.ULTCOMPRA, 4.00);
    const UltVenta& boxes = (*read)[1];
    EXPECT_EQ(boxes.UNIDAD.str(), "CAJA");
    EXPECT_EQ(boxes.ULTVENTA, 12.00);
    EXPECT_EQ(boxes.TOTSOLES, 42.00);
    EXPECT_EQ(boxes.ULTCOMPRA, 40.00);
    const UltVenta& none = (*read)[2];
    EXPECT_EQ(none.CANTIDAD, 0);
    EXPECT_EQ(none.PRECIOPROM, 0);
    EXPECT_EQ(none.ULTCOMPRA, 0);

    // The rows stay in the work file for the user, one per article and unit, client 0.
    const auto rows = [] {
        std::vector<Kardex> out;
        File<Kardex> kar;
        EXPECT_TRUE(kar.open());
        kar.set();
        while (kar.next())
            out.push_back(kar.rec);
        return out;
    }();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].CONCOD, 0);
    EXPECT_EQ(rows[0].PRECIO1, 5.00);
}

// A value the table's column cannot hold refuses the export naming the article and the column; a folder
// that cannot be written is told: either way the previous table stays as it was.
TEST_F(SalesTablesTest, ATableThatCannotBeWrittenIsToldAndThePreviousOneStays)
{
    salesOfMarch();
    const std::filesystem::path table = file("EXCEL") / "ULTVENTA.DBF";
    {
        File<Kardex> work;
        WorkFileRun run({ &work });
        ASSERT_EQ(sales::exportLastSales(run, work, march2026(), table), "");
    }
    const std::string previous = bytesOf(table);

    addSale({ 20, march(9), 50 }, { { 20, 1, 100000000, 1, 1 } });
    {
        File<Kardex> work;
        WorkFileRun run({ &work });
        const std::string refused = sales::exportLastSales(run, work, march2026(), table);
        EXPECT_NE(refused.find("AZÚCAR RUBIA"), std::string::npos) << refused;
        EXPECT_NE(refused.find("CANTIDAD"), std::string::npos) << refused;
    }
    EXPECT_EQ(bytesOf(table), previous);

    // A folder that cannot be made (a file stands in its place): told, nothing written.
    writeBytes(file("NOFOLDER"), "x");
    File<Kardex> work;
    WorkFileRun run({ &work });
    EXPECT_NE(sales::exportLastSales(run, work, march2026(), file("NOFOLDER") / "ULTVENTA.DBF"), "");
    EXPECT_EQ(bytesOf(table), previous);
}

// Another window's run holding the work file stops the export before anything is written.
TEST_F(SalesTablesTest, AWorkFileHeldElsewhereWritesNothing)
{
    salesOfMarch();
    File<Kardex> held;
    WorkFileRun other({ &held });
    ASSERT_TRUE(other.start());
    File<Kardex> work;
    WorkFileRun run({ &work });
    const std::filesystem::path table = file("EXCEL") / "ULTVENTA.DBF";
    EXPECT_NE(sales::exportLastSales(run, work, march2026(), table), "");
    EXPECT_FALSE(std::filesystem::exists(table));
}

// Rows per client and article, in the order met, in the article's base unit: a box of 12 counts 12; a
// sale stored under a line not listed is left out even though its article's own line is listed.
TEST_F(SalesTablesTest, ClientSalesAreMonthByMonthPerClientAndArticleOfTheListedLines)
{
    salesOfMarch();
    add<RepAlm01>([](RepAlm01& r) { r.LINCOD = "aba"; });
    addSale({ 30, apr(2), 60, "FA", 58.7 }, { { 10, 2, 2, 40, 80, "ABA", 12 }, { 10, 1, 5, 4, 20, "BEB" } });
    const std::filesystem::path table = file("EXCEL") / "VTASCLIE.DBF";
    const std::string before = vlm::testing::todayStamp();
    File<Kardex> work;
    WorkFileRun run({ &work });
    ASSERT_EQ(
        sales::exportClientSales(run, work, sales::monthlySelection(march(1), apr(30), 0, "", 0, codes::Venta), table),
        "");
    expectGolden(table, "VTASCLIE.DBF", before);

    const auto read = DbfFile<VTASCLIE>::readAll(table, VTASCLIE_file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    // Boleta 9 of the 5th of March is read before boleta 15: its client's row comes first.
    EXPECT_EQ((*read)[0].CLIENTE.str(), "BODEGA LUCHO");
    EXPECT_EQ((*read)[0].MARZO, 1);
    EXPECT_EQ((*read)[0].ABRIL, 24); // client 58.7 is client 58
    EXPECT_EQ((*read)[0].TOTAL, 25);
    EXPECT_EQ((*read)[1].CLIENTE.str(), "PEÑA Y MUÑOZ E.I.R.L.");
    EXPECT_EQ((*read)[1].MARZO, 3); // 2 units and a box of 1 in dollars: base units
    EXPECT_EQ((*read)[1].ABRIL, 0);
    EXPECT_EQ((*read)[1].TOTAL, 3);
    EXPECT_EQ((*read)[2].ARTICULO.str(), "AZÚCAR RUBIA");
    EXPECT_EQ((*read)[2].UNIDAD.str(), "UND");
}

// Random sales: each row's months add up to its total, and the totals to the base quantities of the
// listed lines counted on their own.
TEST_F(SalesTablesTest, ClientRowsKeepEveryListedQuantity)
{
    add<RepAlm01>([](RepAlm01& r) { r.LINCOD = "ABA"; });
    std::mt19937 random(64);
    std::uniform_int_distribution<int> pick(0, 1000);
    Real expected = 0;
    for (Long nromov = 1; nromov <= 120; ++nromov) {
        const unsigned month = 1 + static_cast<unsigned>(pick(random) % 12);
        const Real quantity = pick(random) / 8.0;
        const Real factor = (pick(random) % 3) * 6.0;
        const char* line = pick(random) % 4 == 0 ? "BEB" : "ABA";
        const bool annulled = pick(random) % 10 == 0;
        addSale({ nromov, toStdDate(2026, month, 1 + static_cast<unsigned>(pick(random) % 28)), nromov, "BV",
                    static_cast<Real>(50 + pick(random) % 4), codes::Venta, "MN", annulled ? "SI" : "NO" },
            { { 10 + 10 * (pick(random) % 2), 1, quantity, 1, quantity, line, factor } });
        if (!annulled && std::string(line) == "ABA")
            expected += quantity * factor;
    }
    std::vector<sales::ClientArticleMonths> rows;
    ASSERT_TRUE(sales::collectClientSales(
        sales::monthlySelection(toStdDate(2026, 1, 1), toStdDate(2026, 12, 31), 0, "", 0, codes::Venta), rows));
    Real total = 0;
    for (const auto& row : rows) {
        Real months = 0;
        for (Real m : row.months)
            months += m;
        EXPECT_NEAR(months, row.total, 1e-9);
        total += row.total;
    }
    EXPECT_NEAR(total, expected, 1e-6);
}

// Every article's months with the last purchase of its base unit, whatever unit it was sold in, left in
// the work file and written as the user's KARDEX.DBF.
TEST_F(SalesTablesTest, MonthlySalesWithTheirLastPurchaseAreWrittenWhereTheUserCanOpenThem)
{
    salesOfMarch();
    const std::filesystem::path table = file("TEMPORAL") / "KARDEX.DBF";
    const std::string before = vlm::testing::todayStamp();
    File<Kardex> work;
    WorkFileRun run({ &work });
    ASSERT_EQ(sales::fillMonthlySalesCost(
                  run, work, sales::monthlySelection(march(1), apr(30), 0, "", 0, codes::Venta), table),
        "");
    expectGolden(table, "KARDEX.DBF", before);

    const auto read = DbfFile<Kardex>::readAll(table, KardexTable_file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].ARTCOD, 10);
    EXPECT_EQ((*read)[0].MARCAN, 4); // the box counts in base units, its factor being 1 here
    EXPECT_EQ((*read)[0].SALIDA, 4);
    EXPECT_EQ((*read)[0].COSTO, 4.00); // the base unit's purchase, not the box's
    EXPECT_EQ((*read)[1].ARTCOD, 20);
    EXPECT_EQ((*read)[1].ABRCAN, 0);
    EXPECT_EQ((*read)[1].COSTO, 0);
}

TEST(SalesCostRange, OnlyAForwardRangeInsideOneYearIsAccepted)
{
    EXPECT_TRUE(sales::monthlyRangeAllowed(toStdDate(2016, 1, 1), toStdDate(2016, 12, 31)));
    EXPECT_FALSE(sales::monthlyRangeAllowed(toStdDate(2016, 12, 15), toStdDate(2017, 1, 10)));
    EXPECT_FALSE(sales::monthlyRangeAllowed(toStdDate(2016, 3, 10), toStdDate(2016, 3, 9)));
}

} // namespace
} // namespace vlm::test
