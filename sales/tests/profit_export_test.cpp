// The month's sales for PROFIT: the rows, the month's file, and the marks that send a document once.

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/posix_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/process_identity.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/profit_pendiente.h"
#include "dictionary/tests/dbase_test_support.h"
#include "dictionary/tests/support/ended_process.h"
#include "dictionary/tests/support/source_folder.h"
#include "sales/admin/profit_export.h"
#include "sales/admin/profit_month_file.h"
#include "sales/admin/profit_release.h"
#include "sales/admin/profit_run.h"
#include "sales/tests/support/renamed_host.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace vlm::test {
namespace {

using sales::ProfitExport;
using sales::ProfitRequest;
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

CabMov document(const char* code, const char* currency, double base, double exempt, double igv, double total,
    const char* annulled = "NO")
{
    CabMov h;
    h.NROMOV = 7;
    h.FECHA = March(4);
    h.DOCCOD = code;
    h.SERIE = 1;
    h.NUMERO = 456;
    h.REFSER = 2;
    h.REFNUM = 123;
    h.MONCOD = currency;
    h.BIOG = base;
    h.BIOE = exempt;
    h.IGV = igv;
    h.TOTAL = total;
    h.SUBTOT = base + exempt;
    h.FLGANU = annulled;
    return h;
}

// The amounts of a row in soles and in dollars, at the rate of the document's day.
TEST(ProfitRow, amountsInSolesAndDollarsAtTheDaysRate)
{
    Contacto client;
    client.CONRAZ = "COMERCIAL ANDINA S.A.C.";
    client.CONRUC = "20123456789";
    struct Case {
        const char* what;
        CabMov header;
        double rate;
        std::array<double, 8> amounts; // MONTO1 MONTO2 IGV TOTAL, then the same in dollars
        const char* currency;
    };
    const Case cases[] = {
        { "soles factura", document("FA", "MN", 100, 0, 18, 118), 3.25, { 100, 0, 18, 118, 30.77, 0, 5.54, 36.31 },
            "S/." },
        { "dollar factura", document("FA", "ME", 100, 0, 18, 118), 3.25, { 325.00, 0, 58.50, 383.50, 100, 0, 18, 118 },
            "$" },
        { "exempt base too", document("BV", "MN", 100, 50, 18, 168), 3.3,
            { 100, 50, 18, 168, 30.30, 15.15, 5.45, 50.91 }, "S/." },
        { "a rate of 0 gives no dollars (D5)", document("FA", "MN", 100, 0, 18, 118), 0,
            { 100, 0, 18, 118, 0, 0, 0, 0 }, "S/." },
        { "annulled: zeros", document("BV", "ME", 100, 0, 18, 118, "SI"), 3.25, { 0, 0, 0, 0, 0, 0, 0, 0 }, "$" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RV435MM row = sales::profitRow(c.header, c.rate, client, " ARROZ", 101);
        const std::array<double, 8> amounts { row.MONTO1, row.MONTO2, row.IGV, row.TOTAL, row.MONTO1_US, row.MONTO2_US,
            row.IGV_US, row.TOTAL_US };
        EXPECT_EQ(amounts, c.amounts);
        EXPECT_EQ(row.MONEDA.str(), c.currency);
        EXPECT_EQ(row.TCAMBIO, c.rate);
        EXPECT_EQ(row.REGISTRO, 101);
        EXPECT_EQ(row.FECHA.value, March(4));
        EXPECT_EQ(row.SERIE.str() + " " + row.DOCUMENTO.str(), "001 0000456");
        EXPECT_EQ(row.FLX2.str() + row.CANCELADO.str() + row.IGV_CT.str() + row.TOTAL_CT.str(), "IN401100121100");
    }
}

// An annulled document keeps its identity and says so in every text; what it books is left blank.
TEST(ProfitRow, textsOfASaleAndOfAnAnnulledDocument)
{
    Contacto client;
    client.CONRAZ = "LA ÑUSTA DE LOS ANDES SOCIEDAD ANONIMA CERRADA";
    client.CONRUC = "20555666777";
    const RV435MM sale = sales::profitRow(document("FA", "MN", 1, 0, 0, 1), 1, client, " ARROZ AZÚCAR", 1);
    const RV435MM annulled = sales::profitRow(document("FA", "MN", 1, 0, 0, 1, "SI"), 1, client, " ARROZ", 2);
    using Texts = std::array<std::string, 10>;
    const auto texts = [](const RV435MM& r) {
        return Texts { r.RDOCUMENTO.str(), r.CLIENTE.str(), r.RUC.str(), r.DESCRIP.str(), r.CUENTA1.str(),
            r.CCOSTOS1.str(), r.CUENTA2.str() + r.CCOSTOS2.str(), r.MONTO1_CT.str(), r.MONTO2_CT.str(), r.TDOC.str() };
    };
    EXPECT_EQ(texts(sale),
        (Texts { "002-000123", "LA ÑUSTA DE LOS ANDES SOCIEDAD ANON", "20555666777", " ARROZ AZÚCAR", "7010", "00",
            "701000", "701100", "701100", "FA" }));
    EXPECT_EQ(texts(annulled), (Texts { "ANULADO", "ANULADO", "99999999999", "ANULADO", "", "", "", "", "", "FA" }));
}

// The names of the lines follow each other after a blank, their own trailing blanks dropped, within 35
// characters; an article that is gone adds nothing but its blank.
TEST(ProfitRow, theDescriptionGathersTheLinesNames)
{
    struct Case {
        std::vector<std::string> names;
        std::string expected;
    };
    const Case cases[] = {
        { {}, "" },
        { { "ARROZ EXTRA   ", "AZÚCAR RUBIA" }, " ARROZ EXTRA AZÚCAR RUBIA" },
        { { "ACEITE VEGETAL PRIMOR 1 LITRO", "LECHE EVAPORADA GLORIA" }, " ACEITE VEGETAL PRIMOR 1 LITRO LECH" },
        { { "ACEITE", "", "SAL" }, " ACEITE SAL" },
        { { "ÑAÑA ÑAÑA ÑAÑA ÑAÑA ÑAÑA ÑAÑA ÑAÑA ÑAÑA" }, " ÑAÑA ÑAÑA ÑAÑA ÑAÑA ÑAÑA ÑAÑA ÑAÑA" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sales::profitDescription(c.names), c.expected);
}

TEST(ProfitRow, theMonthsFileIsNamedAfterTheDayTheWindowOpened)
{
    EXPECT_EQ(sales::profitFileName(March(31)), ".\\PROFIT\\RV43503.DBF");
    EXPECT_EQ(sales::profitFileName(toStdDate(2024, 12, 1)), ".\\PROFIT\\RV43512.DBF");
}

// ---------------------------------------------------------------------------------------------------
// The month's file and the marks

const std::string MarchFile = ".\\PROFIT\\RV43503.DBF";

class ProfitExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        contact(45, "COMERCIAL ANDINA S.A.C.", "20123456789");
        contact(57, "LA ÑUSTA E.I.R.L.", "");
        article(10, "ARROZ EXTRA");
        article(11, "AZÚCAR RUBIA");
        rate(March(4), 3.25);
        rate(March(5), 0); // copied as it stood in the accounting system's table
        sale(1, March(4), "FA", "MN", 45, 100, 18, 118);
        line(1, 10);
        line(1, 11);
        sale(2, March(4), "BV", "ME", 57, 100, 18, 118);
        line(2, 99); // an article that is gone
        sale(3, March(5), "BV", "MN", 45, 50, 9, 59, "SI");
        sale(4, March(5), "FA", "MN", 45, 100, 18, 118);
        sale(5, March(6), "FA", "MN", 99, 10, 1.8, 11.8); // a client that is gone, a day without a rate
        // Never sent: a note, another transaction, a blank and a one-letter code, one sent before, one
        // outside the range.
        sale(6, March(4), "NC", "MN", 45, 1, 0, 1);
        sale(7, March(4), "FA", "MN", 45, 1, 0, 1, "NO", codes::Otra);
        sale(8, March(4), "", "MN", 45, 1, 0, 1);
        sale(9, March(4), "F", "MN", 45, 1, 0, 1);
        sale(10, March(4), "FA", "MN", 45, 1, 0, 1);
        mark(10, "SI");
        sale(11, March(7), "FA", "MN", 45, 1, 0, 1);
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
    static void rate(StdDate day, double selling)
    {
        File<Dolar> dol;
        ASSERT_TRUE(dol.open());
        dol.rec.FECHA = day, dol.rec.VENTA = selling;
        ASSERT_TRUE(dol.add());
    }
    static void sale(Long nromov, StdDate day, const char* code, const char* currency, Long client, double base,
        double igv, double total, const char* annulled = "NO", Long transaction = codes::Venta)
    {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec.NROMOV = nromov, cab.rec.FECHA = day, cab.rec.TRACOD = transaction, cab.rec.TIPMOV = "SALIDA";
        cab.rec.DOCCOD = code, cab.rec.SERIE = 1, cab.rec.NUMERO = 100 + nromov, cab.rec.CONCOD = client;
        cab.rec.MONCOD = currency, cab.rec.BIOG = cab.rec.SUBTOT = base, cab.rec.IGV = igv, cab.rec.TOTAL = total;
        cab.rec.REFSER = 1, cab.rec.REFNUM = 77, cab.rec.FLGANU = annulled, cab.rec.IMPRESO = "SI";
        ASSERT_TRUE(cab.add());
    }
    static void line(Long nromov, Long article)
    {
        File<DetMov> det;
        ASSERT_TRUE(det.open());
        det.rec.NROMOV = nromov, det.rec.ARTCOD = article, det.rec.LINCOD = std::to_string(article);
        ASSERT_TRUE(det.add());
    }
    static CabMov header(Long nromov)
    {
        File<CabMov> cab;
        EXPECT_TRUE(cab.open());
        cab.rec.NROMOV = nromov;
        EXPECT_TRUE(cab.get("CabMov01"));
        return cab.rec;
    }
    // Another station's write of a header.
    static void change(Long nromov, const std::function<void(CabMov&)>& edit)
    {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec.NROMOV = nromov;
        ASSERT_TRUE(cab.get("CabMov01"));
        edit(cab.rec);
        ASSERT_TRUE(cab.put());
    }
    static void erase(Long nromov)
    {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec.NROMOV = nromov;
        ASSERT_TRUE(cab.get("CabMov01"));
        ASSERT_TRUE(cab.remove());
    }
    static void mark(Long nromov, const char* sent)
    {
        change(nromov, [&](CabMov& h) { h.SISCONT_TRANSFERIDO = sent; });
    }
    static std::vector<Long> marked()
    {
        std::vector<Long> numbers;
        for (Long n = 1; n <= 11; ++n)
            if (header(n).SISCONT_TRANSFERIDO == "SI")
                numbers.push_back(n);
        return numbers;
    }
    static std::vector<RV435MM> rowsOf(const std::string& fileName)
    {
        auto rows = DbfFile<RV435MM>::readAll(hostPath(fileName), RV435MM_file);
        EXPECT_TRUE(rows) << rows.message();
        return rows ? *rows : std::vector<RV435MM> {};
    }
    // Every document of the March files in the PROFIT folder, with how many rows name it; the files are
    // the month's and the one kept beside it under the next run's date.
    static std::map<std::string, int> documentsInProfitFolder()
    {
        std::map<std::string, int> documents;
        for (const auto& entry : std::filesystem::directory_iterator(hostPath(".\\PROFIT"))) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "RV43503.DBF" || name == "RV43503_20240331_235959.DBF") << name;
            for (const RV435MM& row : rowsOf(entry.path().string()))
                ++documents[row.DOCUMENTO.str()];
        }
        return documents;
    }
    static std::map<std::string, int> eachOfTheFiveOnce()
    {
        return { { "0000101", 1 }, { "0000102", 1 }, { "0000103", 1 }, { "0000104", 1 }, { "0000105", 1 } };
    }
    static ProfitRequest request(Long firstRegister = 101)
    {
        return { March(1), March(6), firstRegister, March(31), toStdTime(23, 59, 58) };
    }
    static std::string monthFile() { return bytesOf(hostPath(MarchFile)); }

