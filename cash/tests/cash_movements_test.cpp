// Movements written with their balance postings, the daily report's rows and the spreadsheet export,
// on either store.

#include "cash/cash_export.h"
#include "cash/daily_balances.h"
#include "cash/daily_report.h"
#include "cash/tests/cash_fixture.h"
#include "dictionary/tests/dbase_test_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace vlm::test {
namespace {

using namespace cash;

// Shared fixture with two boxes and one account of each kind: income, expense and dual. Its tests
// work with absolute balances, so every expected figure is the sum of the postings made in that
// test alone.
class CashMovements : public CashStore {
protected:
    void SetUp() override
    {
        CashStore::SetUp();
        addBox(1, "CAJA PRINCIPAL");
        addBox(12, "CAJA ÑAÑA DÓLARES");
        addAccount("VTA", "VENTAS DEL DÍA", "INGRESO");
        addAccount("GAS", "GASTOS DE COCINA Y AÑADIDOS", "EGRESO");
        addAccount("DUA", "CUENTA DUAL", "DUAL");
    }

    // Picks the running balance by currency; whatever is not "SOLES" reads the dollar column. The
    // string_view makes == compare the text, where two const char pointers would compare
    // addresses. A 0 from here does not tell an untouched box from one whose postings cancel out,
    // so tests that need the difference look at CODIGO_CAJA of the row instead.
    static Real running(Long box, const char* currency, StdDate day)
    {
        const SaldoCja row = balanceRow(box, day);
        return std::string_view(currency) == "SOLES" ? row.SALDO_ACTUAL_SOLES : row.SALDO_ACTUAL_DOLARES;
    }

