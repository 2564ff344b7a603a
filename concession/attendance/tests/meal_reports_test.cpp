// The three meal reports on either store, as they print one month of a crew: the day's charge, the
// totals per worker, the summaries' lines and the running general total at the foot of every page.

#include "concession/attendance/meal_summaries.h"
#include "concession/attendance/reports/repasistencia_detallado.h"
#include "concession/attendance/reports/repasistencia_resumen.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/tests/engine_fixture.h"
#include "shell/support/tests/shown_pages.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

using namespace concession;
using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Rows trimmedRows(const Page& page)
{
    Rows out;
    for (const Row& row : page.rows()) {
        Row cells;
        for (const std::string& cell : row)
            cells.push_back(trimmed(cell));
        out.push_back(cells);
    }
    return out;
}

double amount(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    return std::strtod(digits.c_str(), nullptr);
}

class MealReports : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(workers.open());
        ASSERT_TRUE(attendance.open());
    }

    void addWorker(Long code, const char* names, const char* type)
    {
        workers.rec = Trabajad {
            .TRACOD = code, .NOMBRES = names, .TIPO = type, .ACTIVO = "SI", .CODEMP = "C-" + std::to_string(code)
        };
        ASSERT_TRUE(workers.add());
    }
    void addDay(Long worker, StdDate day, const char* breakfast, const char* lunch, const char* dinner,
        const char* destination = "MINA")
    {
        attendance.rec = Asistenc { .ANO = 2026,
            .MES = 6,
            .FECHA = day,
            .DIA = "LUNES",
            .TRACOD = worker,
            .DESAYUNO = breakfast,
            .ALMUERZO = lunch,
            .DESTINO = destination,
            .CENA = dinner };
        ASSERT_TRUE(attendance.add());
    }

    // June 2026: a labourer eating everything every day (270.00), a staff member lunching every day
    // (150.00), an employee at breakfast and dinner every other day (150.00), a worker whose type is
    // in lower case, one gone from the file, one row without a worker, and days outside the month.
    void addCrew()
    {
        addWorker(1, "HUAYTA QUISPE, NÉSTOR", "OBRERO");
        addWorker(2, "SALAS ÑAUPA, ROSA", "STAFF");
        addWorker(3, "ARÉVALO", "EMPLEADO");
        addWorker(4, "minúsculas", "obrero");
        for (int day = 0; day < 30; ++day) {
            addDay(1, june1 + day, "SI", "SI", "SI", day % 3 == 0 ? "SUP" : "MINA");
            addDay(2, june1 + day, "NO", "SI", "NO", "COM");
            addDay(3, june1 + day, day % 2 ? "SI" : "NO", "NO", day % 2 ? "SI" : "NO");
        }
        addDay(4, june5, "SI", "SI", "SI");
        addDay(8, june5, "SI", "NO", "no");
        addDay(0, june5, "SI", "SI", "SI");
        addDay(1, june1 - 1, "SI", "SI", "SI");
        addDay(2, june1 + 30, "SI", "SI", "SI");
    }

    MealReportRequest june() const { return { june1, june30, toStdDate(2026, 7, 2), toStdTime(9, 15, 0) }; }

    void fill(MealSummaryKind kind)
    {
        File<RepCNC01> work;
        WorkFileRun run({ &work });
        ASSERT_TRUE(fillMealSummary(run, work, kind, attendance, workers, june1, june30));
    }

    // The rows of every page whose first cell reads as a date: the details of the date reports.
    static Rows datedRows(const PageDocument& document)
    {
        Rows out;
        for (const Page& page : document.pages)
            for (const Row& row : trimmedRows(page))
                if (!row.empty() && row[0].size() == 10 && row[0][2] == '/' && row[0][5] == '/')
                    out.push_back(row);
        return out;
    }

    // Each page's "Total General :" is the sum of the amounts (the last cell of `isDetail` rows) printed
    // from the first page to the end of that page; the last one is `total`.
    template <class IsDetail>
    static void expectRunningTotals(const PageDocument& document, IsDetail isDetail, double total)
    {
        double printed = 0;
        double footer = -1;
        for (const Page& page : document.pages) {
            for (const Row& row : trimmedRows(page)) {
                if (isDetail(row))
                    printed += amount(row.back());
                if (row.size() >= 2 && row[row.size() - 2] == "Total General :") {
                    footer = amount(row.back());
                    EXPECT_NEAR(footer, printed, 0.001) << "page " << &page - document.pages.data() + 1;
                }
            }
        }
        EXPECT_NEAR(footer, total, 0.001);
    }

    RecordingFrame frame;
    File<Trabajad> workers;
    File<Asistenc> attendance;
    const StdDate june1 = toStdDate(2026, 6, 1);
    const StdDate june5 = toStdDate(2026, 6, 5);
    const StdDate june30 = toStdDate(2026, 6, 30);
};

