/*
 * Checks the collection, payment and cheque reports against prepared case folders. A test loads a
 * folder into the data files, runs a selection, a report pass or a spreadsheet export, and
 * compares the result with expected rows, expected bytes or figures written in the test. Some
 * tests first add or change a record to reach a case the folder does not hold. The figures depend
 * on the folders' contents, so a change to a case's data has to be matched here.
 */
#include "accounts/cheque_lists.h"
#include "accounts/collection_kinds.h"
#include "accounts/payment_line_reports.h"
#include "accounts/received_cheques.h"
#include "accounts/report_sums.h"
#include "accounts/tests/support/case_tables.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/contacto.h"
#include "dictionary/tests/dbase_test_support.h"
#include "dictionary/tests/engine_fixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace vlm::test {
namespace {

using namespace vlm::accounts;

// The firm's data as a case folder holds it.
class CaseFolder : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }
    static void load(const std::string& name) { loadAccountCase(cases / name); }
    // The path starts at the cases folder and so includes the case's own name, as in
    // cartera/RepCxC01.txt, whereas load takes just the folder.
    static std::vector<RepCxC01> expectedRows(const std::string& file) { return readCaseTable<RepCxC01>(cases / file); }
    static std::string bytesOf(const std::filesystem::path& path)
    {
        // Binary mode keeps line ends and end marks as they are on disk, which a byte comparison
        // needs. A file that cannot be opened gives an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Which collections each kind takes: GENERAL all, every other kind only its own whole codes.
TEST(CollectionKinds, eachKindTakesItsOwnCodesAndGeneralTakesEvery)
{
    // Each digit in the table below answers for the code at the same position. A lone C must not
    // pass for CH, and a blank code belongs to GENERAL alone.
    const std::vector<std::string> codes = { "EF", "CH", "LE", "RE", "GF", "NC", "  ", "C" };
    const std::map<std::string, std::string> takes = {
        // kind          EF CH LE RE GF NC blank "C"
        { "REAL", "11000000" },
        { "CHEQUES", "01000000" },
        { "LETRAS", "00100000" },
        { "EFECTIVO", "10000000" },
        { "RETENCIONES", "00010000" },
        { "GENERAL", "11111111" },
    };
    // A kind added to the program must get a row here too: the count fails without it, and at()
    // throws for a name that is not in the table.
    ASSERT_EQ(collectionKinds().size(), takes.size());
    for (const CollectionKind& kind : collectionKinds())
        for (std::size_t i = 0; i < codes.size(); ++i)
            EXPECT_EQ(kindTakes(kind.name, codes[i]), takes.at(std::string(kind.name))[i] == '1')
                << kind.name << " × \"" << codes[i] << "\"";
    EXPECT_EQ(collectionKinds().front().name, "REAL");
}

// One export to check: the case folder to load and the call that writes its table. The call
// returns an empty text on success and a message otherwise.
struct TableCase {
    const char* folder;
    std::function<std::string(const std::filesystem::path&)> exportTo;
};

class SpreadsheetTables : public CaseFolder, public ::testing::WithParamInterface<TableCase> { };

// The whole table byte for byte (its header's date aside): columns, OEM code page, records, end mark.
TEST_P(SpreadsheetTables, writeTheCaseFoldersTableByteForByteIntoAFolderMadeForIt)
{
    const TableCase& table = GetParam();
    load(table.folder);
    const std::filesystem::path target = folder() / "EXCEL" / "table.dbf";
    // The EXCEL folder must not exist yet, or the test would not show that the export creates it.
    ASSERT_FALSE(std::filesystem::exists(target.parent_path()));
    // Taken before the export because the table's header carries the date of writing, which the
    // expected file cannot know.
    const std::string before = vlm::testing::todayStamp();
    ASSERT_EQ(table.exportTo(target), "");
    vlm::testing::expectFileBytes(bytesOf(target), bytesOf(cases / table.folder / "expected.dbf"), before);
}

INSTANTIATE_TEST_SUITE_P(Exports, SpreadsheetTables,
    ::testing::Values(TableCase { "cobros",
                          [](const std::filesystem::path& path) {
                              // The choice is first day, last day, kind and salesman, where 0
                              // takes every salesman.
                              return exportCollections({ caseDay(3, 2), caseDay(3, 5), "REAL", 0 }, path, nullptr);
                          } },
        TableCase { "pagos",
            [](const std::filesystem::path& path) {
                return exportPayments(caseDay(3, 2), caseDay(3, 5), 0, path, nullptr);
            } }),
    [](const auto& info) { return std::string(info.param.folder); });

TEST_F(CaseFolder, readBackTheNamesWithTheirAccentsAndTheAmountsAsStored)
{
    load("pagos");
    const std::filesystem::path target = hostPath(PaymentTableName);
    ASSERT_EQ(exportPayments(caseDay(3, 2), caseDay(3, 5), 0, target, nullptr), "");
    auto rows = DbfFile<PAGOS>::readAll(target, PAGOS_file);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3U);
    // The accented letters go out through the table's OEM code page and must come back unchanged.
    EXPECT_EQ((*rows)[0].PROVEEDOR.str(), "FÉRREOS PEÑA S.R.L.");
    EXPECT_EQ((*rows)[1].PROVEEDOR.str(), "IMPORTADORA ÉBANO Y ÑANDÚ E.I.R.L.");
    // Three decimals must survive; rounding to cents would give 458.39.
    EXPECT_EQ((*rows)[1].PAGADO, 458.393);
    EXPECT_EQ((*rows)[2].PROVEEDOR.str(), "") << "a supplier that is gone gives a blank name";
}