    std::unique_ptr<StockTestStore> store_ = std::make_unique<StockTestStore>();
};

// The unsent boletas and facturas of the range, annulled too, numbered from the typed number through the
// annulled row, written as the golden table (dates of the header aside); each marked with the run's day
// and time, and nothing else.
TEST_F(ProfitExportTest, writesTheGoldenMonthsFileAndMarksWhatItSent)
{
    std::filesystem::remove_all(hostPath(".\\PROFIT"));
    const std::string before = vlm::testing::todayStamp();
    const ProfitExport sent = sales::exportToProfit(MarchFile, request());
    ASSERT_EQ(sent.failure, "");
    EXPECT_EQ(sent.rows, 5u);
    EXPECT_EQ(sent.keptFile, "");
    const auto rows = rowsOf(MarchFile);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].REGISTRO, 101.0 + static_cast<double>(i));
    EXPECT_EQ(rows[2].CLIENTE.str(), "ANULADO");
    EXPECT_TRUE(rows[1].DESCRIP.blank()); // its one article is gone
    EXPECT_EQ(rows[3].TOTAL_US, 0); // a rate of 0 gives no dollars
    EXPECT_EQ(rows[4].TCAMBIO, 1); // no rate that day: 1
    const std::filesystem::path golden = vlm::testing::sourceFolder(VELMOR_GOLDEN) / "RV43503.DBF";
    vlm::testing::expectFileBytes(monthFile(), bytesOf(golden), before);

    EXPECT_EQ(marked(), (std::vector<Long> { 1, 2, 3, 4, 5, 10 }));
    const CabMov first = header(1);
    EXPECT_EQ(first.SISCONT_FECHA, March(31));
    EXPECT_EQ(first.SISCONT_HORA, toStdTime(23, 59, 58));
    EXPECT_EQ(header(6).SISCONT_FECHA, 0);

    if (const char* sampleDir = std::getenv("VELMOR_DBASE_SAMPLE_DIR")) {
        std::filesystem::copy_file(hostPath(MarchFile), std::filesystem::path(sampleDir) / "RV43503.DBF",
            std::filesystem::copy_options::overwrite_existing);
        std::ofstream(std::filesystem::path(sampleDir) / "rv43503-expected.csv", std::ios::binary)
            << "REGISTRO,FECHA,TDOC,SERIE,DOCUMENTO,RDOCUMENTO,CLIENTE,RUC,DESCRIP,TCAMBIO,MONEDA,CUENTA1,CCOSTOS1,"
               "MONTO1,FLX1,CUENTA2,CCOSTOS2,MONTO2,FLX2,IGV,TOTAL,CANCELADO,MONTO1_US,MONTO2_US,IGV_US,TOTAL_US,"
               "MONTO1_CT,MONTO2_CT,IGV_CT,TOTAL_CT\n"
               "101,2024-03-04,FA,001,0000101,001-000077,COMERCIAL ANDINA S.A.C.,20123456789, ARROZ EXTRA AZÚCAR "
               "RUBIA,3.25,S/.,7010,00,100,,7010,00,0,I,18,118,N,30.77,0,5.54,36.31,701100,701100,401100,121100\n"
               "102,2024-03-04,BV,001,0000102,001-000077,LA ÑUSTA E.I.R.L.,,,3.25,$,7010,00,325,,7010,00,0,I,58.5,"
               "383.5,N,100,0,18,118,701100,701100,401100,121100\n"
               "103,2024-03-05,BV,001,0000103,ANULADO,ANULADO,99999999999,ANULADO,0,S/.,,,0,,,,0,I,0,0,N,0,0,0,0,,,"
               "401100,121100\n"
               "104,2024-03-05,FA,001,0000104,001-000077,COMERCIAL ANDINA S.A.C.,20123456789,,0,S/.,7010,00,100,,"
               "7010,00,0,I,18,118,N,0,0,0,0,701100,701100,401100,121100\n"
               "105,2024-03-06,FA,001,0000105,001-000077,,,,1,S/.,7010,00,10,,7010,00,0,I,1.8,11.8,N,10,0,1.8,11.8,"
               "701100,701100,401100,121100\n";
    }
}

