/*
 * Follows the purchase register from a single header's amounts, through the rows picked for a
 * range of dates, to the dBASE table and the work file made of them. The amounts test needs no
 * store and builds its headers in memory; the others share the documents that addAll() puts into a
 * new store for each test. Rows come in a fixed order that the tests index into: for March by
 * document date, row 2 is the dollar factura and row 4 the annulled boleta. A document added to
 * that set shifts these positions and changes the expected tables and totals.
 */
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/rounding.h"
#include "dictionary/tests/dbase_test_support.h"
#include "dictionary/tests/support/source_folder.h"
#include "purchases/purchase_register.h"
#include "register_documents.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {
namespace {

using purchases::RegisterAmounts;
using purchases::RegisterDate;

// The rate goes into DOLVEN and the percent into PIGV; the defaults of 1 and 18 let soles cases
// leave both out.
CabMov header(
    const char* moncod, const char* doccod, Real biog, Real bioe, Real igv, Real total, Real rate = 1, Real pigv = 18)
{
    CabMov cab;
    cab.MONCOD = moncod;
    cab.DOCCOD = doccod;
    cab.BIOG = biog;
    cab.BIOE = bioe;
    cab.IGV = igv;
    cab.TOTAL = total;
    cab.DOLVEN = rate;
    cab.PIGV = pigv;
    return cab;
}

// Only TOTAL is rounded before comparing, as a sum of rounded figures can carry a binary
// remainder. The other four are compared as they come, so registerAmounts has to deliver them
// already rounded.
void expectAmounts(const RegisterAmounts& got, const RegisterAmounts& want, const std::string& what)
{
    EXPECT_DOUBLE_EQ(got.BIOG, want.BIOG) << what;
    EXPECT_DOUBLE_EQ(got.BIOE, want.BIOE) << what;
    EXPECT_DOUBLE_EQ(got.IGV, want.IGV) << what;
    EXPECT_DOUBLE_EQ(got.BV, want.BV) << what;
    EXPECT_DOUBLE_EQ(roundCents(got.TOTAL), want.TOTAL) << what;
}

TEST(RegisterAmounts, SolesAsStoredDollarsByTheRateEachRoundedBoletasInBvCreditNotesLowered)
{
    // The braces of want fill BIOG, BIOE, IGV, BV and TOTAL in that order.
    struct Case {
        const char* what;
        CabMov cab;
        RegisterAmounts want;
    };
    // At 3.456 a base of 100 gives 345.60, its 18 % is 62.208 and becomes 62.21, and the total is
    // 407.81; the header's IGV of 17 would have given 58.75. A boleta puts its whole total into BV
    // and leaves the bases and IGV at zero: 17.10 x 3.456 = 59.0976, so 59.10. A credit note is
    // worked out the same way and then negated: 166.65 + 33.33 + 30.00 gives -229.98.
    const Case cases[] = {
        { "soles factura", header("MN", "FA", 100, 0, 18, 118), { 100, 0, 18, 0, 118 } },
        // The IGV of a dollar document comes from its percent, not from what the header holds.
        { "dollar factura at 3.456", header("ME", "FA", 100, 0, 17, 117, 3.456), { 345.60, 0, 62.21, 0, 407.81 } },
        { "dollar factura at 3.5", header("ME", "FA", 100, 0, 17, 117, 3.5), { 350, 0, 63, 0, 413 } },
        // Each product is rounded on its own and the total adds the rounded figures: 10.01 + 20.01 + 1.80,
        // where the unrounded 10.005 + 20.005 + 1.8009 would give 31.81.
        { "dollar factura with an exempt base", header("ME", "FA", 10.005, 20.005, 0, 0, 1),
            { 10.01, 20.01, 1.80, 0, 31.82 } },
        { "soles boleta", header("MN", "BV", 50, 0, 9, 59), { 0, 0, 0, 59, 59 } },
        { "dollar boleta", header("ME", "BV", 0, 0, 0, 17.10, 3.456), { 0, 0, 0, 59.10, 59.10 } },
        { "soles credit note", header("MN", "NC", 100, 0, 18, 118), { -100, 0, -18, 0, -118 } },
        { "dollar credit note", header("ME", "NC", 50, 10, 9, 69, 3.333), { -166.65, -33.33, -30.00, 0, -229.98 } },
        // Anything but "MN" is a foreign currency, as the purchase forms treat it.
        { "blank currency", header("", "FA", 10, 0, 1.8, 11.8, 2), { 20, 0, 3.6, 0, 23.6 } },
    };
    for (const Case& c : cases)
        expectAmounts(purchases::registerAmounts(c.cab), c.want, c.what);
}

class PurchaseRegister : public ::testing::Test, public RegisterDocuments {
protected:
    void SetUp() override
    {
        // The store has to exist before addAll() writes the documents. Being made here, it is new
        // for each test, and files left by one test do not reach the next.
        store_ = std::make_unique<StockTestStore>();
        addAll();
    }
    const std::filesystem::path& folder() const { return store_->folder(); }

