#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/support/source_folder.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/case_folder.h"
#include "shell/support/tests/printed_faces.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/reports/repkardex_valorizado.h"
#include "warehouse/queries/valued_kardex.h"

#include <gtest/gtest.h>
#include <map>

namespace vlm::test {
namespace {

// Each folder under cases/kardex is one kardex: the movements (CabMov.txt, DetMov.txt), the warehouses
// when not the three of every stock test (Almacen.txt), the selection (configuration.txt: one
// name|value per line), and what it must come to: the work file's rows in the order the report reads
// them (Kardex.txt) and the printed pages, row by row (pages.txt; VELMOR_UPDATE_GOLDEN=1 writes it for
// review). The articles, units, transactions and contacts the report names are in cases/masters.
const std::filesystem::path cases = vlm::testing::sourceFolder(VELMOR_KARDEX_CASES);

warehouse::KardexSelection selectionOf(const std::filesystem::path& folder)
{
    auto values = configurationOf(folder);
    warehouse::KardexSelection selection;
    selection.warehouse = std::atoi(values["ALMACEN"].c_str());
    selection.line = values["LINEA"];
    selection.article = std::atoi(values["ARTICULO"].c_str());
    selection.from = caseDate(values["DESDE"]);
    selection.to = caseDate(values["HASTA"]);
    selection.codes = testCodes();
    return selection;
}

std::vector<Kardex> workRowsInReportOrder()
{
    std::vector<Kardex> rows;
    File<Kardex> kar;
    EXPECT_TRUE(kar.open());
    kar.set("KeyArticulo_Tipo_Fecha");
    while (kar.next())
        rows.push_back(kar.rec);
    return rows;
}

// Loads a case folder's tables into the store the caller keeps.
void loadCase(const std::filesystem::path& folder, StockTestStore& store)
{
    if (std::filesystem::exists(folder / "Almacen.txt"))
        loadCaseTable<Almacen>(folder);
    else
        store.addWarehouses();
    for (const auto& source : { cases / "masters", folder }) {
        loadCaseTable<Articulo>(source);
        loadCaseTable<Unidades>(source);
        loadCaseTable<Transac>(source);
        loadCaseTable<Contacto>(source);
    }
    loadCaseTable<CabMov>(folder);
    loadCaseTable<DetMov>(folder);
}

void runCase(const std::filesystem::path& folder)
{
    StockTestStore store;
    loadCase(folder, store);
    const warehouse::KardexSelection selection = selectionOf(folder);

    File<Kardex> work;
    {
        WorkFileRun run({ &work });
        const Status filled = warehouse::fillValuedKardex(run, work, selection);
        ASSERT_TRUE(filled) << filled.message;
    }
    expectSameRows(workRowsInReportOrder(), readCaseTable<Kardex>(folder / "Kardex.txt"));

    warehouse::REPKARDEX_VALORIZADO report({ selection.warehouse, selection.from, selection.to });
    RecordingFrame frame;
    ScriptedKit kit;
    runReport(report, frame, kit);
    EXPECT_TRUE(frame.warnings.empty());
    expectPages(kit.displayed.empty() ? PageDocument {} : kit.displayed.front(), folder / "pages.txt");
}

TEST(ValuedKardexCases, EachCaseFolderComesToItsRowsAndPages)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(cases / "kardex"))
        folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    ASSERT_FALSE(folders.empty());
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.filename().string());
        runCase(folder);
    }
}

// The lines go to the work file as the walk meets them: a run stopped before its walk ended takes them
// back, and the file keeps the rows of the run before.
TEST(ValuedKardexCases, AStoppedRunLeavesTheRowsOfTheRunBefore)
{
    const auto folder = cases / "kardex" / "outflows_first_and_to_zero";
    StockTestStore store;
    loadCase(folder, store);
    warehouse::KardexSelection selection = selectionOf(folder);
    int reports = 0;
    PassProgress counting([&](std::string_view, int, int) { return ++reports > 0; });
    selection.progress = &counting;
    File<Kardex> work;
    {
        WorkFileRun run({ &work });
        ASSERT_TRUE(warehouse::fillValuedKardex(run, work, selection));
    }
    const std::vector<Kardex> before = workRowsInReportOrder();
    ASSERT_FALSE(before.empty());
    ASSERT_GT(reports, 2);

    int left = reports;
    PassProgress stopping([&](std::string_view, int, int) { return --left > 0; }); // at the last header
    selection.progress = &stopping;
    {
        WorkFileRun run({ &work });
        ASSERT_TRUE(warehouse::fillValuedKardex(run, work, selection));
    }
    EXPECT_TRUE(stopping.stopped());
    expectSameRows(workRowsInReportOrder(), before);
}

} // namespace
} // namespace vlm::test
