// The four menu reports, printed from case folders of menus, dishes, recipes and prices.

#include "concession/menus/reports/menu_report.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/engine_fixture.h"
#include "dictionary/tests/support/case_tables.h"
#include "dictionary/tests/support/source_folder.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/case_folder.h"
#include "shell/support/tests/report_test_support.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

// Each folder cases/menus-* is one run of one report: the files it reads (Menu.txt, Plato.txt,
// Ingredie.txt, Precios.txt, and beside those of cases/masters its own Preparac.txt, Componen.txt,
// Unidades.txt, Articulo.txt, Concesio.txt), what
// the window hands the report (configuration.txt: one name|value per line: REPORTE, DESDE, HASTA, CODIGO)
// and the pages it must print, row by row (pages.txt; VELMOR_UPDATE_GOLDEN=1 writes it for review).
// Every run is headed as started on 15/12/2026 at 10:30:00.
const std::filesystem::path cases = vlm::testing::sourceFolder(VELMOR_MENU_CASES);

const concession::MenuReportVariant& variantNamed(const std::string& report)
{
    for (const concession::MenuReportVariant& variant : concession::MenuReports)
        if (report == variant.report)
            return variant;
    ADD_FAILURE() << "no report " << report;
    return concession::MenuReports.front();
}

class MenuReportCases : public EngineTest, public ::testing::WithParamInterface<std::filesystem::path> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }
};

TEST_P(MenuReportCases, PrintsItsPages)
{
    const std::filesystem::path& folder = GetParam();
    for (const auto& source : { cases / "masters", folder }) {
        loadCaseTable<Preparac>(source);
        loadCaseTable<Componen>(source);
        loadCaseTable<Unidades>(source);
        loadCaseTable<Articulo>(source);
        loadCaseTable<Concesio>(source);
    }
    loadCaseTable<Menu>(folder);
    loadCaseTable<Plato>(folder);
    loadCaseTable<Ingredie>(folder);
    loadCaseTable<Precios>(folder);
    auto parameters = configurationOf(folder);
    const concession::MenuReportRequest request { caseDate(parameters["DESDE"]), caseDate(parameters["HASTA"]),
        std::stoi(parameters["CODIGO"]), toStdDate(2026, 12, 15), toStdTime(10, 30, 0) };

    concession::MenuReport report(variantNamed(parameters["REPORTE"]), request);
    RecordingFrame frame;
    ScriptedKit kit;
    runReport(report, frame, kit);
    EXPECT_TRUE(frame.warnings.empty());

    expectPages(kit.displayed.empty() ? PageDocument {} : kit.displayed.front(), folder / "pages.txt");
}

INSTANTIATE_TEST_SUITE_P(Folders, MenuReportCases, ::testing::ValuesIn(caseFoldersIn(cases, "menus-")), caseTestName);

} // namespace
} // namespace vlm::test
