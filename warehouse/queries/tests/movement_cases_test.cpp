#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/support/source_folder.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/case_folder.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/count_sheet.h"
#include "warehouse/queries/movement_cards.h"
#include "warehouse/queries/reports/repmov_articulo.h"
#include "warehouse/queries/reports/reptoma_inventario.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vlm::test {
namespace {

// Each folder under cases/movimientos is one run of a quantity card or count sheet: the movements
// (CabMov.txt, DetMov.txt), balances, lines and further articles where the run needs them (KrdexRes.txt,
// Linea.txt, Articulo.txt), the run (configuration.txt: one name|value per line; VENTANA is ARTICULO,
// DIARIO, TOMA or TOMA_DIARIO) and what it must come to: the work file's rows as the run wrote them
// (Kardex.txt) and the printed pages, row by row (pages.txt; VELMOR_UPDATE_GOLDEN=1 writes it for
// review). The articles, units, transactions and contacts are those of cases/masters. After a card run
// every line of a carded article carries its header's date and no other line was dated.
const std::filesystem::path cases = vlm::testing::sourceFolder(VELMOR_KARDEX_CASES);

template <class R> std::vector<R> stored(const char* key = nullptr)
{
    std::vector<R> rows;
    File<R> file;
    EXPECT_TRUE(file.open());
    if (key)
        file.set(key);
    else
        file.set();
    while (file.next())
        rows.push_back(file.rec);
    return rows;
}

void expectReportPages(ReportJob& report, const std::filesystem::path& golden)
{
    RecordingFrame frame;
    ScriptedKit kit;
    runReport(report, frame, kit);
    EXPECT_TRUE(frame.warnings.empty());
    expectPages(kit.displayed.empty() ? PageDocument {} : kit.displayed.front(), golden);
}

// Every line of the carded articles carries its header's date; every other line its date as loaded.
void expectDated(const std::set<Long>& carded, const std::vector<DetMov>& loaded)
{
    std::map<Long, StdDate> headerDates;
    for (const CabMov& header : stored<CabMov>())
        headerDates[header.NROMOV] = header.FECHA;
    const std::vector<DetMov> lines = stored<DetMov>();
    ASSERT_EQ(lines.size(), loaded.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool dated = carded.contains(lines[i].ARTCOD) && headerDates.contains(lines[i].NROMOV);
        EXPECT_EQ(lines[i].FECHA, dated ? headerDates[lines[i].NROMOV] : loaded[i].FECHA)
            << "line " << i << " of article " << lines[i].ARTCOD;
    }
}

void runCase(const std::filesystem::path& folder)
{
    StockTestStore store;
    store.addWarehouses();
    for (const auto& source : { cases / "masters", folder }) {
        loadCaseTable<Articulo>(source);
        loadCaseTable<Unidades>(source);
        loadCaseTable<Transac>(source);
        loadCaseTable<Contacto>(source);
    }
    loadCaseTable<Linea>(folder);
    loadCaseTable<KrdexRes>(folder);
    loadCaseTable<CabMov>(folder);
    loadCaseTable<DetMov>(folder);
    const std::vector<DetMov> loaded = stored<DetMov>();

    auto run = configurationOf(folder);
    const std::string kind = run["VENTANA"];
    const warehouse::CardSelection selection { std::atoi(run["ALMACEN"].c_str()), caseDate(run["DESDE"]),
        caseDate(run["HASTA"]), testCodes() };
    const bool withSystem = run["SISTEMA"] == "SI";
    File<KrdexRes> kre;
    ASSERT_TRUE(warehouse::holdBalances(kre));
    std::vector<Kardex> rows;
    warehouse::RunMarks marks;
    if (kind == "ARTICULO" || kind == "DIARIO") {
        std::vector<warehouse::ArticleCard> cards;
        const Status computed = kind == "ARTICULO"
            ? warehouse::articleMovements(selection, std::atoi(run["ARTICULO"].c_str()), cards, marks)
            : warehouse::dailyMovements(selection, cards, marks);
        ASSERT_TRUE(computed) << computed.message;
        rows = warehouse::cardRows(cards);
    } else {
        ASSERT_TRUE(kind == "TOMA" || kind == "TOMA_DIARIO") << kind;
        std::vector<warehouse::CountSheetRow> sheet;
        const Status computed = kind == "TOMA" ? warehouse::generalCountSheet(selection.warehouse, withSystem, sheet)
                                               : warehouse::dailyCountSheet(kre, selection, withSystem, sheet, marks);
        ASSERT_TRUE(computed) << computed.message;
        rows = warehouse::countSheetRows(sheet);
    }
    File<Kardex> work;
    {
        WorkFileRun workRun({ &work });
        warehouse::MarksWritten written;
        const Status finished = warehouse::finishRun(workRun, work, rows, marks, written);
        ASSERT_TRUE(finished) << finished.message;
    }
    kre.close();
    expectSameRows(stored<Kardex>(), readCaseTable<Kardex>(folder / "Kardex.txt"));

    if (kind == "ARTICULO" || kind == "DIARIO") {
        std::set<Long> carded;
        for (const Kardex& row : rows)
            carded.insert(row.ARTCOD);
        if (kind == "ARTICULO")
            carded.insert(std::atoi(run["ARTICULO"].c_str()));
        expectDated(carded, loaded);
        warehouse::REPMOV_ARTICULO report({ selection.warehouse, selection.from, selection.to });
        expectReportPages(report, folder / "pages.txt");
    } else {
        warehouse::REPTOMA_INVENTARIO report({ selection.warehouse, toStdDate(2024, 3, 31), toStdTime(17, 45, 0) });
        expectReportPages(report, folder / "pages.txt");
    }
}

TEST(MovementCardCases, EachCaseFolderComesToItsRowsAndPages)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(cases / "movimientos"))
        folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    ASSERT_FALSE(folders.empty());
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.filename().string());
        runCase(folder);
    }
}

} // namespace
} // namespace vlm::test
