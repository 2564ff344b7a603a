// The printed list of workers by type, on either store: its groups, their counts and its heading.

#include "concession/attendance/reports/reptrabajadores_nombre.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/tests/engine_fixture.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/shown_pages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class WorkerListReport : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }

    static void addWorker(Long code, const char* names, const char* type, const char* active)
    {
        File<Trabajad> workers;
        ASSERT_TRUE(workers.open());
        workers.rec = Trabajad { .TRACOD = code,
            .NOMBRES = names,
            .TIPO = type,
            .AREA = "PLANTA",
            .OCUPACION = "OPERADOR",
            .ACTIVO = active,
            .CODEMP = "C-" + std::to_string(code) };
        ASSERT_TRUE(workers.add());
    }

    PageDocument pagesOf(ReportJob& job) { return shownPages(job, frame); }

    RecordingFrame frame;
};

TEST(WorkerListTitle, StatesTheDayAndTimeOfTheRun)
{
    EXPECT_EQ(concession::workersListTitle(toStdDate(2026, 12, 5), toStdTime(8, 5, 9)),
        "REPORTE DE TRABAJADORES AL : 05/12/2026 - 08:05:09");
}

// Blank types first, then each type in the order of its text, a type the form never offers among
// them; inactive workers are listed as any other; each group counts its own.
TEST_F(WorkerListReport, WorkersAreGroupedByTypeAndCountedPerType)
{
    addWorker(31, "ZAPATA", "OBRERO", "SI");
    addWorker(32, "ARÉVALO", "OBRERO", "NO");
    addWorker(40, "QUIROZ", "", "NO");
    addWorker(41, "RUIZ ÑAUPA", "", "SI");
    addWorker(50, "BARRETO", "SUPERVISOR", "SI");
    addWorker(60, "CASTRO", "EMPLEADO", "SI");

    concession::WorkersByTypeReport job(toStdDate(2026, 12, 15), toStdTime(17, 30, 0));
    const PageDocument document = pagesOf(job);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.title, "REPORTE DE TRABAJADORES AL : 15/12/2026 - 17:30:00");
    EXPECT_EQ(document.pages[0].rows(),
        (Rows { { "REPORTE DE TRABAJADORES AL : 15/12/2026 - 17:30:00" },
            { "Codigo", "Trabajador", "Area", "Ocupacion", "Cod.Cia", "Activo" }, { "TIPO :", "" },
            { "   0040", "QUIROZ", "PLANTA", "OPERADOR", "C-40", "NO" },
            { "   0041", "RUIZ ÑAUPA", "PLANTA", "OPERADOR", "C-41", "SI" }, { "TOTAL X TIPO :", "  2" },
            { "TIPO :", "EMPLEADO" }, { "   0060", "CASTRO", "PLANTA", "OPERADOR", "C-60", "SI" },
            { "TOTAL X TIPO :", "  1" }, { "TIPO :", "OBRERO" },
            { "   0032", "ARÉVALO", "PLANTA", "OPERADOR", "C-32", "NO" },
            { "   0031", "ZAPATA", "PLANTA", "OPERADOR", "C-31", "SI" }, { "TOTAL X TIPO :", "  2" },
            { "TIPO :", "SUPERVISOR" }, { "   0050", "BARRETO", "PLANTA", "OPERADOR", "C-50", "SI" },
            { "TOTAL X TIPO :", "  1" }, { "PAGINA :      1" } }));
}

// Imported types come in either case: the list runs by the type ignoring case, and so do its groups,
// one heading and one count however the letters of "OBRERO" were typed.
TEST_F(WorkerListReport, ATypeInEitherCaseIsOneGroupWithOneCount)
{
    addWorker(31, "ZAPATA", "OBRERO", "SI");
    addWorker(32, "ARÉVALO", "obrero", "NO");
    addWorker(33, "QUISPE", "OBRERO", "SI");
    addWorker(34, "ÑAUPA", "Obrero", "SI");

    concession::WorkersByTypeReport job(toStdDate(2026, 12, 15), toStdTime(17, 30, 0));
    const PageDocument document = pagesOf(job);
    ASSERT_EQ(document.pageCount(), 1);
    int headings = 0;
    std::vector<std::string> counts;
    for (const auto& row : document.pages[0].rows()) {
        if (!row.empty() && row[0] == "TIPO :")
            ++headings;
        if (row.size() == 2 && row[0] == "TOTAL X TIPO :")
            counts.push_back(row[1]);
    }
    EXPECT_EQ(headings, 1);
    EXPECT_EQ(counts, std::vector<std::string> { "  4" });
}

// A code of the personnel file's seven digits prints whole beside a name at its full width, each in a
// box that holds it.
TEST_F(WorkerListReport, ASevenDigitCodePrintsWhole)
{
    const std::string fullName = "ÑAUPARI CCAHUANA DE LA PEÑA, JOSÉ MARÍA ÁNGEL RUÍZ";
    ASSERT_EQ(characterCount(fullName), decltype(Trabajad::NOMBRES)::width);
    addWorker(9999999, fullName.c_str(), "OBRERO", "SI");
    addWorker(1000000, "QUISPE", "OBRERO", "NO");

    concession::WorkersByTypeReport job(toStdDate(2026, 12, 15), toStdTime(17, 30, 0));
    const PageDocument document = pagesOf(job);
    ASSERT_EQ(document.pageCount(), 1);
    const Rows rows = document.pages[0].rows();
    EXPECT_EQ(rows[3], (std::vector<std::string> { "1000000", "QUISPE", "PLANTA", "OPERADOR", "C-1000000", "NO" }));
    EXPECT_EQ(rows[4], (std::vector<std::string> { "9999999", fullName, "PLANTA", "OPERADOR", "C-9999999", "SI" }));
    // The list's face sets fifteen characters to the inch: every text holds within its box.
    for (const PlacedItem& item : document.pages[0].items) {
        if (item.kind == PlacedKind::Text) {
            EXPECT_GE(item.width, static_cast<Mils>(characterCount(item.text) * 1000 / 15)) << item.text;
        }
    }
}

// With no worker at all there is nothing to show.
TEST_F(WorkerListReport, NoWorkerShowsNoPage)
{
    concession::WorkersByTypeReport job(toStdDate(2026, 12, 15), toStdTime(17, 30, 0));
    ScriptedKit kit;
    runReport(job, frame, kit);
    EXPECT_TRUE(kit.displayed.empty());
}

} // namespace
} // namespace vlm::test