// A second run finds nothing new: its file holds no row, and the first run's file is kept beside it
// under a name with the run's date and time, which the run names. A mark cleared by hand sends the
// document again.
TEST_F(ProfitExportTest, aSecondRunKeepsTheFirstFileAndAClearedMarkSendsAgain)
{
    ASSERT_EQ(sales::exportToProfit(MarchFile, request()).failure, "");
    const std::string first = monthFile();

    ProfitRequest again = request(1);
    again.time = toStdTime(23, 59, 59);
    const ProfitExport second = sales::exportToProfit(MarchFile, again);
    ASSERT_EQ(second.failure, "");
    EXPECT_EQ(second.rows, 0u);
    EXPECT_EQ(second.keptFile, ".\\PROFIT\\RV43503_20240331_235959.DBF");
    EXPECT_EQ(bytesOf(hostPath(second.keptFile)), first);
    EXPECT_TRUE(rowsOf(MarchFile).empty());

    mark(4, ""); // as the raw header form clears it
    const ProfitExport third = sales::exportToProfit(MarchFile, again);
    ASSERT_EQ(third.failure, "");
    EXPECT_EQ(third.keptFile, ""); // the month's file held no row: nothing to keep
    const auto rows = rowsOf(MarchFile);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].DOCUMENTO.str(), "0000104");
    EXPECT_EQ(rows[0].REGISTRO, 1);
    EXPECT_EQ(bytesOf(hostPath(second.keptFile)), first);
}

