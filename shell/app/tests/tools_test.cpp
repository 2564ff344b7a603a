#include "dictionary/all_files.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "dictionary/tests/engine_fixture.h"
#include "shell/app/tools/balance_rebuild.h"
#include "shell/app/tools/document_tools.h"
#include "shell/app/tools/line_update.h"
#include "shell/app/tools/plain_number.h"
#include "shell/app/tools/price_update.h"

#include <cmath>
#include <condition_variable>
#include <gmock/gmock.h>
#include <limits>
#include <mutex>
#include <thread>

namespace vlm::test {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using tools::PassReport;

// Another station in the middle of a long write over the shared store: its write lock holds until the
// object goes, so this station's writes give up after the (shortened) lock wait.
class OtherStationWriting {
public:
    OtherStationWriting()
    {
        engineSettings().lockWait = 30ms;
        station_ = std::thread([this] {
            File<CabMov> cab;
            const bool locked = cab.open() && cab.stream();
            {
                std::lock_guard lock(mutex_);
                locked_ = locked;
                ready_ = true;
            }
            changed_.notify_all();
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return done_; });
            cab.flush();
        });
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ready_; });
    }
    ~OtherStationWriting()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        station_.join();
    }
    bool holdsTheStore() const { return locked_; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false;
    bool locked_ = false;
    bool done_ = false;
    std::thread station_;
};

// Runs a tool while another station holds the store for writing.
template <class Pass> PassReport whileAnotherStationWrites(Pass pass)
{
    OtherStationWriting other;
    EXPECT_TRUE(other.holdsTheStore()) << "the other station could not take the store";
    return pass();
}

// What a tool showed on its progress line, one entry a step.
struct ShownSteps {
    std::vector<std::string> lines;
    auto recorder()
    {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

class ToolsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }

    template <class R> static void add(File<R>& file, const R& record)
    {
        file.rec = record;
        const Status s = file.add();
        ASSERT_TRUE(s.isOk()) << s.message;
    }

    template <class R> static std::vector<R> all(File<R>& file)
    {
        std::vector<R> out;
        file.set();
        while (file.next())
            out.push_back(file.rec);
        return out;
    }

    template <class R> static void open(File<R>& file)
    {
        const Status s = file.open();
        ASSERT_TRUE(s.isOk()) << s.message;
    }
};

// ---- The movement tools ----

CabMov header(Long number, Long date, Long legalNumber, const char* printed)
{
    CabMov cab;
    cab.NROMOV = number;
    cab.FECHA = date;
    cab.NUMERO = legalNumber;
    cab.DOCCOD = "FA";
    cab.IMPRESO = printed;
    cab.TOTAL = 100;
    return cab;
}

DetMov line(Long movement, const char* lineCode, Long article, Real quantity = 1)
{
    DetMov det;
    det.NROMOV = movement;
    det.LINCOD = lineCode;
    det.ARTCOD = article;
    det.CANTID = quantity;
    return det;
}

class MovementTools : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        open(cab);
        open(det);
        add(cab, header(9, 100, 1, "NO"));
        add(cab, header(10, 101, 2, "SI"));
        add(cab, header(11, 101, 3, "NO"));
        add(cab, header(12, 102, 4, "SI"));
        add(cab, header(13, 103, 5, "NO"));
        add(det, line(9, "Z99", 1));
        add(det, line(10, "A01", 7));
        add(det, line(10, "Z99", 3));
        add(det, line(11, "A01", 1));
        add(det, line(13, "B02", 2));
        add(det, line(13, "A01", 4));
    }

    std::vector<Long> headerNumbers()
    {
        std::vector<Long> out;
        for (const CabMov& c : all(cab))
            out.push_back(c.NROMOV);
        return out;
    }
    std::vector<std::pair<Long, Long>> lines()
    {
        std::vector<std::pair<Long, Long>> out;
        for (const DetMov& d : all(det))
            out.emplace_back(d.NROMOV, d.ARTCOD);
        return out;
    }
    std::map<Long, std::string> printed()
    {
        std::map<Long, std::string> out;
        for (const CabMov& c : all(cab))
            out[c.NROMOV] = c.IMPRESO.str();
        return out;
    }

    File<CabMov> cab;
    File<DetMov> det;
};

