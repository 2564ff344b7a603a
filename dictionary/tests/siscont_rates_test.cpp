#include "dictionary/engine/write_faults.h"
#include "dictionary/siscont/rate_copy.h"
#include "engine_fixture.h"

#include <map>

namespace vlm::test {
namespace {

MDH_TC row(StdDate day, double buying, double selling)
{
    return { .FECHA = Date { day }, .TC = buying, .TV = selling };
}

struct Day {
    double venta;
    double compra;
    bool operator==(const Day&) const = default;
};

class SisContRates : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }

    void store(File<Dolar>& rates, StdDate day, double venta, double compra)
    {
        rates.clear();
        rates.rec.FECHA = day;
        rates.rec.VENTA = venta;
        rates.rec.COMPRA = compra;
        ASSERT_TRUE(rates.add());
    }

    // Every record of Dolar, in file order: a day twice, or a day 0, shows as such.
    static std::multimap<StdDate, Day> stored(File<Dolar>& rates)
    {
        std::multimap<StdDate, Day> days;
        rates.set();
        while (rates.next())
            days.emplace(rates.rec.FECHA, Day { rates.rec.VENTA, rates.rec.COMPRA });
        return days;
    }
};

// New day, overwritten day, a day only Dolar knows, two rows of one day, a dateless row; and each of
// them again on a second run, which must change nothing.
TEST_F(SisContRates, EachDayTakesTheAccountingSystemsRatesAndTheLaterRowOfADayWins)
{
    File<Dolar> rates;
    ASSERT_TRUE(rates.open());
    store(rates, 100, 3.30, 3.29); // overwritten
    store(rates, 101, 3.31, 3.30); // only in Dolar
    const MDH_TC rows[] = {
        row(100, 3.40, 3.45), row(102, 3.50, 3.55), // new
        row(103, 3.60, 3.65), row(0, 9.99, 9.99), // no date
        row(103, 3.61, 3.66), // the same day later in the table
    };
    const std::multimap<StdDate, Day> expected {
        { 100, { 3.45, 3.40 } },
        { 101, { 3.31, 3.30 } },
        { 102, { 3.55, 3.50 } },
        { 103, { 3.66, 3.61 } },
    };
    for (int run = 1; run <= 2; ++run) {
        const siscont::RateCopy copy = siscont::copyRates(rows, rates);
        ASSERT_TRUE(copy.status) << copy.status.message;
        EXPECT_EQ(copy.days, 4) << "run " << run;
        EXPECT_EQ(copy.dateless, 1) << "run " << run;
        EXPECT_EQ(stored(rates), expected) << "run " << run;
    }
}

// The rates file is the system's own: a firm that never kept one gets it with the first copy.
TEST_F(SisContRates, AMissingRatesFileIsCreated)
{
    File<Dolar> rates;
    ASSERT_TRUE(rates.open());
    const MDH_TC rows[] = { row(200, 3.1, 3.2) };
    const siscont::RateCopy copy = siscont::copyRates(rows, rates);
    ASSERT_TRUE(copy.status) << copy.status.message;
    EXPECT_EQ(stored(rates), (std::multimap<StdDate, Day> { { 200, { 3.2, 3.1 } } }));
}

// A write that fails part-way leaves Dolar as it was: no day of the copy is half the old rates.
TEST_F(SisContRates, AFailedWriteStoresNoDayOfTheCopy)
{
    File<Dolar> rates;
    ASSERT_TRUE(rates.open());
    store(rates, 100, 3.30, 3.29);
    const auto before = stored(rates);
    const MDH_TC rows[] = { row(100, 3.40, 3.45), row(102, 3.50, 3.55), row(103, 3.60, 3.65) };
    for (int failing = 1; failing <= 3; ++failing) {
        failingWriteCountdown() = failing;
        const siscont::RateCopy copy = siscont::copyRates(rows, rates);
        failingWriteCountdown() = 0;
        EXPECT_FALSE(copy.status) << "write " << failing;
        EXPECT_EQ(stored(rates), before) << "write " << failing;
    }
}

} // namespace
} // namespace vlm::test

namespace vlm::test {
namespace {

// The table as the accounting system leaves it: rows in the order they were typed, one of them deleted,
// one without a date.
TEST_F(SisContRates, TheTableIsReadInFileOrderWithoutItsDeletedRows)
{
    const auto path = folder() / "MDH_TC.DBF";
    auto table = DbfFile<MDH_TC>::create(path, MDH_TC_file);
    ASSERT_TRUE(table) << table.message();
    for (const MDH_TC& r : { row(toStdDate(2024, 5, 3), 3.7, 3.8), row(toStdDate(2024, 5, 1), 3.6, 3.7),
             row(toStdDate(2024, 5, 2), 1, 1), row(0, 3.5, 3.6) })
        ASSERT_TRUE(table->append(r));
    ASSERT_TRUE(table->remove(3));

    auto rows = siscont::readRates(*table);
    ASSERT_TRUE(rows) << rows.message();
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].FECHA.value, toStdDate(2024, 5, 3));
    EXPECT_EQ((*rows)[1].FECHA.value, toStdDate(2024, 5, 1));
    EXPECT_DOUBLE_EQ((*rows)[1].TV, 3.7);
    EXPECT_EQ((*rows)[2].FECHA.value, 0);
}

} // namespace
} // namespace vlm::test