// Another station writes while the run reads the documents, after the run has read the one it changes
// (here while the last document is read): a document that no longer stands as its row was built gets no
// row and no mark and is named; an edit of what PROFIT does not take stays and the document is sent.
// The rest are written numbered without a gap and marked once.
TEST_F(ProfitExportTest, aDocumentChangedWhileTheRunReadsIsLeftOutUnmarkedAndNamed)
{
    struct Case {
        const char* what;
        Long nromov;
        std::function<void()> write;
        const char* named; // empty: nothing is left out
        std::size_t sentNext; // rows of the next run: the document as it stands now, if it still goes
    };
    const Case cases[] = {
        { "a boleta annulled", 2, [] { change(2, [](CabMov& h) { h.FLGANU = "SI"; }); },
            "EL DOCUMENTO BV 001-0000102 (MOVIMIENTO 2) CAMBIO MIENTRAS SE EXPORTABA: NO SE ENVIO; SE ENVIARA EN LA "
            "PROXIMA EXPORTACION",
            1 },
        { "an amount changed", 4, [] { change(4, [](CabMov& h) { h.TOTAL = 236, h.IGV = 36, h.BIOG = 200; }); },
            "EL DOCUMENTO FA 001-0000104 (MOVIMIENTO 4) CAMBIO MIENTRAS SE EXPORTABA", 1 },
        { "the header deleted", 1, [] { erase(1); },
            "EL DOCUMENTO FA 001-0000101 (MOVIMIENTO 1) FUE ELIMINADO MIENTRAS SE EXPORTABA: NO SE ENVIO", 0 },
        { "sent by another station", 3, [] { mark(3, "SI"); },
            "EL DOCUMENTO BV 001-0000103 (MOVIMIENTO 3) FUE ENVIADO AL PROFIT POR OTRA ESTACION MIENTRAS TANTO", 0 },
        { "an edit PROFIT does not take", 1, [] { change(1, [](CabMov& h) { h.LLEGADA = "ENTREGADO EN ALMACEN"; }); },
            "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store_.reset();
        store_ = std::make_unique<StockTestStore>();
        SetUp();
        PassProgress progress([&](std::string_view what, int, int) {
            if (what.starts_with("MOVIMIENTO 5 "))
                c.write();
            return true;
        });
        ProfitRequest run = request();
        run.progress = &progress;
        const ProfitExport sent = sales::exportToProfit(MarchFile, run);
        ASSERT_EQ(sent.failure, "");

        std::vector<Long> expected { 1, 2, 3, 4, 5 };
        if (*c.named)
            std::erase(expected, c.nromov);
        std::vector<std::string> documents;
        std::vector<double> registers;
        for (const RV435MM& row : rowsOf(MarchFile)) {
            documents.push_back(row.DOCUMENTO.str());
            registers.push_back(row.REGISTRO);
        }
        std::vector<std::string> expectedDocuments;
        std::vector<double> expectedRegisters;
        for (Long n : expected) {
            expectedDocuments.push_back("0000" + std::to_string(100 + n));
            expectedRegisters.push_back(101.0 + static_cast<double>(expectedRegisters.size()));
        }
        EXPECT_EQ(documents, expectedDocuments);
        EXPECT_EQ(registers, expectedRegisters);
        EXPECT_EQ(sent.rows, expected.size());
        if (*c.named) {
            ASSERT_EQ(sent.leftOut.size(), 1u);
            EXPECT_THAT(sent.leftOut[0], HasSubstr(c.named));
        } else {
            EXPECT_EQ(sent.leftOut, std::vector<std::string> {});
            EXPECT_EQ(header(1).LLEGADA.str(), "ENTREGADO EN ALMACEN");
        }
        for (Long n : expected) {
            EXPECT_EQ(header(n).SISCONT_TRANSFERIDO.str(), "SI") << n;
            EXPECT_EQ(header(n).SISCONT_HORA, run.time) << n;
        }
        if (*c.named && c.nromov != 1) {
            EXPECT_NE(header(c.nromov).SISCONT_HORA, run.time); // never marked by this run
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hostPath(".\\PROFIT")), {}), 1);

        ProfitRequest next = request(1);
        next.time = toStdTime(23, 59, 59);
        const ProfitExport again = sales::exportToProfit(MarchFile, next);
        ASSERT_EQ(again.failure, "");
        EXPECT_EQ(again.rows, c.sentNext);
        if (c.sentNext > 0) {
            const auto rows = rowsOf(MarchFile);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].TOTAL, c.nromov == 2 ? 0 : 236); // annulled: zero amounts
        }
    }
}