TEST_F(MovementTools, DeletingTakesEachNumberedMovementWithItsLinesAndNothingElse)
{
    File<CCtaCte> ccc;
    open(ccc);
    CCtaCte account;
    account.NROMOV = 10;
    account.DEUDA = 100;
    add(ccc, account);

    // A zero, a number typed twice, a number without a movement, a movement without lines.
    const Long typed[] = { 10, 0, 12, 10, 99 };
    const PassReport report = tools::deleteMovements(cab, det, typed);

    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.written, 2);
    EXPECT_EQ(headerNumbers(), (std::vector<Long> { 9, 11, 13 }));
    EXPECT_EQ(lines(), (std::vector<std::pair<Long, Long>> { { 9, 1 }, { 11, 1 }, { 13, 2 }, { 13, 4 } }));
    EXPECT_EQ(ccc.records(), 1) << "the account made from the movement stays";
}

TEST_F(MovementTools, AllNumbersZeroChangesNothing)
{
    const Long typed[] = { 0, 0, -4, 0, 0 };
    const PassReport report = tools::deleteMovements(cab, det, typed);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.read, 0);
    EXPECT_EQ(headerNumbers(), (std::vector<Long> { 9, 10, 11, 12, 13 }));
    EXPECT_EQ(lines().size(), 6u);
}

TEST_F(MovementTools, AMovementThatCannotBeDeletedStaysWholeAndIsReported)
{
    const Long typed[] = { 10, 13, 0, 0, 0 };
    const PassReport report = whileAnotherStationWrites([&] { return tools::deleteMovements(cab, det, typed); });
    ASSERT_EQ(report.notDone.size(), 2u);
    EXPECT_THAT(report.notDone[0], HasSubstr("MOVIMIENTO 10: no se borró"));
    EXPECT_THAT(report.notDone[1], HasSubstr("MOVIMIENTO 13: no se borró"));
    EXPECT_EQ(report.written, 0);
    EXPECT_EQ(headerNumbers(), (std::vector<Long> { 9, 10, 11, 12, 13 }));
    EXPECT_EQ(lines().size(), 6u);
}

TEST_F(MovementTools, ClosingMarksEveryMovementOfTheRangePrinted)
{
    const PassReport report = tools::closeDocuments(cab, 101, 102);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.read, 3) << "an already closed movement is written again";
    EXPECT_EQ(printed(),
        (std::map<Long, std::string> { { 9, "NO" }, { 10, "SI" }, { 11, "SI" }, { 12, "SI" }, { 13, "NO" } }));
}

TEST_F(MovementTools, ClosingARangeThatEndsBeforeItStartsChangesNothing)
{
    const auto before = printed();
    const PassReport report = tools::closeDocuments(cab, 103, 100);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.read, 0);
    EXPECT_EQ(printed(), before);
}

TEST_F(MovementTools, ClosingThatCannotWriteSaysSoAndChangesNothing)
{
    const auto before = printed();
    const PassReport report = whileAnotherStationWrites([&] { return tools::closeDocuments(cab, 100, 103); });
    ASSERT_EQ(report.notDone.size(), 1u);
    EXPECT_THAT(report.notDone[0], HasSubstr("No se cerró ningún documento"));
    EXPECT_EQ(printed(), before);
}

TEST_F(MovementTools, ReopeningMarksTheChosenMovementsNotPrinted)
{
    const Long typed[] = { 10, 0, 99, 12, 11 };
    const PassReport report = tools::reopenDocuments(cab, typed);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.written, 3);
    EXPECT_EQ(printed(),
        (std::map<Long, std::string> { { 9, "NO" }, { 10, "NO" }, { 11, "NO" }, { 12, "NO" }, { 13, "NO" } }));
    cab.clear();
    cab.rec.NROMOV = 10;
    ASSERT_TRUE(cab.get("CabMov01"));
    EXPECT_EQ(cab.rec.TOTAL, 100) << "only the printed mark changes";
}