    // The movement at `record`, read through a handle of its own as a form reads it.
    static void readAt(MovementFiles& files, std::int64_t record)
    {
        // ASSERT macros return from the enclosing function, which must be void, so the record
        // comes back through `files` and a failure here ends this helper, not the calling test.
        ASSERT_TRUE(files.open());
        // Leaves the record in movements.rec and the handle placed on it; the changes and deletes
        // in the tests act through that same handle.
        ASSERT_TRUE(files.movements.get(Position { -1, record, {} }));
    }
};

TEST_F(CashMovements, InsertChangeAndDeletePostToTheProcessingDaysRow)
{
    // The date typed on the movement and the day it is processed differ by a week, so the two
    // checks below show which one selects the balance row.
    const std::int64_t at = insertOn(Today, movement(1, "SOLES", Today - 7, "VTA", 50, 0));
    EXPECT_EQ(running(1, "SOLES", Today), 50) << "a movement dated last week posts to today";
    // A box code of 0 means there is no balance row for that day.
    EXPECT_EQ(balanceRow(1, Today - 7).CODIGO_CAJA, 0);

    MovementFiles files;
    readAt(files, at);
    // Copy taken before any edit: changeMovement needs the old box, currency and amounts to take
    // back what was posted, and rec is about to be overwritten.
    const Movimien before = files.movements.rec;
    files.movements.rec.MONTO_INGRESO = 0;
    files.movements.rec.MONTO_EGRESO = 30;
    // Refreshes the fields that depend on the amounts, with 3.5 as the exchange rate, so it has to
    // come after the edits and before the change is saved.
    deriveAtSave(files.movements.rec, 3.5, Today);
    // The income of 50 comes out and the expense of 30 goes in: 50 - 50 - 30 = -30.
    ASSERT_TRUE(changeMovement(files.movements, files.balances, before, Today).done());
    EXPECT_EQ(running(1, "SOLES", Today), -30);

    // Changing the expense of 30 into an income of 40 posts +30 and +40.
    const Movimien expense = files.movements.rec;
    files.movements.rec.MONTO_EGRESO = 0;
    files.movements.rec.MONTO_INGRESO = 40;
    deriveAtSave(files.movements.rec, 3.5, Today);
    ASSERT_TRUE(changeMovement(files.movements, files.balances, expense, Today).done());
    EXPECT_EQ(running(1, "SOLES", Today), 40);

    // A change that leaves the record as it was completes, and its postings cancel out.
    const Movimien same = files.movements.rec;
    ASSERT_TRUE(changeMovement(files.movements, files.balances, same, Today).done());
    EXPECT_EQ(running(1, "SOLES", Today), 40);

    // No earlier copy is passed to a delete. It takes the remaining 40 out again, and the balance
    // returns to 0.
    ASSERT_TRUE(deleteMovement(files.movements, files.balances, Today).done());
    EXPECT_EQ(running(1, "SOLES", Today), 0);
    EXPECT_EQ(files.movements.records(), 0);
    EXPECT_EQ(running(1, "DOLARES", Today), 0);
}

// A change that moves a movement to another box or currency takes the old amount out of the balance
// it was posted to and posts the new one to its own; a delete afterwards leaves every balance at 0.
TEST_F(CashMovements, AChangeOfBoxOrCurrencyTakesTheOldAmountOutOfTheOldBalance)
{
    struct Case {
        const char* what;
        Long box;
        const char* currency;
        Real income, expense; // the movement changed into, from an income of 100 soles in box 1
        Real box1Soles, box1Dollars, box12Soles, box12Dollars; // today's running balances after it
    };
    // Each case first loses the 100 from box 1 in soles. The last one then posts its expense to
    // that same balance, 100 - 100 - 30 = -30; the others post to a different one and leave box 1
    // in soles at 0.
    const std::vector<Case> cases {
        { "into 50 dollars", 1, "DOLARES", 50, 0, 0, 50, 0, 0 },
        { "into box 12", 12, "SOLES", 100, 0, 0, 0, 100, 0 },
        { "into an expense of box 12 in dollars", 12, "DOLARES", 0, 30, 0, 0, 0, -30 },
        { "neither box nor currency", 1, "SOLES", 0, 30, -30, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected balances and the record count of 0 after the delete hold only if nothing is
        // left over from the case before.
        startAfresh();
        const std::int64_t at = insertOn(Today, movement(1, "SOLES", Today, "DUA", 100, 0));
        MovementFiles files;
        readAt(files, at);
        const Movimien before = files.movements.rec;
        files.movements.rec.CODIGO_CAJA = c.box;
        files.movements.rec.MONEDA = c.currency;
        files.movements.rec.MONTO_INGRESO = c.income;
        files.movements.rec.MONTO_EGRESO = c.expense;
        deriveAtSave(files.movements.rec, 3.5, Today);
        ASSERT_TRUE(changeMovement(files.movements, files.balances, before, Today).done());
        EXPECT_EQ(running(1, "SOLES", Today), c.box1Soles);
        EXPECT_EQ(running(1, "DOLARES", Today), c.box1Dollars);
        EXPECT_EQ(running(12, "SOLES", Today), c.box12Soles);
        EXPECT_EQ(running(12, "DOLARES", Today), c.box12Dollars);

        ASSERT_TRUE(deleteMovement(files.movements, files.balances, Today).done());
        EXPECT_EQ(files.movements.records(), 0);
        // All four balances are read, not just the one last posted to. A delete that reversed the
        // original place would leave box 1 at -100 soles and the new balance still holding its
        // amount.
        for (const Long box : { 1, 12 })
            for (const char* currency : { "SOLES", "DOLARES" })
                EXPECT_EQ(running(box, currency, Today), 0) << box << " " << currency;
    }
}

// Both amounts end at 0, so nothing in them tells income from expense, yet the stored type must
// stay INGRESO. The postings are -100 and 0 on top of the first 100.
TEST_F(CashMovements, AnIncomeBroughtToZeroStoresZeroSolesAndPostsMinusThenZero)
{
    const std::int64_t at = insertOn(Today, movement(1, "SOLES", Today, "VTA", 100, 0));
    MovementFiles files;
    readAt(files, at);
    const Movimien before = files.movements.rec;
    files.movements.rec.MONTO_INGRESO = 0;
    deriveAtSave(files.movements.rec, 3.5, Today);
    ASSERT_TRUE(changeMovement(files.movements, files.balances, before, Today).done());
    // A second handle reads what the store holds; files.movements.rec would only show the buffer
    // just edited.
    File<Movimien> stored;
    ASSERT_TRUE(stored.open());
    ASSERT_TRUE(stored.get(Position { -1, at, {} }));
    EXPECT_EQ(stored.rec.TIPO_MOVIMIENTO, "INGRESO");
    EXPECT_EQ(stored.rec.MONTO_SOLES, 0);
    EXPECT_EQ(running(1, "SOLES", Today), 0);
}

TEST_F(CashMovements, AMovementOfAnotherDayIsNeitherChangedNorDeleted)
{
    // Processed yesterday, so with Today as the processing day both operations below must be
    // refused.
    const std::int64_t at = insertOn(Today - 1, movement(1, "SOLES", Today - 1, "VTA", 70, 0));
    MovementFiles files;
    readAt(files, at);
    const Movimien before = files.movements.rec;
    files.movements.rec.MONTO_INGRESO = 5;
    // Both calls run, change first and then delete, while the braced list is built, before the
    // loop body checks either result.
    for (const IntegrityResult& r : { changeMovement(files.movements, files.balances, before, Today),
             deleteMovement(files.movements, files.balances, Today) }) {
        EXPECT_EQ(r.outcome, IntegrityOutcome::Refused);
        EXPECT_EQ(r.subject, NotOfTheDayMessage);
    }
    File<Movimien> stored;
    ASSERT_TRUE(stored.open());
    ASSERT_TRUE(stored.get(Position { -1, at, {} }));
    // Compares the whole record, so the edit to 5 must not have reached the store in part either.
    EXPECT_EQ(stored.rec, before);
    EXPECT_EQ(balanceRow(1, Today).CODIGO_CAJA, 0) << "nothing posted today";
    EXPECT_EQ(running(1, "SOLES", Today - 1), 70);
}

// Two handles read the same record with an income of 10, and the first to save wins. The second
// save still passes the old copy, which no longer matches the stored record, and is turned down.
TEST_F(CashMovements, AChangeMadeMeanwhileByAnotherStationIsNotOverwrittenNorPosted)
{
    const std::int64_t at = insertOn(Today, movement(1, "DOLARES", Today, "DUA", 10, 0));
    MovementFiles mine;
    readAt(mine, at);
    const Movimien before = mine.movements.rec;

    MovementFiles other;
    readAt(other, at);
    other.movements.rec.MONTO_INGRESO = 25;
    deriveAtSave(other.movements.rec, 3.5, Today);
    // `before` was read through the other handle but serves here too, as both read the same stored
    // version.
    ASSERT_TRUE(changeMovement(other.movements, other.balances, before, Today).done());
    EXPECT_EQ(running(1, "DOLARES", Today), 25);

    mine.movements.rec.MONTO_INGRESO = 99;
    deriveAtSave(mine.movements.rec, 3.5, Today);
    const IntegrityResult r = changeMovement(mine.movements, mine.balances, before, Today);
    EXPECT_EQ(r.outcome, IntegrityOutcome::ChangedByOther);
    EXPECT_EQ(r.warning, 38);
    EXPECT_EQ(mine.movements.rec.MONTO_INGRESO, 25) << "the form shows the other station's version";
    // Had the refused change been posted, the balance would be 25 - 10 + 99 = 114.
    EXPECT_EQ(running(1, "DOLARES", Today), 25);
}

// The delete comes from a handle whose buffer still shows an expense of 15, while the store holds
// 60 and the balance is -60. Giving back 60 ends at 0; giving back the 15 from the buffer would
// leave -45.
TEST_F(CashMovements, ADeleteReversesTheMovementAsStoredNotAsTheFormReadIt)
{
    const std::int64_t at = insertOn(Today, movement(1, "SOLES", Today, "GAS", 0, 15));
    MovementFiles mine;
    readAt(mine, at);
    MovementFiles other;
    readAt(other, at);
    const Movimien before = other.movements.rec;
    other.movements.rec.MONTO_EGRESO = 60;
    deriveAtSave(other.movements.rec, 3.5, Today);
    ASSERT_TRUE(changeMovement(other.movements, other.balances, before, Today).done());
    ASSERT_TRUE(deleteMovement(mine.movements, mine.balances, Today).done());
    EXPECT_EQ(running(1, "SOLES", Today), 0);
}

// --- the daily report's rows

struct ReportRow {
    // The columns of a report row that the tests compare, with the account as a plain string.
    // Opening and closing rows have date 0 and an empty account.
    StdDate date;
    std::string account;
    Real income, expense, balance;
    bool operator==(const ReportRow&) const = default;
};
// Lets GoogleTest print readable rows when two vectors differ. It must stay in the namespace of
// ReportRow to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const ReportRow& r)
{
    return out << "{" << r.date << " " << r.account << " " << r.income << " " << r.expense << " " << r.balance << "}";
}

class CashDailyReport : public CashMovements {
protected:
    // Adds a movement as stored: dated `date`, saved on `processed`.
    static void stored(Long box, const char* currency, StdDate date, StdDate processed, Real income, Real expense,
        const char* account = "DUA")
    {
        Movimien m = movement(box, currency, date, account, income, expense, "obs");
        // Replaces the processing day set by movement(), so that a test can store an entry dated
        // on one day and saved on another.
        m.FECHA_PROCESO = processed;
        addRecord(m);
    }

    // Runs the report and reduces its rows to the compared columns. The texts of the first and
    // last rows are checked here, so each test using this helper covers them.
    static std::vector<ReportRow> rows(Long box, const char* currency, StdDate from, StdDate to)
    {
        File<Movimien> movements;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(movements.open());
        std::vector<RepCja01> out;
        EXPECT_TRUE(dailyReportRows(movements, { box, currency, from, to }, out));
        std::vector<ReportRow> shown;
        for (const RepCja01& r : out)
            shown.push_back({ r.FECHA, r.CODIGO_CUENTA.str(), r.INGRESO, r.EGRESO, r.SALDO });
        // front() and back() need at least one row. A range without movements still yields the
        // opening and the closing row.
        EXPECT_EQ(out.front().OBSERVACION, OpeningRowText);
        EXPECT_EQ(out.back().OBSERVACION, ClosingRowText);
        return shown;
    }
};

TEST_F(CashDailyReport, OpensWithWhatTheBoxHeldAndRunsToTheClosingTotals)
{
    stored(1, "SOLES", Today - 3, Today - 3, 500, 0);
    stored(1, "SOLES", Today, Today, 100, 0);
    stored(1, "SOLES", Today, Today, 0, 30);
    using R = std::vector<ReportRow>;
    // The 500 from three days before appears only as the opening balance: 500 + 100 = 600, then
    // 600 - 30 = 570. The closing row totals the range alone, 100 in and 30 out, but carries the
    // full balance of 570.
    EXPECT_EQ(rows(1, "SOLES", Today, Today),
        (R { { 0, "", 0, 0, 500 }, { Today, "DUA", 100, 0, 600 }, { Today, "DUA", 0, 30, 570 },
            { 0, "", 100, 30, 570 } }));
    // A range with no movement from its first day on still shows what the box holds.
    EXPECT_EQ(rows(1, "SOLES", Today + 1, Today + 5), (R { { 0, "", 0, 0, 570 }, { 0, "", 0, 0, 570 } }));
}

// Rows and opening balance go by the date of the movement, not by its processing day; box 2 and
// the dollar entry share days with the others but must not leak into the soles of box 1.
TEST_F(CashDailyReport, ABackDatedEntryCountsOnceInTheDayItIsDated)
{
    stored(1, "SOLES", Today - 5, Today - 5, 100, 0);
    stored(1, "SOLES", Today, Today, 50, 0);
    stored(1, "SOLES", Today - 2, Today + 1, 0, 20); // entered the day after, dated two days before
    stored(2, "SOLES", Today - 1, Today, 1000, 0); // another box on the same processing day
    stored(1, "DOLARES", Today - 1, Today, 7, 0); // the other currency
    using R = std::vector<ReportRow>;
    // The expense saved tomorrow but dated two days ago is already in the opening balance: 100 -
    // 20 = 80, then 80 + 50 = 130.
    EXPECT_EQ(rows(1, "SOLES", Today, Today),
        (R { { 0, "", 0, 0, 80 }, { Today, "DUA", 50, 0, 130 }, { 0, "", 50, 0, 130 } }));
    // With the range starting on its date, the same expense leaves the opening balance and becomes
    // a row: 100, then 80, then 130.
    EXPECT_EQ(rows(1, "SOLES", Today - 2, Today),
        (R { { 0, "", 0, 0, 100 }, { Today - 2, "DUA", 0, 20, 80 }, { Today, "DUA", 50, 0, 130 },
            { 0, "", 50, 20, 130 } }));
    EXPECT_EQ(rows(1, "DOLARES", Today - 1, Today),
        (R { { 0, "", 0, 0, 0 }, { Today - 1, "DUA", 7, 0, 7 }, { 0, "", 7, 0, 7 } }));
}

TEST_F(CashDailyReport, OnlyANegativeRunningBalanceIsRoundedAndABothZeroRowPrintsNoBand)
{
    stored(1, "SOLES", Today, Today, 0, 10.004);
    stored(1, "SOLES", Today, Today, 0, 0);
    // The sum continues from the rounded balance: -10.004 became -10.0, and -10.0 + 20.008 =
    // 10.008. Carrying on from the unrounded figure would give 10.004.
    stored(1, "SOLES", Today, Today, 20.008, 0);
    File<Movimien> movements;
    ASSERT_TRUE(movements.open());
    std::vector<RepCja01> out;
    ASSERT_TRUE(dailyReportRows(movements, { 1, "SOLES", Today, Today }, out));
    // Opening, three movements and closing. An ASSERT, because the lines below index into `out`
    // and `bands`.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[1].SALDO, -10.0);
    EXPECT_EQ(out[2].SALDO, -10.0);
    EXPECT_DOUBLE_EQ(out[3].SALDO, 10.008) << "a balance of 0 or above is not rounded";
    // The movement with both amounts at 0 keeps its row and balance in the report but gets no band
    // of its own.
    const std::vector<DailyReportBand> bands { DailyReportBand::Opening, DailyReportBand::Expense,
        DailyReportBand::None, DailyReportBand::Income, DailyReportBand::Closing };
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(bandOf(out[i]), bands[i]) << i;
}

// --- the spreadsheet export

class CashExport : public CashMovements {
protected:
    // For box 1 in soles from 1 to 10 December only the first two movements qualify; the next
    // three each fail on one condition: currency, box or date. The 2 December entry is stored
    // before that of 1 December, so stored order and date order differ.
    void SetUp() override
    {
        CashMovements::SetUp();
        stored(1, "SOLES", toStdDate(2026, 12, 2), "VTA", 1250000.5, 0, "VENTA MOSTRADOR Ñ", 3.381);
        stored(1, "SOLES", toStdDate(2026, 12, 1), "GAS", 0, 12.3, "COMPRA DE PAPAS ÁÉÍÓÚ", 3.381);
        stored(1, "DOLARES", toStdDate(2026, 12, 1), "VTA", 100, 0, "otra moneda", 3.381);
        stored(2, "SOLES", toStdDate(2026, 12, 1), "VTA", 9, 0, "otra caja", 3.381);
        stored(1, "SOLES", toStdDate(2026, 12, 20), "VTA", 9, 0, "después del rango", 3.381);
        stored(12, "DOLARES", toStdDate(2026, 12, 3), "ZZZ", 0, 4.5, "cuenta que no existe", 3.4);
    }
    static void stored(Long box, const char* currency, StdDate date, const char* account, Real income, Real expense,
        const char* note, Real rate)
    {
        addRecord(movement(box, currency, date, account, income, expense, note, rate));
    }
    // Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
    // string, so two missing files would compare equal.
    std::string bytesOf(const std::string& name) const
    {
        std::ifstream in(folder() / "EXCEL" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(CashExport, WritesTheTableAndItsCopyWithTheSameRows)
{
    // A dBASE header carries the date of its last update, which a fixed golden file cannot match.
    // The day is taken before the export runs and handed to both comparisons.
    const std::string before = vlm::testing::todayStamp();
    std::string note;
    ASSERT_EQ(exportCash({ 1, "SOLES", toStdDate(2026, 12, 1), toStdDate(2026, 12, 10) }, &note), "");
    EXPECT_EQ(note, "");
    std::ifstream golden(VELMOR_GOLDEN "/MovCaja.dbf", std::ios::binary);
    const std::string expected(std::istreambuf_iterator<char>(golden), {});
    vlm::testing::expectFileBytes(bytesOf("MovCaja.dbf"), expected, before);
    vlm::testing::expectFileBytes(bytesOf("CJA01SOL.DBF"), expected, before);
    // The copy's name is CJA, the box in two digits and the first three letters of the currency:
    // box 1 in soles gives CJA01SOL.
    EXPECT_EQ(cashExportCopy(1, "SOLES"), ".\\EXCEL\\CJA01SOL.DBF");
}

TEST_F(CashExport, NamesTheCopyAfterBoxAndCurrencyAndLeavesBlankNamesMissing)
{
    ASSERT_EQ(exportCash({ 12, "DOLARES", toStdDate(2026, 12, 1), toStdDate(2026, 12, 31) }, nullptr), "");
    const CashExportRows rows = cashExportRows({ 12, "DOLARES", toStdDate(2026, 12, 1), toStdDate(2026, 12, 31) });
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].CAJA, "12");
    EXPECT_EQ(rows.rows[0].NOMBRE, "CAJA ÑAÑA DÓLARES");
    // No account ZZZ was added, so its name stays empty, but the movement is exported all the
    // same.
    EXPECT_EQ(rows.rows[0].CUENTA, "");
    // The expense of 4.5 dollars at a rate of 3.4 is 15.3 soles, shown without a minus sign.
    EXPECT_EQ(rows.rows[0].SOLES, 15.3);
    EXPECT_EQ(bytesOf("CJA12DOL.DBF"), bytesOf("MovCaja.dbf"));
    // Rules out that the comparison above passed on two empty strings.
    EXPECT_FALSE(bytesOf("MovCaja.dbf").empty());
}

TEST_F(CashExport, ABoxAboveTwoDigitsStopsTheExportAndKeepsTheFiles)
{
    // A first good run leaves a table behind, so the refused run has something it could damage.
    ASSERT_EQ(exportCash({ 1, "SOLES", toStdDate(2026, 12, 1), toStdDate(2026, 12, 10) }, nullptr), "");
    const std::string kept = bytesOf("MovCaja.dbf");
    const std::string refusal = exportCash({ 123, "SOLES", toStdDate(2026, 12, 1), toStdDate(2026, 12, 10) }, nullptr);
    EXPECT_NE(refusal.find("123"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("CAJA"), std::string::npos) << refusal;
    EXPECT_EQ(bytesOf("MovCaja.dbf"), kept);
    EXPECT_FALSE(std::filesystem::exists(folder() / "EXCEL" / "CJA123SOL.DBF"));
    // The limit lies between 99 and 100, as the copy's name has two digits for the box.
    EXPECT_FALSE(boxRefusal(99));
    EXPECT_TRUE(boxRefusal(100));
}

// The copy cannot be written (a folder holds its name; permissions would not stop a test run as root):
// the table keeps the previous run's rows too, and the message names the copy.
TEST_F(CashExport, ACopyThatCannotBeWrittenLeavesBothFilesAsTheyWere)
{
    // The soles run puts the table and its copy in the folder; the dollar run below must leave
    // both byte for byte the same.
    ASSERT_EQ(exportCash({ 1, "SOLES", toStdDate(2026, 12, 1), toStdDate(2026, 12, 1) }, nullptr), "");
    const std::string table = bytesOf("MovCaja.dbf");
    const std::filesystem::path excel = folder() / "EXCEL";
    std::filesystem::create_directories(excel / "CJA01DOL.DBF");
    const std::string refusal = exportCash({ 1, "DOLARES", toStdDate(2026, 12, 1), toStdDate(2026, 12, 31) }, nullptr);
    EXPECT_NE(refusal.find("CJA01DOL.DBF"), std::string::npos) << refusal;
    EXPECT_EQ(bytesOf("MovCaja.dbf"), table) << "the table holds the soles run still";
    EXPECT_EQ(bytesOf("CJA01SOL.DBF"), table);
    EXPECT_TRUE(std::filesystem::is_directory(excel / "CJA01DOL.DBF"));
    // The three entries are the table, the soles copy and the folder that blocks the dollar copy.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(excel), std::filesystem::directory_iterator()), 3)
        << "no temporary file is left behind";

    // The table itself blocked, the copy free: no copy is made either.
    std::filesystem::remove(excel / "CJA01DOL.DBF");
    // The table has to go first, since a directory cannot be created under a name that a file
    // still holds.
    std::filesystem::remove(excel / "MovCaja.dbf");
    std::filesystem::create_directories(excel / "MovCaja.dbf");
    const std::string second = exportCash({ 1, "DOLARES", toStdDate(2026, 12, 1), toStdDate(2026, 12, 31) }, nullptr);
    EXPECT_NE(second.find("MovCaja.dbf"), std::string::npos) << second;
    EXPECT_FALSE(std::filesystem::exists(excel / "CJA01DOL.DBF"));
}

// The fixture's movements are all dated in December, so November selects none of them. The export
// still succeeds and replaces both files.
TEST_F(CashExport, AnEmptyRangeWritesHeadersOnly)
{
    ASSERT_EQ(exportCash({ 1, "SOLES", toStdDate(2026, 11, 1), toStdDate(2026, 11, 30) }, nullptr), "");
    const std::string table = bytesOf("MovCaja.dbf");
    // 32 bytes is the fixed part of a dBASE header; the check also keeps the indexing below within
    // the string.
    ASSERT_GE(table.size(), 32u);
    // Bytes 4 to 7 of the header hold the record count, and their OR is 0 only when all four are
    // 0.
    EXPECT_EQ(table[4] | table[5] | table[6] | table[7], 0) << "no record";
    EXPECT_EQ(bytesOf("CJA01SOL.DBF"), table);
}

} // namespace
} // namespace vlm::test
