// The sales register's rows and its spreadsheet table.

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/repregcv.h"
#include "dictionary/tests/dbase_test_support.h"
#include "dictionary/tests/support/source_folder.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/sales_register.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using ::testing::HasSubstr;

constexpr StdDate March(unsigned day)
{
    return toStdDate(2024, 3, day);
}

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

CabMov amounts(const char* code, const char* currency, double base, double exempt, double igv, double total,
    double rate = 0, double percent = 18)
{
    CabMov h;
    h.DOCCOD = code;
    h.MONCOD = currency;
    h.BIOG = base;
    h.BIOE = exempt;
    h.IGV = igv;
    h.TOTAL = total;
    h.DOLVEN = rate;
    h.PIGV = percent;
    return h;
}

// Soles documents keep their amounts; a dollar one is converted at its own rate with its IGV worked out
// again and its total summed from the converted three; a credit note's four are negative.
TEST(RegisterAmounts, inSolesAndNegativeForCreditNotes)
{
    struct Case {
        const char* what;
        CabMov header;
        std::array<double, 4> expected;
    };
    const Case cases[] = {
        { "soles factura", amounts("FA", "MN", 100, 20, 18, 138), { 100, 20, 18, 138 } },
        { "dollar factura at 3.251", amounts("FA", "ME", 100, 0, 18, 118, 3.251), { 325.10, 0, 58.52, 383.62 } },
        { "dollar IGV from the base, not the header's", amounts("BV", "ME", 10, 5, 99, 99, 3.3, 18),
            { 33.00, 16.50, 5.94, 55.44 } },
        { "soles credit note", amounts("NC", "MN", 100, 0, 18, 118), { -100, -0, -18, -118 } },
        { "dollar credit note", amounts("NC", "ME", 100, 0, 18, 118, 3.251), { -325.10, -0, -58.52, -383.62 } },
    };
    for (const Case& c : cases) {
        const sales::RegisterAmounts a = sales::registerAmounts(c.header);
        EXPECT_EQ((std::array<double, 4> { a.biog, a.bioe, a.igv, a.total }), c.expected) << c.what;
    }
}

class SalesRegisterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        contact(45, "COMERCIAL ANDINA S.A.C.", "20123456789");
        contact(57, "LA ÑUSTA E.I.R.L.", "");
        article(10, "ARROZ EXTRA");
        article(11, "AZÚCAR RUBIA");
        document(1, March(4), "FA", "MN", 45, 100, 18, 118);
        line(1, 10, 70.80);
        line(1, 11, 47.20);
        payment(1, March(5), "RE", 3.54); // a retention inside the range
        payment(1, March(9), "RE", 1.00); // one after it
        payment(1, March(5), "EF", 50.00); // a collection is no retention
        document(2, March(4), "BV", "ME", 57, 100, 18, 118, "NO", 3.251);
        document(3, March(5), "NC", "MN", 45, 100, 18, 118);
        line(3, 10, 118);
        payment(3, March(5), "RE", 2.00);
        document(4, March(5), "FA", "MN", 45, 50, 9, 59, "SI");
        line(4, 11, 59);
        document(5, March(6), "ND", "MN", 99, 10, 1.8, 11.8); // its client is gone
        // Not listed: another transaction, a blank and a one-letter code, a guide, after the range.
        document(6, March(4), "FA", "MN", 45, 1, 0, 1, "NO", 0, codes::Otra);
        document(7, March(4), "", "MN", 45, 1, 0, 1);
        document(8, March(4), "F", "MN", 45, 1, 0, 1);
        document(9, March(4), "GR", "MN", 45, 1, 0, 1);
        document(10, March(7), "FA", "MN", 45, 1, 0, 1);
    }

    static void contact(Long code, const char* name, const char* ruc)
    {
        File<Contacto> con;
        ASSERT_TRUE(con.open());
        con.rec.CONCOD = code, con.rec.CONRAZ = name, con.rec.CONRUC = ruc;
        ASSERT_TRUE(con.add());
    }
    static void article(Long code, const char* name)
    {
        File<Articulo> art;
        ASSERT_TRUE(art.open());
        art.rec.ARTCOD = code, art.rec.ARTNOM = name;
        ASSERT_TRUE(art.add());
    }
    static void document(Long nromov, StdDate day, const char* code, const char* currency, Long client, double base,
        double igv, double total, const char* annulled = "NO", double rate = 0, Long transaction = codes::Venta)
    {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec.NROMOV = nromov, cab.rec.FECHA = day, cab.rec.TRACOD = transaction, cab.rec.DOCCOD = code;
        cab.rec.SERIE = 1, cab.rec.NUMERO = 200 + nromov, cab.rec.CONCOD = client, cab.rec.MONCOD = currency;
        cab.rec.BIOG = cab.rec.SUBTOT = base, cab.rec.IGV = igv, cab.rec.TOTAL = total, cab.rec.PIGV = 18;
        cab.rec.DOLVEN = rate, cab.rec.FLGANU = annulled, cab.rec.IMPRESO = "SI";
        ASSERT_TRUE(cab.add());
    }
    static void line(Long nromov, Long article, double total)
    {
        File<DetMov> det;
        ASSERT_TRUE(det.open());
        det.rec.NROMOV = nromov, det.rec.ARTCOD = article, det.rec.LINCOD = std::to_string(article);
        det.rec.TOTAL = total;
        ASSERT_TRUE(det.add());
    }
    static void payment(Long nromov, StdDate day, const char* code, double amortized)
    {
        File<DCtaCte> dcc;
        ASSERT_TRUE(dcc.open());
        dcc.rec.NROMOV = nromov, dcc.rec.FECHA = day, dcc.rec.DOCCOD = code, dcc.rec.AMORTIZA = amortized;
        dcc.rec.PAGO = amortized;
        ASSERT_TRUE(dcc.add());
    }
    static std::filesystem::path table() { return hostPath(".\\EXCEL\\RegVta.dbf"); }

    std::unique_ptr<StockTestStore> store_ = std::make_unique<StockTestStore>();
};

