// The rates, boxes and accounts of cash as they are kept in the data files, on either store.

#include "cash/cash_accounts.h"
#include "cash/cash_boxes.h"
#include "cash/exchange_rates.h"
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/integrity.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/movimien.h"
#include "dictionary/std_date.h"
#include "dictionary/tests/engine_fixture.h"
#include "dictionary/tests/other_station_writing.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vlm::test {
namespace {

using namespace cash;

// Every helper here is static and opens a File of its own, so calling one never disturbs the
// record buffer of a File the test holds, except readBy, which works on the caller's. An ASSERT
// inside a helper returns only from that helper: the calling test is marked failed but goes on
// with its next line.
class CashData : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }

    // Takes the selling rate before the buying one. Both are Real, so swapped arguments would
    // compile and give cash the wrong rate.
    static void addRate(StdDate day, Real selling, Real buying)
    {
        File<Dolar> rates;
        ASSERT_TRUE(rates.open());
        rates.rec = Dolar { .FECHA = day, .VENTA = selling, .COMPRA = buying };
        ASSERT_TRUE(rates.add());
    }

    // The account is stored as ACTIVA; only the code, the name and the type vary between tests.
    static void addAccount(const char* code, const char* name, const char* type = "INGRESO")
    {
        File<Cuentas> accounts;
        ASSERT_TRUE(accounts.open());
        accounts.rec
            = Cuentas { .CODIGO_CUENTA = code, .NOMBRE_CUENTA = name, .TIPO_CUENTA = type, .ESTADO_CUENTA = "ACTIVA" };
        ASSERT_TRUE(accounts.add());
    }

    // Writes the movement straight to the file, not through the insert action, so nothing is
    // posted to a balance row. Currency and day are fixed because these tests tell movements apart
    // by box, account and amount alone.
    static void addMovement(Long box, const char* account, Real income, const char* note = "")
    {
        File<Movimien> movements;
        ASSERT_TRUE(movements.open());
        movements.rec = Movimien { .CODIGO_CAJA = box,
            .MONEDA = "SOLES",
            .FECHA = toStdDate(2026, 12, 1),
            .CODIGO_CUENTA = account,
            .MONTO_INGRESO = income,
            .OBSERVACION = note,
            .TIPO_MOVIMIENTO = "INGRESO" };
        ASSERT_TRUE(movements.add());
    }

    // Each movement's box and account, with its amount to tell them apart, in the file's own order.
    static std::vector<std::tuple<Long, std::string, Real>> movements()
    {
        std::vector<std::tuple<Long, std::string, Real>> out;
        File<Movimien> file;
        // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which a function with a
        // result cannot do.
        EXPECT_TRUE(file.open());
        file.set();
        while (file.next())
            out.emplace_back(file.rec.CODIGO_CAJA, file.rec.CODIGO_CUENTA.str(), file.rec.MONTO_INGRESO);
        return out;
    }

    // Walks by KeyCodigo_Cuenta, so the codes come back in code order whatever order they were
    // added in, and tests can compare the whole list.
    static std::vector<std::string> accountCodes()
    {
        std::vector<std::string> out;
        File<Cuentas> file;
        EXPECT_TRUE(file.open());
        file.set("KeyCodigo_Cuenta");
        while (file.next())
            out.push_back(file.rec.CODIGO_CUENTA.str());
        return out;
    }

    // Lets the cases of a table share one store. The file is opened exclusively, so call this
    // before the case opens its own File of the same record.
    template <class R> static void emptyFile()
    {
        File<R> file;
        ASSERT_TRUE(file.open(OpenMode::Exclusive));
        ASSERT_TRUE(file.empty());
    }

    // Leaves the record read in the caller's file, ready for RISNAP or RIDELETE. The buffer is
    // cleared before setKey runs, so the key fields it sets are the only ones filled when the read
    // starts. The box test calls this on a file that is already open, so it counts on a second
    // open succeeding.
    template <class R> static void readBy(File<R>& file, const char* key, std::function<void(R&)> setKey)
    {
        ASSERT_TRUE(file.open());
        file.clear();
        setKey(file.rec);
        ASSERT_TRUE(file.get(key));
    }
};

// ---------------------------------------------------------------------------------------------------
// The day's rate

