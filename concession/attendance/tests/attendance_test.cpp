// The attendance rows as the data files keep them, on either store: a month generated and deleted, and
// what the meals marked on them are charged.

#include "concession/attendance/attendance_month.h"
#include "concession/attendance/meal_charges.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/write_faults.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/tests/engine_fixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vlm::test {
namespace {

using namespace concession;

class AttendanceMonth : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(workers.open());
        ASSERT_TRUE(attendance.open());
    }
    void TearDown() override
    {
        failingWriteCountdown() = 0;
        EngineTest::TearDown();
    }

    void addWorker(Long code, const char* active, Long leaving = 0)
    {
        workers.rec
            = Trabajad { .TRACOD = code, .NOMBRES = "TRABAJADOR", .TIPO = "OBRERO", .ACTIVO = active, .BAJA = leaving };
        ASSERT_TRUE(workers.add());
    }
    void addRow(Long worker, StdDate day, const char* lunch = "NO", const char* destination = "MINA")
    {
        const auto ymd = fromStdDate(day);
        attendance.rec = Asistenc { .ANO = static_cast<int>(ymd.year()),
            .MES = static_cast<Long>(static_cast<unsigned>(ymd.month())),
            .FECHA = day,
            .DIA = "MARCADO",
            .TRACOD = worker,
            .DESAYUNO = "NO",
            .ALMUERZO = lunch,
            .DESTINO = destination,
            .CENA = "NO" };
        ASSERT_TRUE(attendance.add());
    }
    std::vector<Asistenc> rows()
    {
        std::vector<Asistenc> out;
        File<Asistenc> file;
        EXPECT_TRUE(file.open());
        file.set("KeyTrabajador_Fecha");
        while (file.next())
            out.push_back(file.rec);
        return out;
    }
    // Days per worker.
    std::map<Long, int> daysPerWorker()
    {
        std::map<Long, int> out;
        for (const Asistenc& row : rows())
            ++out[row.TRACOD];
        return out;
    }
    MonthPass generate(Long year, Long month)
    {
        const MonthPass pass = generateMonth(workers, attendance, year, month);
        EXPECT_FALSE(pass.failed()) << pass.failure;
        return pass;
    }

    File<Trabajad> workers;
    File<Asistenc> attendance;
};

TEST_F(AttendanceMonth, EveryDayOfTheMonthIsGeneratedLeapYearsIncluded)
{
    addWorker(1, "SI");
    struct Case {
        Long year;
        Long month;
        int days;
    } cases[] = { { 2025, 12, 31 }, { 2024, 2, 29 }, { 2023, 2, 28 }, { 2000, 2, 29 }, { 1900, 2, 28 } };
    for (const Case& c : cases) {
        const MonthPass pass = generate(c.year, c.month);
        EXPECT_EQ(pass.rows, c.days) << c.year << "-" << c.month;
        std::vector<StdDate> days;
        for (const Asistenc& row : rows())
            if (row.ANO == c.year && row.MES == c.month)
                days.push_back(row.FECHA);
        ASSERT_EQ(days.size(), static_cast<std::size_t>(c.days));
        EXPECT_EQ(days.front(), toStdDate(c.year, static_cast<unsigned>(c.month), 1));
        EXPECT_EQ(days.back(), toStdDate(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.days)));
    }
    const Asistenc first = rows().front(); // 1 February 1900, a Thursday
    EXPECT_EQ(first.DIA.str(), "JUEVES");
    EXPECT_EQ(first.DESAYUNO.str(), "NO");
    EXPECT_EQ(first.ALMUERZO.str(), "NO");
    EXPECT_EQ(first.CENA.str(), "NO");
    EXPECT_EQ(first.DESTINO.str(), "MINA");
    EXPECT_EQ(first.IMPORTE, 0);
}

// Only "NO" keeps a worker out: blank, or "SI" with a leaving date inside the month, gets every day;
// what an inactive worker already has stays; a second run adds nothing and keeps what was marked.
TEST_F(AttendanceMonth, OnlyInactiveWorkersAreLeftOutAndRowsThereAreKept)
{
    const StdDate marked = toStdDate(2026, 3, 10);
    addWorker(1, "SI");
    addWorker(2, "NO", toStdDate(2026, 2, 1));
    addWorker(3, "");
    addWorker(4, "SI", toStdDate(2026, 3, 15));
    addWorker(5, "no");
    addRow(1, marked, "SI", "SUP");
    addRow(2, marked, "SI");
    addRow(4, toStdDate(2026, 4, 1)); // another month

    EXPECT_EQ(generate(2026, 3).rows, 4 * 31 - 1);
    EXPECT_EQ(daysPerWorker(), (std::map<Long, int> { { 1, 31 }, { 2, 1 }, { 3, 31 }, { 4, 32 }, { 5, 31 } }));
    EXPECT_EQ(generate(2026, 3).rows, 0);
    for (const Asistenc& row : rows())
        if (row.FECHA == marked && row.TRACOD == 1) {
            EXPECT_EQ(row.ALMUERZO.str(), "SI");
            EXPECT_EQ(row.DESTINO.str(), "SUP");
            EXPECT_EQ(row.DIA.str(), "MARCADO");
        }

    // A worker taken on later gets his month; the others are not touched.
    addWorker(9, "SI");
    EXPECT_EQ(generate(2026, 3).rows, 31);
    EXPECT_EQ(daysPerWorker()[9], 31);
}