// A table that cannot be written is reported, and what it held before stays.
TEST_F(CaseFolder, aTableThatCannotBeWrittenIsReportedAndKeepsWhatItHeld)
{
    load("cobros");
    const std::filesystem::path target = hostPath(CollectionTableName);
    ASSERT_EQ(exportCollections({ caseDay(3, 2), caseDay(3, 5), "REAL", 0 }, target, nullptr), "");
    // The bytes of a good export, kept so that the failed one below can be shown to leave them in
    // place.
    const std::string previous = bytesOf(target);

    // A plain file takes the name that the path below needs as a folder, so the folder cannot be
    // made. The stream is a temporary and closes at the end of this statement.
    std::ofstream(folder() / "blocked") << "a file where a folder should be";
    EXPECT_NE(
        exportCollections({ caseDay(3, 2), caseDay(3, 5), "REAL", 0 }, folder() / "blocked" / "Cobros.dbf", nullptr),
        "");

    // An amount no numeric column of the table can hold refuses the whole table.
    File<DCtaCte> lines;
    ASSERT_TRUE(lines.open());
    // The line has to be selected for its amount to matter: 3 March lies within 2 to 5 March, and
    // REAL takes EF.
    lines.rec.NROMOV = 101;
    lines.rec.FECHA = caseDay(3, 3);
    lines.rec.DOCCOD = "EF";
    lines.rec.PAGO = 1e15;
    ASSERT_TRUE(lines.add());
    EXPECT_NE(exportCollections({ caseDay(3, 2), caseDay(3, 5), "REAL", 0 }, target, nullptr), "");
    // The refused export went to the same target, and the earlier table is still there byte for
    // byte.
    EXPECT_EQ(bytesOf(target), previous);
}

