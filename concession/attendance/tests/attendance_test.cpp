// The attendance rows as the data files keep them, on either store: a month generated and deleted, and
// what the meals marked on them are charged.

#include "concession/attendance/attendance_by_worker.h"
#include "concession/attendance/attendance_month.h"
#include "concession/attendance/meal_charges.h"
#include "concession/attendance/meal_summaries.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/write_faults.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/repcnc01.h"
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

// A summary row as the tests compare it: date, type, code, name, the three counts and the charge.
using SummaryRow = std::tuple<Long, std::string, Long, std::string, Long, Long, Long, Real>;

std::vector<SummaryRow> summaryRows(const std::vector<RepCNC01>& rows)
{
    std::vector<SummaryRow> out;
    for (const RepCNC01& row : rows)
        out.emplace_back(
            row.FECHA, row.TIPO.str(), row.TRACOD, row.TRANOM.str(), row.DESAYUNO, row.ALMUERZO, row.CENA, row.TOTAL);
    return out;
}

std::vector<SummaryRow> summaryRows(const MealSummary& summary)
{
    EXPECT_FALSE(summary.failed()) << summary.status.message;
    return summaryRows(summary.rows);
}

class MealSummaries : public AttendanceMonth {
protected:
    void addTyped(Long code, const std::string& names, const char* type)
    {
        workers.rec = Trabajad { .TRACOD = code, .NOMBRES = names, .TIPO = type, .ACTIVO = "SI" };
        ASSERT_TRUE(workers.add());
    }
    void addMeals(Long worker, StdDate day, const char* breakfast, const char* lunch, const char* dinner,
        const char* destination = "COM")
    {
        attendance.rec = Asistenc { .ANO = 2026,
            .MES = 6,
            .FECHA = day,
            .TRACOD = worker,
            .DESAYUNO = breakfast,
            .ALMUERZO = lunch,
            .DESTINO = destination,
            .CENA = dinner };
        ASSERT_TRUE(attendance.add());
    }
    // The four kinds of worker the charge tells apart, and one gone from the file.
    void addCrew()
    {
        addTyped(1, "HUAYTA QUISPE, NÉSTOR", "OBRERO");
        addTyped(2, "SALAS", "STAFF");
        addTyped(3, "TORRES", "EMPLEADO");
        addTyped(4, "minúsculas", "obrero");
        addTyped(5, "SIN TIPO", "");
        for (int day = 0; day < 30; ++day)
            addMeals(1, june1 + day, "SI", "SI", "SI", day % 2 ? "MINA" : "SUP");
        addMeals(2, june5, "NO", "SI", "NO");
        addMeals(3, june5, "NO", "SI", "si");
        addMeals(4, june5, "SI", "NO", "NO");
        addMeals(5, june5, "NO", "NO", "SI");
        addMeals(8, june5, "SI", "SI", "NO"); // worker 8 is gone
        addMeals(1, june1 + 30, "SI", "SI", "SI"); // 1 July, past June
        addMeals(2, june1 - 1, "SI", "SI", "SI"); // 31 May, before it
    }

    const StdDate june1 = toStdDate(2026, 6, 1);
    const StdDate june5 = toStdDate(2026, 6, 5);
    const StdDate june30 = toStdDate(2026, 6, 30);
};

// STAFF and EMPLEADO with one lunch on one date are two lines of 5.00; a type in lower case, a blank
// one and a worker gone are counted and charged nothing, the gone one under a blank type; "si" is no
// meal; one day gives at most one line per type.
TEST_F(MealSummaries, MealsAreCountedPerDateAndType)
{
    addCrew();
    EXPECT_EQ(summaryRows(mealsByDateAndType(attendance, workers, june5, june5)),
        (std::vector<SummaryRow> { { june5, "", 0, "", 1, 1, 1, 0.0 }, { june5, "EMPLEADO", 0, "", 0, 1, 0, 5.0 },
            { june5, "OBRERO", 0, "", 1, 1, 1, 9.0 }, { june5, "STAFF", 0, "", 0, 1, 0, 5.0 },
            { june5, "obrero", 0, "", 1, 0, 0, 0.0 } }));

    const std::vector<SummaryRow> month = summaryRows(mealsByDateAndType(attendance, workers, june1, june30));
    EXPECT_EQ(month.size(), std::size_t(30 + 4)); // June 5 holds five lines
    Real charged = 0;
    for (const SummaryRow& row : month)
        charged += std::get<7>(row);
    EXPECT_EQ(charged, 270.0 + 10.0);
    EXPECT_TRUE(mealsByDateAndType(attendance, workers, june30, june1).rows.empty());
}