// ---- Prices ----

TEST(PriceForCost, MarksTheCostUpByTheLinesMarginWithoutRoundingToCents)
{
    struct Case {
        double cost;
        std::optional<double> margin;
        std::optional<double> price;
    } const cases[] = {
        { 8.00, 20.0, 10.00 },
        { 8.00, std::nullopt, 8.00 }, // no line: the cost itself
        { 8.00, 0.0, 8.00 },
        { 10.00, 30.0, 14.2857142857143 }, // kept as a number text keeps it, not to the cent
        { 8.00, 150.0, -16.00 }, // above 100 % the price comes out negative
        { 8.00, 100.0, std::nullopt }, // no price follows from the cost
        { 0.00, 100.0, std::nullopt },
        { 0.00, 20.0, 0.00 },
    };
    for (const Case& c : cases) {
        const auto price = tools::priceForCost(c.cost, c.margin);
        ASSERT_EQ(price.has_value(), c.price.has_value()) << c.cost << " " << c.margin.value_or(-1);
        if (price) {
            EXPECT_EQ(*price, *c.price) << c.cost << " " << c.margin.value_or(-1);
        }
    }
}

TEST(PlainNumber, WritesAtMostFifteenDigitsAndNoTrailingZeros)
{
    EXPECT_EQ(tools::plainNumber(10.0), "10");
    EXPECT_EQ(tools::plainNumber(9.5), "9.5");
    EXPECT_EQ(tools::plainNumber(-0.25), "-0.25");
    EXPECT_EQ(tools::plainNumber(100.0 / 3.3), "30.3030303030303");
    EXPECT_EQ(tools::plainNumber(-0.0), "0");
    EXPECT_EQ(tools::plainNumber(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(tools::throughNumberText(0.1 + 0.2), 0.3);
    EXPECT_EQ(tools::throughNumberText(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(tools::throughNumberText(-1.23456789012345e-300, 20), -1.234567890123e-300) << "cut to 13 digits to fit";
}

Linea productLine(const char* code)
{
    Linea l;
    l.LINCOD = code;
    l.LINNOM = std::string("LINEA ") + code;
    return l;
}

Precios price(const char* line, Long article, Long unit, Real amount, const char* currency = "MN")
{
    Precios pre;
    pre.LINCOD = line;
    pre.ARTCOD = article;
    pre.UNDCOD = unit;
    pre.ARTNOM = "ARTICULO " + std::to_string(article);
    pre.MONCOD = currency;
    pre.PRECIO = amount;
    return pre;
}

class PriceUpdate : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        open(pre);
        open(lin);
        open(cat);
        addLine("A01", 20);
        addLine("B02", 0);
        addLine("C03", 100);
        addPurchase(5, 1, 1, 50, 7.00);
        addPurchase(6, 1, 1, 60, 8.00); // the latest purchase of article 1
        addPurchase(5, 2, 1, 50, 5.00);
        addPurchase(5, 4, 1, 50, 6.00);
        addPurchase(5, 6, 1, 50, 8.00);
        addPurchase(5, 7, 1, 50, 8.00);
        for (const Precios& row : rows)
            add(pre, row);
    }

    void addLine(const char* code, Real margin)
    {
        Linea l = productLine(code);
        l.PORUTI = margin;
        add(lin, l);
    }
    void addPurchase(Long provider, Long article, Long unit, Long date, Real soles)
    {
        Catalogo c;
        c.PROCOD = provider;
        c.ARTCOD = article;
        c.UNDCOD = unit;
        c.FECHA = date;
        c.PRESOL = soles;
        add(cat, c);
    }
    std::vector<Real> prices()
    {
        std::vector<Real> out;
        for (const Precios& row : all(pre))
            out.push_back(row.PRECIO);
        return out;
    }

    const std::vector<Precios> rows = {
        price("A01", 1, 1, 9.50), // cost 8.00 at 20 %: raised to 10.00
        price("A01", 1, 2, 3.00), // no purchase of this unit: stays
        price("A01", 6, 1, 12.00), // already above: stays
        price("B02", 2, 1, 4.00), // margin 0: the cost
        price("ZZZ", 2, 1, 1.00), // line missing: the cost
        price("C03", 3, 1, 7.00), // margin 100 without a purchase: stays, nothing to say
        price("C03", 4, 1, 2.00), // margin 100 with a purchase: stays, and said
        price("A01", 7, 1, 9.50, "ME"), // dollars compared with the soles figure
        price("A01", 8, 1, -1.00), // no purchase: a negative price comes up to 0
    };
    File<Precios> pre;
    File<Linea> lin;
    File<Catalogo> cat;
};

TEST_F(PriceUpdate, WithoutUpdatingEveryRowIsRewrittenUnchanged)
{
    ShownSteps shown;
    const PassReport report = tools::updatePrices(pre, lin, cat, false, shown.recorder());
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.written, 9);
    EXPECT_EQ(prices(), (std::vector<Real> { 9.50, 3.00, 12.00, 4.00, 1.00, 7.00, 2.00, 9.50, -1.00 }));
    ASSERT_EQ(shown.lines.size(), 9u);
    EXPECT_EQ(shown.lines[0], "ARTICULO 1                               9.5");
}

TEST_F(PriceUpdate, UpdatingRaisesPricesToTheMarkedUpLastPurchaseAndNeverLowersThem)
{
    ShownSteps shown;
    const PassReport report = tools::updatePrices(pre, lin, cat, true, shown.recorder());

    EXPECT_EQ(prices(), (std::vector<Real> { 10.00, 3.00, 12.00, 5.00, 5.00, 7.00, 2.00, 10.00, 0.00 }));
    ASSERT_EQ(report.notDone.size(), 1u);
    EXPECT_THAT(report.notDone[0], HasSubstr("PRECIO 4 ARTICULO 4 UNIDAD 1"));
    EXPECT_THAT(report.notDone[0], HasSubstr("margen de 100 %"));
    ASSERT_EQ(shown.lines.size(), 18u);
    EXPECT_EQ(shown.lines[9], "ARTICULO 1                               10") << "the price after the step";
    for (const Precios& row : all(pre))
        EXPECT_TRUE(std::isfinite(row.PRECIO));
}

// ---- Lines ----

class LineUpdate : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        open(pre);
        open(art);
        open(lin);
        open(det);
        addLine("A01", "X1");
        addLine("B02", "Y2");
        addArticle(1, "B02", "CEMENTO"); // moved from A01 to B02
        addArticle(2, "A01", "FIERRO");
        addArticle(3, "Q09", "ARENA"); // names a line the line file lacks
        add(pre, row("A01", "X1", 1, 1, "CEMENTO VIEJO"));
        add(pre, row("A01", "X1", 9, 1, "BORRADO")); // its article was deleted
        add(pre, row("A01", "X1", 2, 1, "FIERRO 1/2"));
        add(pre, row("A01", "X1", 3, 1, "ARENA"));
        add(pre, row("A01", "X1", 1, 2, "CEMENTO BOLSA")); // B02 already has article 1 in unit 2
        add(pre, row("B02", "Y2", 1, 2, "CEMENTO BOLSA"));
        add(det, line(10, "A01", 1));
        add(det, line(11, "A01", 9));
        add(det, line(12, "A01", 2));
    }

    void addLine(const char* code, const char* second)
    {
        Linea l = productLine(code);
        l.LINCOD2 = second;
        add(lin, l);
    }
    void addArticle(Long code, const char* line, const char* name)
    {
        Articulo a;
        a.ARTCOD = code;
        a.LINCOD = line;
        a.ARTNOM = name;
        add(art, a);
    }
    static Precios row(const char* line, const char* second, Long article, Long unit, const char* name)
    {
        Precios p = price(line, article, unit, 1.00);
        p.LINCOD2 = second;
        p.ARTNOM = name;
        return p;
    }
    static std::string describe(const Precios& p)
    {
        return p.LINCOD.str() + "/" + p.LINCOD2.str() + " " + std::to_string(p.ARTCOD) + "-" + std::to_string(p.UNDCOD)
            + " " + p.ARTNOM.str();
    }

    File<Precios> pre;
    File<Articulo> art;
    File<Linea> lin;
    File<DetMov> det;
};