// With a salesman chosen, the printed list keeps his accounts only and drops an account whose sales
// document is gone; the export takes every salesman.
TEST_F(CaseFolder, theSalesmanNarrowsThePrintedListButNotTheExport)
{
    load("cobros");
    File<CabMov> documents;
    ASSERT_TRUE(documents.open());
    // Only accounts 101 and 102 get a sales document. Salesman 7 owns the first and 8 the second,
    // so 7 should leave 101 alone in the printed list.
    for (const auto& [movement, salesman] : std::vector<std::pair<Long, Long>> { { 101, 7 }, { 102, 8 } }) {
        documents.clear();
        documents.rec.NROMOV = movement;
        documents.rec.VENCOD = salesman;
        ASSERT_TRUE(documents.add());
    }
    const CollectionChoice choice { caseDay(3, 2), caseDay(3, 5), "GENERAL", 7 };
    // The second argument selects the printed list's path, where the salesman counts. The export's
    // path further down passes false with the same choice.
    const LineSelection printed = selectCollections(choice, true);
    ASSERT_TRUE(printed.status);
    std::vector<std::string> codes;
    for (const AccountLine& line : printed.lines) {
        EXPECT_EQ(line.account.NROMOV, 101);
        codes.push_back(line.line.DOCCOD.str());
    }
    // GENERAL takes every code, so the line with a blank code and the one with a lone C are listed
    // as well.
    EXPECT_EQ(codes, (std::vector<std::string> { "EF", "RE", "", "C" }));
    EXPECT_EQ(selectCollections(choice, false).lines.size(), 6U) << "104's document is gone, yet it is exported";
}

TEST_F(CaseFolder, theSupplierChoiceNarrowsBothPathsAndItsEndsAreIncluded)
{
    load("pagos");
    // The range ends on the 3rd and the supplier is 602, which leaves one line. With supplier 0
    // and the range up to the 5th there are three.
    const LineSelection one = selectPayments(caseDay(3, 2), caseDay(3, 3), 602);
    ASSERT_EQ(one.lines.size(), 1U);
    EXPECT_EQ(one.lines[0].line.DOCCOD.str(), "TR");
    EXPECT_EQ(selectPayments(caseDay(3, 2), caseDay(3, 5), 0).lines.size(), 3U);
    EXPECT_TRUE(selectPayments(caseDay(3, 6), caseDay(3, 2), 0).lines.empty())
        << "a range turned round selects nothing";

    const std::filesystem::path target = hostPath(PaymentTableName);
    // The same narrowing through the export: supplier 601 alone leaves one row in the table.
    ASSERT_EQ(exportPayments(caseDay(3, 2), caseDay(3, 5), 601, target, nullptr), "");
    auto rows = DbfFile<PAGOS>::readAll(target, PAGOS_file);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1U);
    EXPECT_EQ((*rows)[0].DCOD.str(), "CH");
}

// The rows the printed lists read, and their sums: per contact and overall, soles and dollars in one
// figure.
TEST_F(CaseFolder, thePrintedCollectionsCarryTheLineAndTheirSumsMixCurrencies)
{
    load("cobros");
    const LineSelection selected = selectCollections({ caseDay(3, 1), caseDay(3, 6), "GENERAL", 0 }, false);
    const std::vector<RepCxC01> rows = paidLineRows(selected.lines);
    ASSERT_EQ(rows.size(), 8U);
    // The third row is checked field by field because it is a cheque with its own number, exchange
    // rate and remark.
    const RepCxC01& cheque = rows[2];
    EXPECT_EQ(cheque.NROMOV, 102);
    EXPECT_EQ(cheque.CONCOD, 502);
    EXPECT_EQ(cheque.NUMERO, 88);
    EXPECT_EQ(cheque.NUMERO2.str(), "00451234");
    EXPECT_EQ(cheque.PAGOS, 100.5);
    EXPECT_EQ(cheque.TC, 3.745);
    EXPECT_EQ(cheque.TOTAL, 100.5);
    EXPECT_EQ(cheque.OBSERVACION.str(), "CHEQUE DIFERIDO");

    const AppliedSums sums = appliedSums(rows);
    // The six amounts of contact 501 make 461. With 100.5 and 80.1 from the other two contacts the
    // overall sum is 641.6, whatever currency each line is in.
    EXPECT_DOUBLE_EQ(sums.byContact.at(501), 50 + 300 + 30 + 10 + 11 + 60);
    EXPECT_DOUBLE_EQ(sums.byContact.at(502), 100.5);
    EXPECT_DOUBLE_EQ(sums.byContact.at(599), 80.1);
    EXPECT_DOUBLE_EQ(sums.overall, 461 + 100.5 + 80.1);
}