// The documents of the range in date order, annulled too, with their client and the retention withheld
// within the range; a credit note's retention stays positive.
TEST_F(SalesRegisterTest, listsTheRangesDocumentsWithTheirRetention)
{
    struct Seen {
        Long nromov;
        bool annulled;
        std::string ruc;
        double total;
        double retention;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    ASSERT_TRUE(sales::walkSalesRegister(March(1), March(6), [&](const sales::RegisterRow& row) {
        seen.push_back({ row.header.NROMOV, row.annulled, row.ruc, row.amounts.total, row.retention });
        return Status::ok();
    }));
    const std::vector<Seen> expected { { 1, false, "20123456789", 118, 3.54 }, { 2, false, "", 383.62, 0 },
        { 3, false, "20123456789", -118, 2.00 }, { 4, true, "", 0, 0 }, { 5, false, "", 11.8, 0 } };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i] == expected[i]) << "row " << i + 1 << ": movement " << seen[i].nromov << ", total "
                                            << seen[i].total << ", retention " << seen[i].retention;
}

// The detailed table as the golden file holds it (the header's date aside): each document's row, its
// lines after it with their names and totals as stored (an annulled document's too), and the closing
// sums of the documents not annulled, the credit note subtracting.
TEST_F(SalesRegisterTest, theDetailedTableIsTheGoldenOne)
{
    std::filesystem::remove_all(table().parent_path());
    const std::string before = vlm::testing::todayStamp();
    ASSERT_EQ(sales::exportSalesRegister(table(), March(1), March(6), sales::ExportWithLines), "");
    const auto rows = DbfFile<REGVTA>::readAll(table(), REGVTA_file);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 10u);
    const REGVTA& closing = rows->back();
    EXPECT_EQ(closing.RAZON.str(), "TOTAL S/.");
    EXPECT_DOUBLE_EQ(closing.TOTAL, 118 + 383.62 - 118 + 11.8);
    EXPECT_DOUBLE_EQ(closing.RETENCION, 5.54);
    EXPECT_EQ((*rows)[7].RAZON.str(), "AZÚCAR RUBIA"); // a line of the annulled factura
    vlm::testing::expectFileBytes(
        bytesOf(table()), bytesOf(vlm::testing::sourceFolder(VELMOR_GOLDEN) / "RegVta-detailed.dbf"), before);

    if (const char* sampleDir = std::getenv("VELMOR_DBASE_SAMPLE_DIR")) {
        std::filesystem::copy_file(table(), std::filesystem::path(sampleDir) / "REGVTA.DBF",
            std::filesystem::copy_options::overwrite_existing);
        std::ofstream(std::filesystem::path(sampleDir) / "regvta-expected.csv", std::ios::binary)
            << "FECHA,DOC,SERIE,NUMERO,RUC,RAZON,BIOG,BIOE,IGV,TOTAL,RETENCION\n"
               "2024-03-04,FA,001,0000201,20123456789,COMERCIAL ANDINA S.A.C.,100,0,18,118,3.54\n"
               ",,,,,ARROZ EXTRA,0,0,0,70.8,0\n"
               ",,,,,AZÚCAR RUBIA,0,0,0,47.2,0\n"
               "2024-03-04,BV,001,0000202,,LA ÑUSTA E.I.R.L.,325.1,0,58.52,383.62,0\n"
               "2024-03-05,NC,001,0000203,20123456789,COMERCIAL ANDINA S.A.C.,-100,0,-18,-118,2\n"
               ",,,,,ARROZ EXTRA,0,0,0,118,0\n"
               "2024-03-05,FA,001,0000204,,ANULADO,0,0,0,0,0\n"
               ",,,,,AZÚCAR RUBIA,0,0,0,59,0\n"
               "2024-03-06,ND,001,0000205,,,10,0,1.8,11.8,0\n"
               ",,,,,TOTAL S/.,335.1,0,60.32,395.42,5.54\n";
    }
}