TEST_F(CashData, OnlyTodaysRateCountsAndItsSellingRateIsTheOneCashTakes)
{
    const StdDate day = today();
    struct Case {
        const char* why;
        std::vector<std::pair<StdDate, Real>> rates; // date and selling rate; buying is 0.007 less
        Byte answer;
        Real taken;
    };
    // The last case puts a rate on either side of today's, so taking the nearest, first or last
    // record would show. Its buying rate is 3.245 - 0.007 = 3.238, so taking the wrong field would
    // show too.
    const Case cases[] = {
        { "no rate at all", {}, 0, 0.0 },
        { "yesterday's rate is not today's", { { day - 1, 3.250 } }, 0, 0.0 },
        { "tomorrow's rate is not today's either", { { day + 1, 3.260 } }, 0, 0.0 },
        { "today's selling rate, not its buying rate", { { day - 1, 3.250 }, { day, 3.245 }, { day + 1, 3.260 } }, 1,
            3.245 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        emptyFile<Dolar>();
        for (const auto& [date, selling] : c.rates)
            addRate(date, selling, selling - 0.007);
        // No case expects 9.99, so the 0.0 of the first three cases proves that the check resets
        // the rate instead of leaving the old one.
        Gd_Tipo_Cambio = 9.99; // whatever an earlier check left
        EXPECT_EQ(CHECK_DOLAR(), c.answer);
        EXPECT_EQ(Gd_Tipo_Cambio, c.taken);

        // The same day is asked again through rateOf, on a file the test holds, because the result
        // carries what CHECK_DOLAR's 0 or 1 cannot: whether the read itself worked.
        File<Dolar> rates;
        ASSERT_TRUE(rates.open());
        const DayRate found = rateOf(rates, day);
        EXPECT_EQ(found.found, c.answer == 1);
        EXPECT_EQ(found.selling, c.taken);
        EXPECT_TRUE(found.read) << found.read.message; // a day without a rate is a read that answered
        EXPECT_EQ(rates.rec.FECHA, day); // the record read, or a cleared one for the day
    }
}

// A rate file out of reach gives no rate, and says why: the window tells the server's failure, not a
// day without a rate.
TEST_F(CashData, ARateFileOutOfReachIsNoDayWithoutARate)
{
    if (!onServer())
        GTEST_SKIP() << "a server store's case";
    addRate(today(), 3.245, 3.238);
    // Opened while the server still answers, so that the failure met below is that of a read on an
    // open file and not of the open.
    File<Dolar> rates;
    ASSERT_TRUE(rates.open());
    const char* server = std::getenv("VELMOR_TEST_SERVER");
    // New connections are refused before the running sessions are ended. The other way round, the
    // file could connect again between the two steps and the read would succeed.
    ASSERT_TRUE(allowConnections(server, database(), false));
    ASSERT_TRUE(endSessions(server, database()));
    Gd_Tipo_Cambio = 9.99;
    const DayRate away = checkTodaysRate(rates);
    // Connections come back before the answer is judged. The checks on it are EXPECTs, so the last
    // read still runs when one of them fails.
    ASSERT_TRUE(allowConnections(server, database(), true));
    EXPECT_FALSE(away.found);
    EXPECT_EQ(Gd_Tipo_Cambio, 0.0); // no movement takes a rate the file did not give
    // This is what separates the two cases: a day without a rate has found false and read true, a
    // file out of reach has both false.
    EXPECT_FALSE(away.read);
    EXPECT_NE(away.read.message.find(database()), std::string::npos) << away.read.message;
    EXPECT_TRUE(canBeTriedAgain(away.read)) << away.read.message;
    EXPECT_TRUE(checkTodaysRate(rates).found); // the server back, the same file reads today's rate
}

TEST_F(CashData, AFolderWithoutARateFileGetsOneAndTodayHasNoRate)
{
    {
        File<Dolar> rates;
        // The second argument false keeps open from creating the file. The same call fails here
        // and succeeds after CHECK_DOLAR, which shows that the check made the file. The inner
        // block ends this File before the check runs.
        ASSERT_FALSE(rates.open(OpenMode::Shared, false)); // nothing there yet
    }
    Gd_Tipo_Cambio = 3.5;
    EXPECT_EQ(CHECK_DOLAR(), 0);
    EXPECT_EQ(Gd_Tipo_Cambio, 0.0);
    File<Dolar> rates;
    EXPECT_TRUE(rates.open(OpenMode::Shared, false));
    EXPECT_EQ(rates.records(), 0);
}

// ---------------------------------------------------------------------------------------------------
// Boxes

TEST_F(CashData, AFirmWithoutBoxesGetsBoxOneAndBoxesThatExistAreLeftAlone)
{
    struct Case {
        const char* why;
        std::vector<Caja> before;
        std::vector<Caja> after;
    };
    // Box 1 is added when there is no box at all, not when number 1 is missing: the firm with
    // boxes 3 and 7 gets none. The renamed box 1 shows that an existing name is not put back to
    // CAJA 1.
    const Case cases[] = {
        { "a new firm", {}, { { 1, "CAJA 1" } } },
        { "a firm with its own boxes", { { 3, "CAJA TIENDA" }, { 7, "CAJA ÑAÑA" } },
            { { 3, "CAJA TIENDA" }, { 7, "CAJA ÑAÑA" } } },
        { "box 1 renamed by the firm", { { 1, "CAJA PRINCIPAL" } }, { { 1, "CAJA PRINCIPAL" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        emptyFile<Caja>();
        File<Caja> boxes;
        ASSERT_TRUE(boxes.open());
        for (const Caja& box : c.before) {
            boxes.rec = box;
            ASSERT_TRUE(boxes.add());
        }
        for (int run = 0; run < 2; ++run) { // a second preparation adds nothing more
            ASSERT_TRUE(addFirstBoxWhenNone(boxes));
            std::vector<Caja> stored;
            // set starts the walk again at the first box on each run, and the key gives number
            // order, so the result can be compared with the table as written.
            boxes.set("KeyCodigo_Caja");
            while (boxes.next())
                stored.push_back(boxes.rec);
            EXPECT_EQ(stored, c.after);
        }
    }
}

TEST_F(CashData, ARenumberedBoxTakesItsMovementsAndARenamedOneWritesOnlyItself)
{
    File<Caja> boxes;
    ASSERT_TRUE(boxes.open());
    ASSERT_TRUE(addFirstBoxWhenNone(boxes));
    boxes.rec = Caja { 2, "CAJA 2" };
    ASSERT_TRUE(boxes.add());
    addMovement(1, "101", 10);
    addMovement(2, "101", 20);
    addMovement(1, "101", 30);

    readBy<Caja>(boxes, "KeyCodigo_Caja", [](Caja& b) { b.CODIGO_CAJA = 1; });
    // The snapshot goes between the read and the edit. Once the code in the buffer is overwritten,
    // the snapshot is what still tells RIUPDATE which movements belonged to the old one.
    LinkSnapshot snapshot = RISNAP(boxes);
    boxes.rec.NOMBRE_CAJA = "CAJA TIENDA";
    ASSERT_TRUE(RIUPDATE(boxes, snapshot).done());
    EXPECT_EQ(movements(),
        (std::vector<std::tuple<Long, std::string, Real>> { { 1, "101", 10 }, { 2, "101", 20 }, { 1, "101", 30 } }));

    // The box is read and its snapshot taken afresh, so the second update starts from the stored
    // record with its new name and not from the state before the first update.
    readBy<Caja>(boxes, "KeyCodigo_Caja", [](Caja& b) { b.CODIGO_CAJA = 1; });
    snapshot = RISNAP(boxes);
    boxes.rec.CODIGO_CAJA = 5;
    ASSERT_TRUE(RIUPDATE(boxes, snapshot).done());
    // Amounts 10 and 30 follow box 1 to box 5, and 20 stays with box 2. The order is unchanged
    // too, so the movements are rewritten in their places and not removed and added again.
    EXPECT_EQ(movements(),
        (std::vector<std::tuple<Long, std::string, Real>> { { 5, "101", 10 }, { 2, "101", 20 }, { 5, "101", 30 } }));
}

// ---------------------------------------------------------------------------------------------------
// Accounts

TEST_F(CashData, ANewAccountTakesIncomeAndIsActiveAndOnlyPrincipalIsASummary)
{
    Cuentas account;
    primeNewAccount(account);
    EXPECT_EQ(account.TIPO_CUENTA.str(), "INGRESO");
    EXPECT_EQ(account.ESTADO_CUENTA.str(), "ACTIVA");

    // The comparison minds case and leading blanks, and ignores only trailing ones. An empty type
    // is no summary either.
    const std::pair<const char*, bool> types[] = {
        { "PRINCIPAL", true },
        { "PRINCIPAL   ", true }, // trailing blanks never count
        { "Principal", false },
        { " PRINCIPAL", false },
        { "DUAL", false },
        { "", false },
    };
    for (const auto& [type, summary] : types) {
        account.TIPO_CUENTA = type;
        EXPECT_EQ(isSummaryAccount(account), summary) << '"' << type << '"';
    }
}

// The cascade rewrites the very key it walks: every movement of the old code moves, whether the new
// code sorts before or after it, and no other account's movement does.
TEST_F(CashData, AChangedAccountCodeTakesEveryMovementOfTheAccount)
{
    // Seen from 101, the code 102 sorts ahead, between 101 and 103, while 099 sorts behind. A walk
    // that lost its place after rewriting a key would skip or repeat movements in one of the two
    // directions.
    for (const char* to : { "102", "099" }) {
        SCOPED_TRACE(to);
        emptyFile<Cuentas>();
        emptyFile<Movimien>();
        addAccount("101", "VENTAS DEL DÍA");
        addAccount("103", "COBRANZAS");
        addMovement(1, "101", 1);
        addMovement(1, "103", 2);
        addMovement(2, "101", 3);
        addMovement(1, "101", 4);

        File<Cuentas> accounts;
        readBy<Cuentas>(accounts, "KeyCodigo_Cuenta", [](Cuentas& a) { a.CODIGO_CUENTA = "101"; });
        const LinkSnapshot snapshot = RISNAP(accounts);
        accounts.rec.CODIGO_CUENTA = to;
        ASSERT_TRUE(RIUPDATE(accounts, snapshot).done());
        // Amounts 1, 3 and 4 take the new code although they lie in boxes 1 and 2 with another
        // account's movement among them. Amount 2 keeps 103.
        EXPECT_EQ(movements(),
            (std::vector<std::tuple<Long, std::string, Real>> {
                { 1, to, 1 }, { 1, "103", 2 }, { 2, to, 3 }, { 1, to, 4 } }));
    }
}

TEST_F(CashData, AnAccountChangeThatCannotBeWrittenLeavesTheAccountAndItsMovementsAsTheyWere)
{
    addAccount("101", "VENTAS");
    for (Real amount : { 1.0, 2.0, 3.0 })
        addMovement(1, "101", amount);

    File<Cuentas> accounts;
    readBy<Cuentas>(accounts, "KeyCodigo_Cuenta", [](Cuentas& a) { a.CODIGO_CUENTA = "101"; });
    const LinkSnapshot snapshot = RISNAP(accounts);
    accounts.rec.CODIGO_CUENTA = "102";
    {
        // The other station holds the store for this block only. The update meets it and must fail
        // as a whole; the checks after the block then read the store once it is free again.
        OtherStationWriting other;
        ASSERT_TRUE(other.holdsTheStore());
        const IntegrityResult r = RIUPDATE(accounts, snapshot);
        EXPECT_EQ(r.outcome, IntegrityOutcome::Failed);
        EXPECT_NE(r.warning, 0);
    }
    EXPECT_EQ(accountCodes(), std::vector<std::string> { "101" });
    EXPECT_EQ(movements(),
        (std::vector<std::tuple<Long, std::string, Real>> { { 1, "101", 1 }, { 1, "101", 2 }, { 1, "101", 3 } }));
}

TEST_F(CashData, AnAccountWithEvenOneMovementIsNotDeleted)
{
    addAccount("101", "VENTAS");
    addAccount("102", "GASTOS", "EGRESO");
    addMovement(1, "101", 5);

    struct Case {
        const char* code;
        int warning;
        std::vector<std::string> left;
    };
    // The cases share one store and depend on their order: 101 is refused and both accounts
    // remain, then 102, which has no movement, goes and leaves 101 alone.
    const Case cases[] = {
        { "101", 13, { "101", "102" } },
        { "102", 0, { "101" } },
    };
    for (const Case& c : cases) {
        File<Cuentas> accounts;
        readBy<Cuentas>(accounts, "KeyCodigo_Cuenta", [&](Cuentas& a) { a.CODIGO_CUENTA = c.code; });
        const IntegrityResult r = RIDELETE(accounts);
        EXPECT_EQ(r.warning, c.warning) << c.code;
        if (c.warning) {
            // When a delete is refused, subject names the file whose records stand in the way.
            EXPECT_EQ(r.subject, "Movimien");
        }
        EXPECT_EQ(accountCodes(), c.left) << c.code;
    }
    EXPECT_EQ(movements().size(), 1u);
}

} // namespace
} // namespace vlm::test