TEST_F(CaseFolder, chequesInPortfolioAreThoseDepositedAfterTheDate)
{
    load("cartera");
    // The first date is the day the portfolio is looked at; the other two bound the cheques
    // considered.
    const WorkRows held = portfolioRows(caseDay(3, 10), caseDay(3, 1), caseDay(3, 31));
    ASSERT_TRUE(held.status);
    expectSameRows(held.rows, expectedRows("cartera/RepCxC01.txt"));
    const CurrencyTotals sums = portfolioSums(held.rows);
    EXPECT_DOUBLE_EQ(sums.soles, 110);
    // The dollar total is 130 + 160 = 290.
    EXPECT_DOUBLE_EQ(sums.dollars, 130 + 160) << "a blank currency counts as dollars";
    // Looked at on the 31st, the last day of the range, no cheque in it is deposited later, so the
    // list is empty.
    EXPECT_TRUE(portfolioRows(caseDay(3, 31), caseDay(3, 1), caseDay(3, 31)).rows.empty());
}

TEST_F(CaseFolder, availabilityFollowsEachAccountsCollectionsInLineOrder)
{
    load("disponibilidad");
    const AvailabilityRun run = availabilityPass(caseDay(3, 2), caseDay(3, 6));
    ASSERT_TRUE(run.work.status);
    // The accounts come once each and in ascending order, however many collections they have.
    EXPECT_EQ(run.accounts, (std::vector<Long> { 401, 402, 403, 404 }));
    expectSameRows(run.work.rows, expectedRows("disponibilidad/RepCxC01.txt"));
}

// The same cheque deposited on the own bank counts as such, and still in its day's availability.
TEST_F(CaseFolder, aChequeOnTheOwnBankMovesToItsTotalAndStaysAvailableOnItsDay)
{
    load("disponibilidad");
    File<DCtaCte> lines;
    ASSERT_TRUE(lines.open());
    lines.rec.NROMOV = 401;
    // Goes to just before the first line of movement 401, matching on the first key field only.
    // The loop below needs no body: its condition reads on until a CH line is in the buffer, and
    // that line is then changed and put back.
    lines.setAtPrefix("KeyNroMov", 1, PrefixEdge::BeforeFirst);
    while (lines.next() && lines.rec.DOCCOD != "CH") { }
    lines.rec.CODBAN = OwnBank;
    ASSERT_TRUE(lines.put());

    const std::vector<RepCxC01> rows = availabilityPass(caseDay(3, 2), caseDay(3, 6)).work.rows;
    // The checks below reach three rows back from the last one, so there must be at least four.
    ASSERT_GE(rows.size(), 4U);
    const RepCxC01* const last = &rows.back();
    EXPECT_EQ(last[-3].COBRADO, 1067.5);
    // With one cheque moved to the own bank, the whole 350 falls in the CH/MB total and nothing is
    // left for the other cheque total. The last row still shows 350 for 8 March, so availability
    // does not depend on the bank.
    EXPECT_EQ(last[-2].COBRADO, 350) << "COBRADO CH/MB: both cheques";
    EXPECT_EQ(last[-1].COBRADO, 0) << "COBRADO EN CHEQUES: none";
    EXPECT_EQ(last->COBRADO, 350);
    EXPECT_EQ(last->FCHDIS, caseDay(3, 8));
}

TEST_F(CaseFolder, aRangeTurnedRoundGivesOnlyTheThreeSummaryRowsAtZero)
{
    load("disponibilidad");
    const AvailabilityRun run = availabilityPass(caseDay(3, 6), caseDay(3, 2));
    EXPECT_TRUE(run.accounts.empty());
    // The summary rows are written even when no account is selected, so a turned range gives zeros
    // and not an empty report.
    ASSERT_EQ(run.work.rows.size(), 3U);
    for (const RepCxC01& row : run.work.rows) {
        EXPECT_EQ(row.DETALLE.str(), "2");
        EXPECT_EQ(row.COBRADO, 0);
    }
}