TEST_F(LineUpdate, PriceRowsAndMovementLinesFollowTheirArticlesLine)
{
    ShownSteps shown;
    const PassReport report = tools::updateLines(pre, art, lin, det, shown.recorder());

    std::vector<std::string> priceRows;
    for (const Precios& p : all(pre))
        priceRows.push_back(describe(p));
    EXPECT_EQ(priceRows,
        (std::vector<std::string> {
            "B02/Y2 1-1 CEMENTO",
            "A01/X1 9-1 BORRADO",
            "A01/X1 2-1 FIERRO",
            "Q09/ 3-1 ARENA",
            "A01/X1 1-2 CEMENTO BOLSA",
            "B02/Y2 1-2 CEMENTO",
        }));
    std::vector<std::string> movementLines;
    for (const DetMov& d : all(det))
        movementLines.push_back(std::to_string(d.NROMOV) + " " + d.LINCOD.str());
    EXPECT_EQ(movementLines, (std::vector<std::string> { "10 B02", "11 A01", "12 A01" }));

    ASSERT_EQ(report.notDone.size(), 1u);
    EXPECT_THAT(report.notDone[0], HasSubstr("PRECIO 1 CEMENTO BOLSA UNIDAD 2: no pasó a la línea B02"));
    ASSERT_EQ(shown.lines.size(), 9u);
    EXPECT_EQ(shown.lines[1], "A01 BORRADO 1") << "a row of a deleted article is still shown";
    EXPECT_EQ(shown.lines[4], "A01 CEMENTO BOLSA 2") << "a row that could not move is shown as it stayed";
    EXPECT_EQ(shown.lines[6], "10 1");
}