TEST_F(AttendanceMonth, WithoutWorkersNothingIsGenerated)
{
    EXPECT_EQ(generate(2026, 1).rows, 0);
    EXPECT_TRUE(rows().empty());
}

TEST_F(AttendanceMonth, MonthsAndYearsTheDatesCannotHoldAreRefused)
{
    struct Case {
        Long year;
        Long month;
        MonthCheck check;
    } cases[] = { { 2026, 0, MonthCheck::BadMonth }, { 2026, 13, MonthCheck::BadMonth },
        { 2026, -1, MonthCheck::BadMonth }, { 1800, 12, MonthCheck::BadYear }, { 0, 5, MonthCheck::BadYear },
        { 1801, 1, MonthCheck::Valid }, { 9999, 12, MonthCheck::Valid }, { 2026, 12, MonthCheck::Valid } };
    for (const Case& c : cases)
        EXPECT_EQ(checkMonth(c.year, c.month), c.check) << c.year << "-" << c.month;
}

// BORRAR takes every row of that month, marked or not, whoever's, and nothing else.
TEST_F(AttendanceMonth, DeletingAMonthTakesItsRowsOnly)
{
    addWorker(1, "SI");
    addWorker(2, "SI");
    generate(2026, 2);
    generate(2026, 3);
    addRow(7, toStdDate(2026, 2, 14), "SI"); // of a worker no longer on file
    const MonthPass deleted = deleteMonth(attendance, 2026, 2);
    ASSERT_FALSE(deleted.failed()) << deleted.failure;
    EXPECT_EQ(deleted.rows, 2 * 28 + 1);
    for (const Asistenc& row : rows())
        EXPECT_EQ(row.MES, 3);
    EXPECT_EQ(rows().size(), std::size_t(2 * 31));
    EXPECT_EQ(deleteMonth(attendance, 2026, 2).rows, 0);
}

// A write failing halfway leaves the rows as they were, for either pass.
TEST_F(AttendanceMonth, AFailedWriteLeavesNothingOfThePass)
{
    addWorker(1, "SI");
    addWorker(2, "SI");
    addRow(1, toStdDate(2026, 5, 3), "SI");
    failingWriteCountdown() = 40;
    EXPECT_TRUE(generateMonth(workers, attendance, 2026, 5).failed());
    EXPECT_EQ(rows().size(), std::size_t(1));

    failingWriteCountdown() = 0;
    generate(2026, 5);
    failingWriteCountdown() = 30;
    EXPECT_TRUE(deleteMonth(attendance, 2026, 5).failed());
    EXPECT_EQ(rows().size(), std::size_t(62));
}

TEST(MealCharges, TypeAndMarksDecideTheCharge)
{
    const auto row = [](const char* breakfast, const char* lunch, const char* dinner, const char* destination) {
        return Asistenc { .DESAYUNO = breakfast, .ALMUERZO = lunch, .DESTINO = destination, .CENA = dinner };
    };
    struct Case {
        const char* why;
        Asistenc row;
        const char* type;
        Real charge;
    } cases[] = {
        { "a labourer's three meals", row("SI", "SI", "SI", "MINA"), "OBRERO", 9.00 },
        { "staff breakfast and dinner", row("SI", "NO", "SI", "MINA"), "STAFF", 10.00 },
        { "an employee's lunch", row("NO", "SI", "NO", "COM"), "EMPLEADO", 5.00 },
        { "the destination changes nothing", row("NO", "SI", "NO", "SUP"), "EMPLEADO", 5.00 },
        { "the type is clipped", row("SI", "NO", "NO", "MINA"), "OBRERO    ", 3.00 },
        { "a type in lower case is charged nothing", row("SI", "SI", "SI", "MINA"), "obrero", 0 },
        { "a blank type, or a worker gone, nothing", row("SI", "SI", "SI", "MINA"), "", 0 },
        { "a type outside the table, nothing", row("SI", "SI", "SI", "MINA"), "SUPERVISOR", 0 },
        { "a mark in lower case is no meal", row("si", "Si", "SI", "MINA"), "OBRERO", 3.00 },
        { "blank marks, as an older version left them", row("", "", "", ""), "STAFF", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(chargeOf(c.row, c.type), c.charge) << c.why;

    EXPECT_EQ(chargeOf(MealCounts { 30, 30, 30 }, "OBRERO"), 270.00);
    EXPECT_EQ(chargeOf(MealCounts { 1, 0, 2 }, "STAFF"), 15.00);
    EXPECT_EQ(chargeOf(MealCounts { 4, 4, 4 }, "obrero"), 0);
}

} // namespace
} // namespace vlm::test