// What stops a run as a kill would, leaving what it wrote behind.
struct RunStopped { };

// What a kill leaves while the host is then renamed: the run's record and, on the server, the run hold
// its dead process kept, under the host's former name.
void renameTheHostSinceTheRunStopped(const std::string& formerHost)
{
    File<ProfitPendiente> runs;
    ASSERT_TRUE(runs.open());
    const bool onServer = runs.sharedConnection()->onServer();
    EXPECT_EQ(leaveLostHolder(runs.sharedConnection(), "PROFIT.run", endedProcess(true)), onServer);
    ASSERT_TRUE(writeUnderFormerHostName(formerHost));
}

// A run stopped at a step, with what befell its file or its documents before it stopped, is finished by
// the station's next run: every document of it in exactly one file of the PROFIT folder and marked once,
// no pending file and no record of the run left. Whether it committed is what the store says of its
// stamp or, without a record, its documents' stamp, whatever day they were moved to. A station knows its
// run by the machine and folder it recorded, not by its host's name: renamed since, on the server its own
// dead process's run hold does not keep it out. A release asked for a run the station finishes is
// refused, naming this station, and changes nothing.
TEST_F(ProfitExportTest, aStoppedRunIsFinishedByItsStationsNextRun)
{
    using sales::ProfitStep;
    const auto redate = [](const ProfitRequest&) {
        for (Long n : { 1, 2, 3, 4, 5 })
            change(n, [](CabMov& h) { h.FECHA += 1; }); // the last one past the range exported
    };
    const auto forgetTheRun = [](const ProfitRequest&) {
        File<ProfitPendiente> runs;
        ASSERT_TRUE(runs.open());
        runs.set();
        ASSERT_TRUE(runs.next());
        ASSERT_TRUE(runs.remove());
    };
    const auto pendingOf
        = [](const ProfitRequest& run) { return hostPath(sales::pendingProfitName(MarchFile, run.day, run.time)); };
    // The station's record of the run as its installation folder stood before it moved.
    const auto recordedIn = [](std::string folder) {
        return [folder](const ProfitRequest&) {
            File<ProfitPendiente> runs;
            ASSERT_TRUE(runs.open());
            runs.set();
            ASSERT_TRUE(runs.next());
            const std::string place = runs.rec.LUGAR.str();
            runs.rec.LUGAR = place.substr(0, place.find(' ')) + " " + folder;
            ASSERT_TRUE(runs.put());
        };
    };
    struct Case {
        const char* what;
        ProfitStep befallsAt;
        std::function<void(const ProfitRequest&)> befalls;
        ProfitStep stopsAt;
        bool sentAgain; // its file gone: its documents go with the next run
        bool hostRenamedSince = false;
    };
    const Case cases[] = {
        { "stopped just after its commit", ProfitStep::Committed, {}, ProfitStep::Committed, false },
        { "stopped before its commit", ProfitStep::FileWritten, {}, ProfitStep::FileWritten, false },
        { "the pending rename lost in a power cut", ProfitStep::FileWritten,
            [&](const ProfitRequest& run) {
                std::filesystem::path temporary = pendingOf(run);
                temporary += ".6978-0.tmp";
                std::filesystem::rename(pendingOf(run), temporary);
            },
            ProfitStep::Committed, false },
        { "its documents moved a day later", ProfitStep::Committed, redate, ProfitStep::Committed, false },
        { "moved a day later, stopped by a version that kept no record of it", ProfitStep::Committed,
            [&](const ProfitRequest& run) { forgetTheRun(run), redate(run); }, ProfitStep::Committed, false },
        { "run by another machine that shares this installation folder", ProfitStep::Committed,
            [](const ProfitRequest&) {
                File<ProfitPendiente> runs;
                ASSERT_TRUE(runs.open());
                runs.set();
                ASSERT_TRUE(runs.next());
                runs.rec.ESTACION = "CAJA-2";
                runs.rec.LUGAR = "caja-2/0f3c /srv/velmor/PROFIT";
                ASSERT_TRUE(runs.put());
            },
            ProfitStep::Committed, false },
        { "its file taken out of the folder by hand", ProfitStep::Committed,
            [&](const ProfitRequest& run) { std::filesystem::remove(pendingOf(run)); }, ProfitStep::Committed, true },
        { "stopped with its file in place, the installation folder moved since", ProfitStep::InPlace,
            recordedIn("/srv/velmor-antes/PROFIT"), ProfitStep::InPlace, false },
        { "stopped just after its commit, the host renamed since", ProfitStep::Committed, {}, ProfitStep::Committed,
            false, true },
        { "stopped before its commit, the host renamed since", ProfitStep::FileWritten, {}, ProfitStep::FileWritten,
            false, true },
        { "stopped with its file in place, the host renamed since", ProfitStep::InPlace, {}, ProfitStep::InPlace, false,
            true },
        { "its file taken out of the folder by hand, the host renamed since", ProfitStep::Committed,
            [&](const ProfitRequest& run) { std::filesystem::remove(pendingOf(run)); }, ProfitStep::Committed, true,
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store_.reset();
        store_ = std::make_unique<StockTestStore>();
        SetUp();
        ProfitRequest stopped = request();
        stopped.reached = [&](ProfitStep step) {
            if (step == c.befallsAt && c.befalls)
                c.befalls(stopped);
            if (step == c.stopsAt)
                throw RunStopped {};
        };
        EXPECT_THROW(sales::exportToProfit(MarchFile, stopped), RunStopped);
        if (c.hostRenamedSince)
            renameTheHostSinceTheRunStopped("CAJA-ÑAÑA-ANTES");

        File<ProfitPendiente> recorded;
        ASSERT_TRUE(recorded.open());
        recorded.set();
        if (recorded.next()) {
            const std::vector<Long> markedBefore = marked();
            const sales::ProfitRelease release
                = sales::releaseStoppedProfitRun(MarchFile, recorded.rec.ESTACION.str(), stopped.day, stopped.time);
            EXPECT_THAT(release.failure, HasSubstr("LA TERMINA ESTA ESTACION, " + thisProcess().station + " "));
            EXPECT_EQ(marked(), markedBefore);
            EXPECT_EQ(recorded.records(), 1);
        }

        ProfitRequest next = request();
        next.time = toStdTime(23, 59, 59);
        const ProfitExport finished = sales::exportToProfit(MarchFile, next);
        ASSERT_EQ(finished.failure, "");
        EXPECT_EQ(finished.note.find("YA NO ESTA EN LA CARPETA PROFIT") != std::string::npos, c.sentAgain)
            << finished.note;
        EXPECT_EQ(finished.note.find("NO INCORPORE EL NUEVO") != std::string::npos, c.sentAgain) << finished.note;
        EXPECT_EQ(documentsInProfitFolder(), eachOfTheFiveOnce());
        // Finishing the stopped run with nothing new leaves its file as the month's, not an empty one.
        EXPECT_EQ(rowsOf(MarchFile).size(), 5u);
        EXPECT_EQ(marked(), (std::vector<Long> { 1, 2, 3, 4, 5, 10 }));
        File<ProfitPendiente> runs;
        ASSERT_TRUE(runs.open());
        EXPECT_EQ(runs.records(), 0);
    }
}

// A run stopped once its file was in place, whose month's file cannot be read at the next run (a share
// down, another program holding it): the next run is refused and takes no mark off, for the file may
// well be the run's, and sending its documents again would put them in two files. Once the file reads
// again, the run is finished with every document once.
TEST_F(ProfitExportTest, aStoppedRunWhoseFileCannotBeReadKeepsItsMarks)
{
    ProfitRequest stopped = request();
    stopped.reached = [](sales::ProfitStep step) {
        if (step == sales::ProfitStep::InPlace)
            throw RunStopped {};
    };
    EXPECT_THROW(sales::exportToProfit(MarchFile, stopped), RunStopped);
    const std::filesystem::path month = hostPath(MarchFile);
    std::filesystem::path aside = month;
    aside += ".aside";
    std::filesystem::rename(month, aside);
    std::filesystem::create_directory(month);

    ProfitRequest next = request();
    next.time = toStdTime(23, 59, 59);
    const ProfitExport refused = sales::exportToProfit(MarchFile, next);
    EXPECT_NE(refused.failure.find("RV43503.DBF"), std::string::npos) << refused.failure;
    EXPECT_EQ(refused.failure.find(hostPath(".\\PROFIT").string()), std::string::npos) << refused.failure;
    EXPECT_EQ(marked(), (std::vector<Long> { 1, 2, 3, 4, 5, 10 }));
    File<ProfitPendiente> runs;
    ASSERT_TRUE(runs.open());
    EXPECT_EQ(runs.records(), 1);

    std::filesystem::remove(month);
    std::filesystem::rename(aside, month);
    const ProfitExport finished = sales::exportToProfit(MarchFile, next);
    ASSERT_EQ(finished.failure, "");
    EXPECT_EQ(documentsInProfitFolder(), eachOfTheFiveOnce());
    EXPECT_EQ(marked(), (std::vector<Long> { 1, 2, 3, 4, 5, 10 }));
    EXPECT_EQ(runs.records(), 0);
}

// One run at a time on the installation: while one holds it, a second, of this process or another,
// is refused with a text for the clerk, and writes and marks nothing.
TEST_F(ProfitExportTest, aSecondRunIsRefusedWhileOneGoesOn)
{
    Status status;
    auto held = sales::ProfitRunHold::take(status);
    ASSERT_TRUE(held) << status.message;
    const ProfitExport refused = sales::exportToProfit(MarchFile, request());
    EXPECT_EQ(refused.failure, sales::ProfitRunInUse);
    EXPECT_EQ(marked(), std::vector<Long> { 10 });
    EXPECT_FALSE(std::filesystem::exists(hostPath(MarchFile)));
    held.reset();
    EXPECT_EQ(sales::exportToProfit(MarchFile, request()).failure, "");
}

// A file that cannot be written, or a value a column cannot hold: the failure names it, nothing is
// marked, and the month's file is as it was.
TEST_F(ProfitExportTest, aFailureMarksNothingAndLeavesTheMonthsFile)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        Long firstRegister;
        const char* told;
    };
    const Case cases[] = {
        { "total of a thousand million", [] { change(4, [](CabMov& h) { h.TOTAL = 1e9; }); }, 1,
            "EL DOCUMENTO FA 001-0000104 (MOVIMIENTO 4) TIENE UN VALOR QUE NO CABE EN LA COLUMNA TOTAL" },
        { "rate of 100", [] { rate(March(6), 100); }, 1,
            "(MOVIMIENTO 5) TIENE UN VALOR QUE NO CABE EN LA COLUMNA TCAMBIO" },
        { "row number past five digits", [] {}, 99998,
            "(MOVIMIENTO 3) TIENE UN VALOR QUE NO CABE EN LA COLUMNA REGISTRO" },
        // The new file's name must last through a power cut before the marks are committed.
        { "the folder not flushed after the new file's rename", [] { failingFolderSyncCountdown() = 1; }, 1,
            "NO SE PUDO GUARDAR EN EL DISCO LA CARPETA" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store_.reset(); // a store of its own for each case
        store_ = std::make_unique<StockTestStore>();
        SetUp();
        ASSERT_EQ(sales::exportToProfit(MarchFile, request()).failure, "");
        const std::string previous = monthFile();
        for (Long n : { 1, 2, 3, 4, 5 })
            mark(n, "");
        c.make();
        const ProfitExport refused = sales::exportToProfit(MarchFile, request(c.firstRegister));
        failingFolderSyncCountdown() = 0;
        EXPECT_THAT(refused.failure, HasSubstr(c.told));
        EXPECT_EQ(marked(), std::vector<Long> { 10 });
        EXPECT_EQ(monthFile(), previous);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hostPath(".\\PROFIT")), {}), 1);
    }

    // PROFIT cannot be made: a file stands where its folder would be.
    std::filesystem::remove_all(hostPath(".\\PROFIT"));
    std::ofstream(hostPath(".\\PROFIT")) << "not a folder";
    const ProfitExport unwritable = sales::exportToProfit(MarchFile, request());
    EXPECT_NE(unwritable.failure, "");
    EXPECT_EQ(marked(), std::vector<Long> { 10 });
}

} // namespace
} // namespace vlm::test