// ---- Account balances ----

CCtaCte accountOf(Long number, const char* currency, Real debt)
{
    CCtaCte c;
    c.NROMOV = number;
    c.MONCOD = currency;
    c.DEUDA = debt;
    c.PAGOS = 999; // stale figures the rebuild replaces
    c.SALDO = -999;
    c.PAGADO = "NO";
    c.OBSERVACION = "SIN CAMBIO";
    return c;
}

DCtaCte payment(Long account, const char* currency, Real amount, Real rate)
{
    DCtaCte d;
    d.NROMOV = account;
    d.MONCOD = currency;
    d.PAGO = amount;
    d.DOLAR = rate;
    d.AMORTIZA = 12345; // never read
    d.DOCCOD = "RC";
    d.NUMERO = "000" + std::to_string(account);
    d.FECHA = 80000;
    return d;
}

TEST(AmountInAccountCurrency, ConvertsToTheAccountsCurrencyRoundedToTheCent)
{
    struct Case {
        const char* account;
        DCtaCte paid;
        std::optional<double> amount;
    } const cases[] = {
        // clang-format off
        { "MN", payment(1, "MN", 30.00, 3.2), 30.00 },
        { "MN", payment(1, "ME", 10.00, 3.255), 32.55 },
        { "ME", payment(1, "MN", 100.00, 3.3), 30.30 },
        { "ME", payment(1, "ME", 20.00, 0), 20.00 },        // the rate is not used
        { "MN", payment(1, "ME", 10.00, 0), std::nullopt },
        { "ME", payment(1, "MN", 10.00, 0), std::nullopt },
        { "MN", payment(1, "ME", 1.005, 1), 1.01 },         // half away from zero on the decimal figure
        // clang-format on
    };
    for (const Case& c : cases) {
        const auto amount = tools::amountInAccountCurrency(c.account, c.paid);
        ASSERT_EQ(amount.has_value(), c.amount.has_value()) << c.account << " " << c.paid.MONCOD.str();
        if (amount) {
            EXPECT_DOUBLE_EQ(*amount, *c.amount) << c.account << " " << c.paid.MONCOD.str();
        }
    }
}