// Without lines, and over an empty range: the closing row alone, all zeros.
TEST_F(SalesRegisterTest, anEmptyRangeGivesTheClosingRowAlone)
{
    ASSERT_EQ(sales::exportSalesRegister(table(), March(1), March(6), sales::ExportByDocument), "");
    auto rows = DbfFile<REGVTA>::readAll(table(), REGVTA_file);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 6u);
    ASSERT_EQ(sales::exportSalesRegister(table(), March(20), March(21), sales::ExportByDocument), "");
    rows = DbfFile<REGVTA>::readAll(table(), REGVTA_file);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().RAZON.str(), "TOTAL S/.");
    EXPECT_EQ(rows->front().TOTAL, 0);
}

// An amount wider than its column names the document and the column, and leaves the previous table.
TEST_F(SalesRegisterTest, anAmountTooWideForItsColumnLeavesThePreviousTable)
{
    ASSERT_EQ(sales::exportSalesRegister(table(), March(1), March(6), sales::ExportWithLines), "");
    const std::string previous = bytesOf(table());
    document(11, March(6), "FA", "MN", 45, 1e12, 0, 1e12);
    const std::string refused = sales::exportSalesRegister(table(), March(1), March(6), sales::ExportWithLines);
    EXPECT_THAT(refused,
        HasSubstr("EL DOCUMENTO FA 001-0000211 (MOVIMIENTO 11) TIENE UN IMPORTE QUE NO CABE EN LA COLUMNA BIOG"));
    EXPECT_EQ(bytesOf(table()), previous);
}

// The table the outside print program prints from, as the golden file holds it (the header's date
// aside): the documents alone, no lines and no closing row; an annulled one without its tax number.
TEST_F(SalesRegisterTest, theTableForThePrintProgramIsTheGoldenOne)
{
    const std::string before = vlm::testing::todayStamp();
    ASSERT_EQ(sales::exportSalesRegister(table(), March(1), March(6), sales::RegisterForPrintProgram), "");
    const auto rows = DbfFile<REGVTA>::readAll(table(), REGVTA_file);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 5u);
    EXPECT_EQ((*rows)[2].TOTAL, -118);
    EXPECT_EQ((*rows)[2].RETENCION, 2);
    EXPECT_EQ((*rows)[3].RAZON.str(), "ANULADO");
    EXPECT_EQ((*rows)[3].RUC.str(), "");
    EXPECT_EQ(rows->back().DOC.str(), "ND");
    if (const char* sampleDir = std::getenv("VELMOR_DBASE_SAMPLE_DIR")) {
        std::filesystem::copy_file(table(), std::filesystem::path(sampleDir) / "REGVTA_DOS.DBF",
            std::filesystem::copy_options::overwrite_existing);
        std::ofstream(std::filesystem::path(sampleDir) / "regvta-dos-expected.csv", std::ios::binary)
            << "FECHA,DOC,SERIE,NUMERO,RUC,RAZON,BIOG,BIOE,IGV,TOTAL,RETENCION\n"
               "2024-03-04,FA,001,0000201,20123456789,COMERCIAL ANDINA S.A.C.,100,0,18,118,3.54\n"
               "2024-03-04,BV,001,0000202,,LA ÑUSTA E.I.R.L.,325.1,0,58.52,383.62,0\n"
               "2024-03-05,NC,001,0000203,20123456789,COMERCIAL ANDINA S.A.C.,-100,0,-18,-118,2\n"
               "2024-03-05,FA,001,0000204,,ANULADO,0,0,0,0,0\n"
               "2024-03-06,ND,001,0000205,,,10,0,1.8,11.8,0\n";
    }
    vlm::testing::expectFileBytes(
        bytesOf(table()), bytesOf(vlm::testing::sourceFolder(VELMOR_GOLDEN) / "RegVta-print-program.dbf"), before);
}

// The rows the register's report prints: series and number as numbers, the name cut to its column,
// an annulled document with its client's code (the report prints its tax number), its mark and no
// amounts.
TEST_F(SalesRegisterTest, theWorkFileHoldsARowPerDocumentForTheReport)
{
    File<RepRegCV> work;
    WorkFileRun run({ &work });
    ASSERT_TRUE(sales::fillSalesRegisterWorkFile(run, work, March(1), March(6)));
    std::vector<RepRegCV> rows;
    work.clear();
    work.setAtPrefix("KeyFecha", 0, PrefixEdge::BeforeFirst);
    while (work.next())
        rows.push_back(work.rec);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].SERIE, 1);
    EXPECT_EQ(rows[0].NUMERO, 201);
    EXPECT_EQ(rows[0].CONTACTO.str(), "COMERCIAL ANDINA S.A.C.");
    EXPECT_EQ(rows[0].RETENCION, 3.54);
    EXPECT_EQ(rows[1].TOTAL, 383.62);
    EXPECT_EQ(rows[2].TOTAL, -118);
    EXPECT_EQ(rows[3].CONCOD, 45);
    EXPECT_EQ(rows[3].CONTACTO.str(), "ANULADO");
    EXPECT_EQ(rows[3].ANULADO.str(), "ANULADO");
    EXPECT_EQ(rows[3].TOTAL, 0);
    EXPECT_TRUE(rows[0].ANULADO.blank());
}

} // namespace
} // namespace vlm::test