// An OBRERO eating everything for 30 days is 30, 30, 30 and 270.00 whatever his destinations; a worker
// gone keeps his row, with a blank name.
TEST_F(MealSummaries, MealsAreCountedPerWorker)
{
    addCrew();
    EXPECT_EQ(summaryRows(mealsByWorker(attendance, workers, june1, june30)),
        (std::vector<SummaryRow> { { 0, "", 1, "HUAYTA QUISPE, NÉSTOR", 30, 30, 30, 270.0 },
            { 0, "", 2, "SALAS", 0, 1, 0, 5.0 }, { 0, "", 3, "TORRES", 0, 1, 0, 5.0 },
            { 0, "", 4, "minúsculas", 1, 0, 0, 0.0 }, { 0, "", 5, "SIN TIPO", 0, 0, 1, 0.0 },
            { 0, "", 8, "", 1, 1, 0, 0.0 } }));
}

// Two workers whose names agree in their first 40 characters stay two rows: the rows go by code.
TEST_F(MealSummaries, NamesAlikeInFortyCharactersStayTwoWorkers)
{
    const std::string common = "ÑAUPARI DE LA CRUZ Y SÁNCHEZ CERRÓN, MARÍA";
    addTyped(10, common + " ANTONIETA", "STAFF");
    addTyped(11, common + " BEATRIZ", "STAFF");
    addMeals(10, june1, "SI", "NO", "NO");
    addMeals(11, june1, "NO", "NO", "SI");
    const String<40> cut(common);
    EXPECT_EQ(summaryRows(mealsByWorker(attendance, workers, june1, june1)),
        (std::vector<SummaryRow> { { 0, "", 10, cut.str(), 1, 0, 0, 5.0 }, { 0, "", 11, cut.str(), 0, 0, 1, 5.0 } }));
}

// The run takes the work file first: while another window holds it nothing is written and the rows
// of the run before stay; a later run replaces them.
TEST_F(MealSummaries, AHeldWorkFileKeepsTheRowsOfTheRunBefore)
{
    addCrew();
    const auto workRows = [] {
        std::vector<RepCNC01> out;
        File<RepCNC01> work;
        EXPECT_TRUE(work.open());
        work.set();
        while (work.next())
            out.push_back(work.rec);
        return summaryRows(out);
    };
    File<RepCNC01> work;
    {
        WorkFileRun first({ &work });
        ASSERT_TRUE(fillMealSummary(first, work, MealSummaryKind::ByWorker, attendance, workers, june5, june5));
        File<RepCNC01> mine;
        WorkFileRun second({ &mine });
        const Status refused
            = fillMealSummary(second, mine, MealSummaryKind::ByDateAndType, attendance, workers, june5, june5);
        EXPECT_EQ(refused.code, ErrorCode::AccessDenied) << refused.message;
    }
    const std::vector<SummaryRow> byWorker = workRows();
    EXPECT_EQ(byWorker.size(), std::size_t(6));
    EXPECT_EQ(std::get<2>(byWorker.front()), 1);
    {
        WorkFileRun run({ &work });
        ASSERT_TRUE(fillMealSummary(run, work, MealSummaryKind::ByDateAndType, attendance, workers, june5, june5));
    }
    EXPECT_EQ(workRows().size(), std::size_t(5));
}

// The detailed report's rows: from worker 1, each worker's days of the range in date order, nothing
// before or after the range, whoever the worker (one gone from the file too).
TEST_F(MealSummaries, TheDetailedWalkGoesWorkerByWorkerOverTheRange)
{
    addCrew();
    addMeals(0, june5, "SI", "SI", "SI"); // a row without a worker code
    addMeals(8, june1 + 40, "SI", "SI", "SI");
    const auto walked = [&](StdDate from, StdDate to) {
        std::vector<std::pair<Long, StdDate>> out;
        AttendanceByWorker walk(attendance, from, to);
        walk.start();
        for (Status read = walk.next(); read; read = walk.next())
            out.emplace_back(attendance.rec.TRACOD, attendance.rec.FECHA);
        return out;
    };
    EXPECT_EQ(walked(june5, june1 + 6),
        (std::vector<std::pair<Long, StdDate>> { { 1, june5 }, { 1, june5 + 1 }, { 1, june5 + 2 }, { 2, june5 },
            { 3, june5 }, { 4, june5 }, { 5, june5 }, { 8, june5 } }));
    EXPECT_EQ(walked(june1 + 30, june1 + 40),
        (std::vector<std::pair<Long, StdDate>> { { 1, june1 + 30 }, { 8, june1 + 40 } }));
    EXPECT_EQ(walked(june1, june30).size(), std::size_t(30 + 5));
    EXPECT_TRUE(walked(june30, june1).empty());
}

} // namespace
} // namespace vlm::test