// Worker after worker from worker 1, each day with its charge; the worker gone prints without name and
// is charged nothing; the row without a worker and the days outside the month are not printed.
TEST_F(MealReports, TheDetailedReportChargesEachDayAndTotalsEachWorker)
{
    addCrew();
    REPASISTENCIA_TRABAJADOR_DETALLADO job(june());
    const PageDocument document = shownPages(job, frame);
    ASSERT_GE(document.pageCount(), 2);
    EXPECT_EQ(document.title, "ASISTENCIA X TRABAJADOR DETALLADO - AL : 02/07/2026 - 09:15:00");
    const Rows first = trimmedRows(document.pages[0]);
    ASSERT_GE(first.size(), std::size_t(5));
    EXPECT_EQ(first[1], (Row { "DESDE : 01/06/2026 HASTA : 30/06/2026" }));
    EXPECT_EQ(first[2], (Row { "Fecha", "Dia", "Desayuno", "Almuerzo", "Destino", "Cena", "Importe" }));
    EXPECT_EQ(first[3], (Row { "TRABAJADOR :", "HUAYTA QUISPE, NÉSTOR", "OBRERO", "C-1" }));
    EXPECT_EQ(first[4], (Row { "01/06/2026", "LUNES", "SI", "SI", "SUP", "SI", "9.00" }));

    const Rows days = datedRows(document);
    EXPECT_EQ(days.size(), std::size_t(30 * 3 + 2));
    for (int day = 0; day < 30; ++day)
        EXPECT_EQ(days[static_cast<std::size_t>(day)].back(), "9.00");
    EXPECT_EQ(days.back(), (Row { "05/06/2026", "LUNES", "SI", "NO", "MINA", "no", "0.00" }));

    Rows workerTotals;
    Rows headings;
    for (const Page& page : document.pages)
        for (const Row& row : trimmedRows(page)) {
            if (row.front() == "Total x Trabajador :")
                workerTotals.push_back(row);
            if (row.front() == "TRABAJADOR :")
                headings.push_back(row);
        }
    EXPECT_EQ(workerTotals,
        (Rows { { "Total x Trabajador :", "270.00" }, { "Total x Trabajador :", "150.00" },
            { "Total x Trabajador :", "150.00" }, { "Total x Trabajador :", "0.00" },
            { "Total x Trabajador :", "0.00" } }));
    EXPECT_EQ(headings.back(), (Row { "TRABAJADOR :", "", "", "" }));
    expectRunningTotals(
        document, [](const Row& row) { return row.size() == 7 && row[0][2] == '/'; }, 570.00);
}

// Per date and type: a date's lines by type, the worker gone and the row without a worker under a blank
// type, each line charged by its counts.
TEST_F(MealReports, TheDateAndTypeSummaryPrintsEveryLineWithTheRunningTotal)
{
    addCrew();
    fill(MealSummaryKind::ByDateAndType);
    MealSummaryReport job(MealSummaryKind::ByDateAndType, june());
    const PageDocument document = shownPages(job, frame);
    ASSERT_GE(document.pageCount(), 2);
    EXPECT_EQ(document.title, "ASISTENCIA X FECHA X TIPO - AL : 02/07/2026 - 09:15:00");
    EXPECT_EQ(trimmedRows(document.pages[0])[2], (Row { "Fecha", "Tipo", "Desayuno", "Almuerzo", "Cena", "Importe" }));
    const Rows lines = datedRows(document);
    EXPECT_EQ(lines.size(), std::size_t(30 * 3 + 2));
    Rows fifth;
    for (const Row& line : lines)
        if (line[0] == "05/06/2026")
            fifth.push_back(line);
    EXPECT_EQ(fifth,
        (Rows { { "05/06/2026", "", "2", "1", "1", "0.00" }, { "05/06/2026", "EMPLEADO", "0", "0", "0", "0.00" },
            { "05/06/2026", "OBRERO", "1", "1", "1", "9.00" }, { "05/06/2026", "obrero", "1", "1", "1", "0.00" },
            { "05/06/2026", "STAFF", "0", "1", "0", "5.00" } }));
    expectRunningTotals(
        document, [](const Row& row) { return row.size() == 6 && row[0][2] == '/'; }, 570.00);
}

// Per worker by name, the rows without a name first (the row without a worker, the worker gone: they
// have no name to sort by) with their meals counted.
TEST_F(MealReports, ThePerWorkerSummaryPrintsTheWorkerGoneFirst)
{
    addCrew();
    fill(MealSummaryKind::ByWorker);
    MealSummaryReport job(MealSummaryKind::ByWorker, june());
    const PageDocument document = shownPages(job, frame);
    ASSERT_EQ(document.pageCount(), 1);
    const Rows rows = trimmedRows(document.pages[0]);
    EXPECT_EQ(rows,
        (Rows { { "ASISTENCIA X TRABAJADOR RESUMIDO - AL : 02/07/2026 - 09:15:00" },
            { "DESDE : 01/06/2026 HASTA : 30/06/2026" }, { "Trabajador", "Desayuno", "Almuerzo", "Cena", "Importe" },
            { "", "", "1", "1", "1", "0.00" }, { "", "", "1", "0", "0", "0.00" },
            { "ARÉVALO", "EMPLEADO", "15", "0", "15", "150.00" },
            { "HUAYTA QUISPE, NÉSTOR", "OBRERO", "30", "30", "30", "270.00" },
            { "minúsculas", "obrero", "1", "1", "1", "0.00" },
            { "SALAS ÑAUPA, ROSA", "STAFF", "0", "30", "0", "150.00" },
            { "PAGINA :      1", "Total General :", "570.00" } }));
}

// A range that ends before it starts has nothing to print and shows no page.
TEST_F(MealReports, AReversedRangeShowsNoPage)
{
    addCrew();
    REPASISTENCIA_TRABAJADOR_DETALLADO job({ june30, june1, june30, 0 });
    ScriptedKit kit;
    runReport(job, frame, kit);
    EXPECT_TRUE(kit.displayed.empty());
}

} // namespace
} // namespace vlm::test