class BalanceRebuild : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        open(ccc);
        open(dcc);
        add(ccc, accountOf(1, "MN", 100));
        add(ccc, accountOf(2, "ME", 50));
        add(ccc, accountOf(3, "ME", 80));
        add(ccc, accountOf(4, "MN", 40));
        add(ccc, accountOf(5, "MN", 70));
        add(ccc, accountOf(6, "MN", 10));
        add(ccc, accountOf(7, "MN", 1));
        add(ccc, accountOf(8, "ME", 20));
        // Entered in no particular order, as payments come.
        add(dcc, payment(3, "ME", 20.00, 3.5));
        add(dcc, payment(1, "MN", 30.00, 3.2));
        add(dcc, payment(2, "MN", 100.00, 3.3));
        add(dcc, payment(4, "ME", 10.00, 0));
        add(dcc, payment(1, "ME", 10.00, 3.255));
        add(dcc, payment(6, "MN", 15.00, 0));
        add(dcc, payment(3, "ME", 10.00, 0));
        add(dcc, payment(7, "MN", 0.10, 0));
        add(dcc, payment(7, "MN", 0.20, 0));
        add(dcc, payment(8, "MN", 30.00, 0));
    }

    File<CCtaCte> ccc;
    File<DCtaCte> dcc;
};

TEST_F(BalanceRebuild, EveryAccountTakesThePaymentsTotalAndBalanceOfItsPaymentLines)
{
    ShownSteps shown;
    const PassReport report = tools::rebuildAccountBalances(ccc, dcc, shown.recorder());

    struct Expected {
        Long account;
        double payments;
        double balance;
    } const expected[] = {
        { 1, 62.55, 37.45 }, // 30.00 + 10.00 dollars at 3.255
        { 2, 30.30, 19.70 }, // 100.00 soles at 3.3, to the cent
        { 3, 30.00, 50.00 }, // dollars on a dollar account: the rate is not used
        { 4, 0.00, 40.00 }, // dollars without a rate add nothing
        { 5, 0.00, 70.00 }, // no payments
        { 6, 15.00, -5.00 }, // paid beyond the debt
        { 7, 0.1 + 0.2, 1 - (0.1 + 0.2) }, // the total is not rounded
        { 8, 0.00, 20.00 }, // soles without a rate add nothing
    };
    const std::vector<CCtaCte> accounts = all(ccc);
    ASSERT_EQ(accounts.size(), std::size(expected));
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        SCOPED_TRACE(accounts[i].NROMOV);
        EXPECT_EQ(accounts[i].NROMOV, expected[i].account);
        EXPECT_DOUBLE_EQ(accounts[i].PAGOS, expected[i].payments);
        EXPECT_DOUBLE_EQ(accounts[i].SALDO, expected[i].balance);
        EXPECT_EQ(accounts[i].PAGADO, "NO");
        EXPECT_EQ(accounts[i].OBSERVACION, "SIN CAMBIO");
    }
    EXPECT_EQ(report.written, 8);
    ASSERT_EQ(report.notDone.size(), 2u);
    EXPECT_THAT(report.notDone[0], HasSubstr("CUENTA 4: el pago RC 0004 en ME no tiene tipo de cambio y no se sumó"));
    EXPECT_THAT(report.notDone[1], HasSubstr("CUENTA 8: el pago RC 0008 en MN no tiene tipo de cambio y no se sumó"));
    ASSERT_EQ(shown.lines.size(), 10u);
    EXPECT_EQ(shown.lines[0], "1 80000 RC 0001       MN 30");
}

TEST_F(BalanceRebuild, AccountsThatCannotBeWrittenAreReportedAndKeepTheirFigures)
{
    const PassReport report = whileAnotherStationWrites([&] { return tools::rebuildAccountBalances(ccc, dcc, {}); });
    EXPECT_EQ(report.written, 0);
    EXPECT_EQ(report.read, 8);
    EXPECT_THAT(report.notDone.back(), HasSubstr("CUENTA 8: no se grabó"));
    for (const CCtaCte& c : all(ccc))
        EXPECT_EQ(c.PAGOS, 999);
}

} // namespace
} // namespace vlm::test