TEST_F(CaseFolder, chequesToPayLeaveOutCashedAndAnnulledOnesAndGroupByDeferredDate)
{
    load("cheques");
    const WorkRows all = chequesToPay(caseDay(3, 1), caseDay(3, 31), "TODOS");
    ASSERT_TRUE(all.status);
    expectSameRows(all.rows, expectedRows("cheques/to_pay.txt"));

    std::vector<Long> deferred;
    for (const RepCxC01& row : chequesToPay(caseDay(3, 1), caseDay(3, 31), "DIFERIDO").rows)
        deferred.push_back(row.NUMERO);
    EXPECT_EQ(deferred, (std::vector<Long> { 1001, 3001 }));

    const ChequeSums sums = chequeSumsByDate(all.rows);
    // Two deferred dates make two groups. Soles are 500 + 45 = 545, and the 120 dollars all fall
    // on the 10th.
    ASSERT_EQ(sums.byGroup.size(), 2U);
    EXPECT_DOUBLE_EQ(sums.byGroup.at(caseDay(3, 10)).soles, 500);
    EXPECT_DOUBLE_EQ(sums.byGroup.at(caseDay(3, 10)).dollars, 120);
    EXPECT_DOUBLE_EQ(sums.byGroup.at(caseDay(3, 15)).soles, 45);
    EXPECT_DOUBLE_EQ(sums.overall.soles, 545);
    EXPECT_DOUBLE_EQ(sums.overall.dollars, 120);
}

TEST_F(CaseFolder, chequesByBankListEveryStateAndCountOnlyTheIssuedOnes)
{
    load("cheques");
    ChequeBankChoice every { 0, "", "TODOS", 0, caseDay(3, 1), caseDay(3, 6) };
    const WorkRows all = chequesByBank(every);
    ASSERT_TRUE(all.status);
    expectSameRows(all.rows, expectedRows("cheques/by_bank.txt"));

    const ChequeSums sums = chequeSumsByBank(all.rows);
    EXPECT_DOUBLE_EQ(sums.byGroup.at(0).soles, 45) << "a cheque without a bank keeps a group of its own";
    EXPECT_DOUBLE_EQ(sums.byGroup.at(1).soles, 500);
    EXPECT_DOUBLE_EQ(sums.byGroup.at(1).dollars, 120);
    EXPECT_DOUBLE_EQ(sums.byGroup.at(2).soles, 0) << "cashed and annulled cheques are listed, not added";
    EXPECT_DOUBLE_EQ(sums.byGroup.at(2).dollars, 70);
    // Soles are 45 + 500 + 0 = 545 and dollars 120 + 70 = 190. Cheques that are listed but not
    // issued add nothing.
    EXPECT_DOUBLE_EQ(sums.overall.soles, 545);
    EXPECT_DOUBLE_EQ(sums.overall.dollars, 190);

    const auto numbers = [](ChequeBankChoice choice) {
        std::vector<Long> out;
        for (const RepCxC01& row : chequesByBank(choice).rows)
            out.push_back(row.NUMERO);
        return out;
    };
    // One set of filters and the cheque numbers it must leave, in report order. The first four
    // rows each use a single filter; the last combines all four and leaves only 2001.
    struct Narrowing {
        Long bank;
        const char* currency;
        const char* type;
        Long conceptCode;
        std::vector<Long> cheques;
    };
    for (const Narrowing& n : std::vector<Narrowing> {
             { 2, "", "TODOS", 0, { 2001, 2002, 2003 } },
             { 0, "ME", "TODOS", 0, { 1002, 2003 } },
             { 0, "", "COMERCIAL", 0, { 1002, 2002 } },
             { 0, "", "TODOS", 2, { 1002, 2002 } },
             { 2, "MN", "DIFERIDO", 1, { 2001 } },
         }) {
        // All four filters are set on every pass, so none is carried over from the row before. The
        // dates stay as they were given above.
        every.bank = n.bank;
        every.currency = n.currency;
        every.type = n.type;
        every.conceptCode = n.conceptCode;
        EXPECT_EQ(numbers(every), n.cheques) << n.bank << " " << n.currency << " " << n.type << " " << n.conceptCode;
    }
}

} // namespace
} // namespace vlm::test