    // Keeps the order of the rows, so comparing the result with a list checks the sorting as well
    // as the choice of documents.
    static std::vector<Long> numbers(const purchases::RegisterRows& got)
    {
        EXPECT_EQ(got.error, "");
        std::vector<Long> out;
        for (const auto& row : got.rows)
            out.push_back(row.header.NROMOV);
        return out;
    }
    static std::string bytesOf(const std::filesystem::path& path)
    {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as
        // an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::unique_ptr<StockTestStore> store_;
};

TEST_F(PurchaseRegister, TakesThePurchaseDocumentsOfTheRangeByTheChosenDate)
{
    struct Case {
        const char* what;
        RegisterDate by;
        StdDate from;
        StdDate to;
        std::vector<Long> listed;
    };
    const auto day = [](unsigned d) { return toStdDate(2024, 3, d); };
    // The cases on document dates 5 to 15 have documents dated exactly on both ends. Document 20
    // is listed only when the range starts at 0, being dated before March. WithoutDocumentDate
    // appears by entry date alone: its missing date must not pass for one that lies in a range
    // starting at 0.
    const Case cases[] = {
        { "March by document date: none without one", RegisterDate::Document, March1, March31,
            { FirstOfMarch, SolesFactura, DollarFactura, CreditNote, AnnulledBoleta, LastOfMarch } },
        { "March by entry date", RegisterDate::Entry, March1, March31,
            { FirstOfMarch, SolesFactura, DollarFactura, CreditNote, AnnulledBoleta, WithoutDocumentDate,
                LastOfMarch } },
        { "both ends included", RegisterDate::Document, day(5), day(15), { SolesFactura, DollarFactura, CreditNote } },
        { "one day", RegisterDate::Entry, day(12), day(12), { DollarFactura } },
        { "from after to", RegisterDate::Document, day(15), day(5), {} },
        { "from 0 still never lists a document without its date", RegisterDate::Document, 0, day(1),
            { 20, FirstOfMarch } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(purchases::purchaseRegisterRows(c.by, c.from, c.to)), c.listed) << c.what;
}

TEST_F(PurchaseRegister, RowsCarryTheSupplierByTheIntegerPartOfTheCodeBlankWhenGone)
{
    const auto got = purchases::purchaseRegisterRows(RegisterDate::Document, March1, March31);
    // An ASSERT, since the lines below index into the rows.
    ASSERT_EQ(got.rows.size(), 6u);
    // A missing supplier leaves the name and tax number blank but does not drop the document from
    // the register.
    EXPECT_EQ(got.rows[0].name.str(), "") << "supplier 99 does not exist";
    EXPECT_EQ(got.rows[0].ruc.str(), "");
    EXPECT_EQ(got.rows[2].name.str(), "IMPORTADORA SUR E.I.R.L.") << "code 58.7";
    EXPECT_EQ(got.rows[2].ruc.str(), "20987654321");
    EXPECT_TRUE(got.rows[4].annulled());
}

// The three callers write the same documents into the same table; they differ in the date they walk, the
// date columns, the tax number of an annulled document and the closing totals row.
struct TableCaller {
    const char* golden;
    // A reference, so the array holds no copy of the options. Binding it does not read them, which
    // makes the order in which globals are initialised irrelevant here.
    const purchases::RegisterTableOptions& options;
    const char* sample; // the name scripts/check-dbase-libreoffice reads it under
    // The table's values as text, written beside the sample for the script; no test in here
    // compares against it.
    const char* expectedCsv;
};

// FCHDOC is filled only when the walk goes by entry date, as otherwise FECHA already is the
// document date. The totals leave out the annulled boleta's 59: 28.6 + 118 + 407.81 - 118 + 1.18 =
// 437.59. By entry date the factura without a document date adds 11.80, which makes 449.39.
const TableCaller tableCallers[] = {
    { "RegCom-register.dbf", purchases::RegisterForPrintProgram, "REGCOM_R.DBF",
        "FECHA,FCHDOC,DOC,SERIE,NUMERO,RUC,RAZON,BIOG,BIOE,IGV,BV,TOTAL\n"
        "2024-03-01,,TK,012,0000007,,,20,5,3.6,0,28.6\n"
        "2024-03-05,,FA,001,0001001,20123456789,\"FERRETERÍA PEÑA S.A.C.\",100,0,18,0,118\n"
        "2024-03-10,,FA,001,0001002,20987654321,\"IMPORTADORA SUR E.I.R.L.\",345.6,0,62.21,0,407.81\n"
        "2024-03-15,,NC,001,0001003,20123456789,\"FERRETERÍA PEÑA S.A.C.\",-100,0,-18,0,-118\n"
        "2024-03-20,,BV,001,0001004,,ANULADO,0,0,0,59,59\n"
        "2024-03-31,,ND,001,0001007,20123456789,\"FERRETERÍA PEÑA S.A.C.\",1,0,0.18,0,1.18\n" },
    { "RegCom-document-date.dbf", purchases::ExportByDocumentDate, "REGCOM_D.DBF",
        "FECHA,FCHDOC,DOC,SERIE,NUMERO,RUC,RAZON,BIOG,BIOE,IGV,BV,TOTAL\n"
        "2024-03-01,,TK,012,0000007,,,20,5,3.6,0,28.6\n"
        "2024-03-05,,FA,001,0001001,20123456789,\"FERRETERÍA PEÑA S.A.C.\",100,0,18,0,118\n"
        "2024-03-10,,FA,001,0001002,20987654321,\"IMPORTADORA SUR E.I.R.L.\",345.6,0,62.21,0,407.81\n"
        "2024-03-15,,NC,001,0001003,20123456789,\"FERRETERÍA PEÑA S.A.C.\",-100,0,-18,0,-118\n"
        "2024-03-20,,BV,001,0001004,20987654321,ANULADO,0,0,0,59,59\n"
        "2024-03-31,,ND,001,0001007,20123456789,\"FERRETERÍA PEÑA S.A.C.\",1,0,0.18,0,1.18\n"
        ",,,,,,TOTAL S/.,366.6,5,65.99,0,437.59\n" },
    { "RegCom-entry-date.dbf", purchases::ExportByEntryDate, "REGCOM_E.DBF",
        "FECHA,FCHDOC,DOC,SERIE,NUMERO,RUC,RAZON,BIOG,BIOE,IGV,BV,TOTAL\n"
        "2024-03-02,2024-03-01,TK,012,0000007,,,20,5,3.6,0,28.6\n"
        "2024-03-06,2024-03-05,FA,001,0001001,20123456789,\"FERRETERÍA PEÑA S.A.C.\",100,0,18,0,118\n"
        "2024-03-12,2024-03-10,FA,001,0001002,20987654321,\"IMPORTADORA SUR E.I.R.L.\",345.6,0,62.21,0,407.81\n"
        "2024-03-15,2024-03-15,NC,001,0001003,20123456789,\"FERRETERÍA PEÑA S.A.C.\",-100,0,-18,0,-118\n"
        "2024-03-21,2024-03-20,BV,001,0001004,20987654321,ANULADO,0,0,0,59,59\n"
        "2024-03-25,,FA,001,0001005,20123456789,\"FERRETERÍA PEÑA S.A.C.\",10,0,1.8,0,11.8\n"
        "2024-03-31,2024-03-31,ND,001,0001007,20123456789,\"FERRETERÍA PEÑA S.A.C.\",1,0,0.18,0,1.18\n"
        ",,,,,,TOTAL S/.,376.6,5,67.79,0,449.39\n" },
};

TEST_F(PurchaseRegister, EachCallerWritesItsTableByteForByte)
{
    for (const TableCaller& caller : tableCallers) {
        // A dBASE header carries the date of its last update, so the golden file cannot match on
        // that by itself; the day is noted before the table is written and handed to the
        // comparison.
        const std::string before = vlm::testing::todayStamp();
        const auto table = folder() / "EXCEL" / "RegCom.dbf";
        std::string note;
        // All callers write to the same path, so from the second on each one also replaces the
        // table of the one before.
        ASSERT_EQ(purchases::writeRegisterTable(caller.options, March1, March31, table, &note), "") << caller.golden;
        EXPECT_EQ(note, "");
        vlm::testing::expectFileBytes(
            bytesOf(table), bytesOf(vlm::testing::sourceFolder(VELMOR_GOLDEN) / caller.golden), before);
        // scripts/check-dbase-libreoffice opens these very tables with LibreOffice and compares their values.
        if (const char* sampleDir = std::getenv("VELMOR_DBASE_SAMPLE_DIR")) {
            // Without overwrite_existing, copy_file would throw on a sample left by an earlier
            // run.
            std::filesystem::copy_file(table, std::filesystem::path(sampleDir) / caller.sample,
                std::filesystem::copy_options::overwrite_existing);
            // The name keeps the table's extension, as in REGCOM_R.DBF.csv. Binary mode keeps the
            // line ends as plain \n.
            std::ofstream(std::filesystem::path(sampleDir) / (std::string(caller.sample) + ".csv"), std::ios::binary)
                << caller.expectedCsv;
        }
    }
}

TEST_F(PurchaseRegister, TheTotalsRowLeavesAnnulledDocumentsOutAndTheRegisterHasNone)
{
    const auto rows = purchases::purchaseRegisterRows(RegisterDate::Document, March1, March31).rows;
    const auto exported = purchases::registerTable(rows, purchases::ExportByDocumentDate);
    // One row more than the documents: the totals row, which comes last.
    ASSERT_EQ(exported.size(), rows.size() + 1);
    const REGCOM& totals = exported.back();
    EXPECT_EQ(totals.RAZON.str(), "TOTAL S/.");
    // The totals row belongs to no day, and a date of 0 is written as a blank one.
    EXPECT_EQ(totals.FECHA.value, 0);
    EXPECT_EQ(totals.DOC.str(), "");
    EXPECT_DOUBLE_EQ(roundCents(totals.BV), 0) << "the only boleta is annulled";
    EXPECT_DOUBLE_EQ(roundCents(totals.TOTAL), 437.59);
    EXPECT_EQ(exported[4].RUC.str(), "20987654321") << "the export keeps an annulled document's tax number";
    EXPECT_EQ(exported[4].RAZON.str(), "ANULADO");

    // The trailing underscore is needed because register is a reserved word in C++.
    const auto register_ = purchases::registerTable(rows, purchases::RegisterForPrintProgram);
    ASSERT_EQ(register_.size(), rows.size());
    EXPECT_EQ(register_[4].RUC.str(), "") << "the register leaves it out";
    EXPECT_DOUBLE_EQ(register_[4].TOTAL, 59) << "an annulled document keeps its amounts";

    const auto empty = purchases::registerTable({}, purchases::ExportByEntryDate);
    ASSERT_EQ(empty.size(), 1u) << "an empty range still ends with its totals row";
    EXPECT_DOUBLE_EQ(empty[0].TOTAL, 0);
}

TEST_F(PurchaseRegister, EachRunReplacesTheWholeTableEvenWhileAnotherProgramHasItOpen)
{
    const auto table = folder() / "EXCEL" / "RegCom.dbf";
    ASSERT_EQ(purchases::writeRegisterTable(purchases::RegisterForPrintProgram, March1, March31, table), "");
    // Stays open until the test ends, so the second write has to succeed while the table is being
    // read elsewhere.
    std::ifstream heldByAnotherProgram(table, std::ios::binary);
    const auto day15 = toStdDate(2024, 3, 15);
    // Only the credit note is dated on the 15th. A single row read back shows that the six of the
    // first run were replaced and not added to.
    ASSERT_EQ(purchases::writeRegisterTable(purchases::RegisterForPrintProgram, day15, day15, table), "");
    const auto read = DbfFile<REGCOM>::readAll(table, REGCOM_file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].DOC.str(), "NC");
    EXPECT_DOUBLE_EQ((*read)[0].TOTAL, -118);

    // A table that cannot be written is told, and the previous one stays as it was.
    const std::string previous = bytesOf(table);
    // With a plain file of that name in the way, no folder "blocked" can be made, and the write
    // below has to return an error text.
    std::ofstream(folder() / "blocked") << "a file where a folder should be";
    EXPECT_NE(purchases::writeRegisterTable(
                  purchases::ExportByEntryDate, March1, March31, folder() / "blocked" / "RegCom.dbf"),
        "");
    EXPECT_EQ(bytesOf(table), previous);
}

TEST_F(PurchaseRegister, WorkRowsNameAnAnnulledDocumentAndKeepItsSupplierCode)
{
    const auto rows = purchases::purchaseRegisterRows(RegisterDate::Document, March1, March31).rows;
    ASSERT_EQ(rows.size(), 6u);
    const RepRegCV dollars = purchases::registerWorkRow(rows[2]);
    EXPECT_EQ(dollars.FECHA, toStdDate(2024, 3, 10));
    EXPECT_EQ(dollars.DOCCOD.str(), "FA");
    EXPECT_EQ(dollars.SERIE, 1);
    EXPECT_EQ(dollars.NUMERO, 1002);
    // The document holds code 58.7; the work row carries the code of the supplier it was matched
    // to.
    EXPECT_EQ(dollars.CONCOD, Sur);
    EXPECT_EQ(dollars.CONTACTO.str(), "IMPORTADORA SUR E.I.R.L.");
    EXPECT_DOUBLE_EQ(dollars.IGV, 62.21);
    EXPECT_EQ(dollars.ANULADO.str(), "");
    EXPECT_DOUBLE_EQ(dollars.RETENCION, 0);

    const RepRegCV annulled = purchases::registerWorkRow(rows[4]);
    // The word takes the place of the supplier's name, so CONCOD is the only link left to the
    // supplier. The amounts are not cleared either, and the separate ANULADO field marks the row.
    EXPECT_EQ(annulled.CONTACTO.str(), "ANULADO");
    EXPECT_EQ(annulled.ANULADO.str(), "ANULADO");
    EXPECT_EQ(annulled.CONCOD, Sur) << "the report still finds its tax number";
    EXPECT_DOUBLE_EQ(annulled.BV, 59);
}

TEST_F(PurchaseRegister, TheWorkFileHoldsOneRunsRowsAndAnotherWindowUsingItStopsTheRun)
{
    // Opens the work file for itself and lets go of it on return. Were it still open, the next
    // fill would be refused just as with another window.
    const auto stored = [] {
        File<RepRegCV> work;
        EXPECT_TRUE(work.open());
        std::vector<std::string> out;
        work.set("KeyFecha");
        while (work.next())
            out.push_back(work.rec.DOCCOD.str());
        return out;
    };
    const auto fill = [](StdDate from, StdDate to) {
        File<RepRegCV> work;
        // Declared after work, and so destroyed before it: the run holds a pointer to that file.
        WorkFileRun run({ &work });
        return purchases::fillRegisterWorkFile(run, work, from, to);
    };
    const auto day = [](unsigned d) { return toStdDate(2024, 3, d); };
    ASSERT_TRUE(fill(day(1), day(10)));
    EXPECT_EQ(stored(), (std::vector<std::string> { "TK", "FA", "FA" }));
    {
        // The block limits how long the other window holds the file. The same fill that is refused
        // inside it succeeds once the block has ended.
        File<RepRegCV> usedByAnotherWindow;
        ASSERT_TRUE(usedByAnotherWindow.open());
        const Status refused = fill(day(15), day(31));
        EXPECT_EQ(refused.code, ErrorCode::AccessDenied);
        EXPECT_NE(refused.message.find("RepRegCV"), std::string::npos) << refused.message;
    }
    EXPECT_EQ(stored(), (std::vector<std::string> { "TK", "FA", "FA" })) << "nothing written";
    ASSERT_TRUE(fill(day(15), day(31)));
    // The rows of days 1 to 10 are gone, so a run starts from an empty file. The factura entered
    // on the 25th is missing too, because the fill goes by document date and it has none.
    EXPECT_EQ(stored(), (std::vector<std::string> { "NC", "BV", "ND" }));
}

} // namespace
} // namespace vlm::test
