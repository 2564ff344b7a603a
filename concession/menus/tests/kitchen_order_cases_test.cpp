// The kitchen orders, from case folders of menus, dishes, recipes and prices to the rows the window
// leaves in the station's work file and the pages its report prints.

#include "concession/menus/kitchen_order.h"
#include "concession/menus/kitchen_order_windows.h"
#include "concession/menus/menu_walk.h"
#include "concession/menus/reports/kitchen_order_report.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/engine_fixture.h"
#include "dictionary/tests/support/case_tables.h"
#include "dictionary/tests/support/source_folder.h"
#include "dictionary/work_file_run.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/case_folder.h"
#include "shell/support/tests/report_test_support.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

// Each folder cases/pedido-* is one run of one window: the files the explosion and its report read
// (Menu.txt, Plato.txt, Ingredie.txt, Precios.txt, and beside those of cases/masters its own
// Articulo.txt, Linea.txt, Concesio.txt, Unidades.txt), the window and what its user chose
// (configuration.txt: VENTANA, DESDE, HASTA, CODIGO, MENUS and CODIGOS as three codes), the rows the
// run must leave in the work file in the order written (RepCNC01.txt) and the pages its report prints
// (pages.txt, empty when it shows none; VELMOR_UPDATE_GOLDEN=1 writes it for review). Every run is
// headed as started on 15/12/2026 at 10:30:00.
const std::filesystem::path cases = vlm::testing::sourceFolder(VELMOR_MENU_CASES);

std::array<Long, 3> threeCodes(const std::string& text)
{
    std::array<Long, 3> codes {};
    std::istringstream in(text);
    for (Long& code : codes)
        in >> code;
    return codes;
}

const concession::KitchenOrderReportVariant& reportNamed(const std::string& report)
{
    for (const concession::KitchenOrderReportVariant& variant : concession::KitchenOrderReports)
        if (report == variant.report)
            return variant;
    ADD_FAILURE() << "no report " << report;
    return concession::KitchenOrderReports.front();
}

std::vector<RepCNC01> workRows()
{
    std::vector<RepCNC01> rows;
    File<RepCNC01> work;
    EXPECT_TRUE(work.open());
    work.set();
    while (work.next())
        rows.push_back(work.rec);
    return rows;
}

class KitchenOrderCases : public EngineTest, public ::testing::WithParamInterface<std::filesystem::path> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }
};

TEST_P(KitchenOrderCases, LeavesItsRowsAndPrintsItsPages)
{
    const std::filesystem::path& folder = GetParam();
    for (const auto& source : { cases / "masters", folder }) {
        loadCaseTable<Articulo>(source);
        loadCaseTable<Linea>(source);
        loadCaseTable<Concesio>(source);
        loadCaseTable<Unidades>(source);
    }
    loadCaseTable<Menu>(folder);
    loadCaseTable<Plato>(folder);
    loadCaseTable<Ingredie>(folder);
    loadCaseTable<Precios>(folder);
    auto parameters = configurationOf(folder);
    const concession::KitchenOrderWindow* window = concession::kitchenOrderWindow(parameters["VENTANA"]);
    ASSERT_TRUE(window) << parameters["VENTANA"];
    const concession::KitchenOrderParameters chosen { .from = caseDate(parameters["DESDE"]),
        .to = caseDate(parameters["HASTA"]),
        .concessionaire = parameters["CODIGO"].empty() ? 0 : std::stoi(parameters["CODIGO"]),
        .menus = threeCodes(parameters["MENUS"]),
        .concessionaires = threeCodes(parameters["CODIGOS"]) };

    concession::MenuWalk walk;
    File<Linea> lines;
    File<Concesio> concessionaires;
    for (FileHandle* file : walk.files())
        ASSERT_TRUE(file->open());
    ASSERT_TRUE(lines.open());
    ASSERT_TRUE(concessionaires.open());
    const std::string title = concession::kitchenOrderTitle(*window, chosen, concessionaires);
    File<RepCNC01> work;
    WorkFileRun run({ &work });
    const Status filled = concession::fillKitchenOrder(
        run, work, concession::kitchenOrderSelection(*window, chosen), { walk, lines, concessionaires });
    ASSERT_TRUE(filled) << filled.message;
    expectSameRows(workRows(), readCaseTable<RepCNC01>(folder / "RepCNC01.txt"));

    // The report runs while the window still holds the work file, as the window calls it.
    concession::KitchenOrderReport report(
        reportNamed(window->report), { chosen.from, chosen.to, title, toStdDate(2026, 12, 15), toStdTime(10, 30, 0) });
    RecordingFrame frame;
    ScriptedKit kit;
    runReport(report, frame, kit);
    EXPECT_TRUE(frame.warnings.empty());
    expectPages(kit.displayed.empty() ? PageDocument {} : kit.displayed.front(), folder / "pages.txt");
    // The preview is named as the paper is headed, never by the report's inner name.
    if (!kit.displayed.empty()) {
        EXPECT_TRUE(report.heading1().starts_with(kit.displayed.front().title + " ( ")) << kit.displayed.front().title;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, KitchenOrderCases, ::testing::ValuesIn(caseFoldersIn(cases, "pedido-")), caseTestName);

} // namespace
} // namespace vlm::test
