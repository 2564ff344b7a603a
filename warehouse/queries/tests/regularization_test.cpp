/*
 * Checks which stock documents count as needing regularization, first on headers that exist only
 * in memory and then through the whole path to the printed page. The second test stores headers,
 * lets the query choose and order them, writes the resulting rows to a work file and runs the
 * report over it with a recording frame and a scripted kit. The page feet are then compared with
 * figures worked out from the stored documents.
 */
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/regularization.h"
#include "warehouse/queries/reports/repregularizacion.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr StdDate March1 = toStdDate(2024, 3, 1);

// Builds a header in memory without storing it, with just the fields the cases vary. Annulment
// defaults to "NO", so a case names it only when it matters.
CabMov document(const char* tipmov, Long tracod, const char* doccod, Long numero, double total, const char* impreso,
    const char* flganu = "NO")
{
    CabMov h;
    h.FECHA = March1;
    h.TIPMOV = tipmov;
    h.TRACOD = tracod;
    h.DOCCOD = doccod;
    h.NUMERO = numero;
    h.TOTAL = total;
    h.IMPRESO = impreso;
    h.FLGANU = flganu;
    return h;
}

// Transactions 2, 4 and 15 are the firm's own codes; the configured ones (sales 1, purchases 2) only decide
// which documents without direction are passed over.
TEST(Regularization, ADocumentIsListedForItsNumberItsTotalOrItsPrinting)
{
    struct Case {
        const char* why;
        CabMov header;
        bool listed;
    };
    // Neighbouring cases differ in few fields, so a failure points at one condition. A zero total
    // lists transactions 2 and 15 but not 4, while a missing number lists 4 as well; 0.004 counts
    // as zero because it rounds to 0.00.
    const Case cases[] = {
        { "a printed purchase of transaction 2 without number", document("INGRESO", 2, "FA", 0, 50, "SI"), true },
        { "the same with its number", document("INGRESO", 2, "FA", 81, 50, "SI"), false },
        { "a printed purchase of transaction 2 with a zero total", document("INGRESO", 2, "FA", 81, 0, "SI"), true },
        { "transaction 4 with a zero total and a number", document("SALIDA", 4, "NS", 7, 0, "SI"), false },
        { "transaction 4 without number", document("SALIDA", 4, "NS", 0, 12, "SI"), true },
        { "transaction 15 with a zero total", document("INGRESO", 15, "NI", 7, 0, "SI"), true },
        { "a total of half a cent is none", document("INGRESO", 15, "NI", 7, 0.004, "SI"), true },
        { "an unprinted boleta", document("SALIDA", 1, "BV", 5, 30, "NO"), true },
        { "an annulled unprinted boleta", document("SALIDA", 1, "BV", 5, 30, "NO", "SI"), false },
        { "an unprinted factura: a stock-out factura is passed over", document("SALIDA", 1, "FA", 5, 30, "NO"), false },
        { "an unprinted credit note: a sale without direction", document("", 1, "NC", 5, 30, "NO"), false },
        { "a blank printed mark is not \"NO\"", document("SALIDA", 4, "NS", 5, 30, ""), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(warehouse::toRegularize(c.header, testCodes()), c.listed) << c.why;
}

// Letter paper across holds about thirty documents a page: sixty go over two pages.
TEST(Regularization, EveryWarehouseInRangeIsListedAndEachPageFootCountsAndAddsUpToItself)
{
    StockTestStore store;
    store.addWarehouses();
    warehouse::StockFiles files;
    ASSERT_TRUE(files.open());
    // The remainders spread the documents over March 1 to 3 and over two warehouses, so both the
    // ordering and the lack of a warehouse filter are exercised.
    for (Long n = 1; n <= 62; ++n) {
        CabMov h = header(n, March1 + static_cast<StdDate>(n % 3), "SALIDA", codes::Otra,
            n % 2 ? warehouses::Costing : warehouses::NotCosting, "NS", n);
        h.IMPRESO = n <= 60 ? "NO" : "SI"; // the last two are in order
        // A number and a total other than zero leave the printed mark as the one reason to be
        // listed.
        h.TOTAL = 1.5;
        h.MONCOD = n % 5 ? "MN" : "ME";
        addHeader(files, h);
    }
    // Unnumbered and unprinted, this one would be listed but for its date, ten days past the end
    // of the range.
    addHeader(files, [] {
        CabMov late = header(63, March1 + 40, "SALIDA", codes::Otra, warehouses::Costing, "NS", 0);
        late.IMPRESO = "NO";
        return late;
    }());
    std::vector<warehouse::RegularizationRow> rows;
    ASSERT_TRUE(warehouse::documentsToRegularize(March1, March1 + 30, testCodes(), rows));
    ASSERT_EQ(rows.size(), std::size_t(60));
    EXPECT_EQ(rows.front().date, March1);
    // Multiples of 3 fall on March 1, and 3 is the lowest of them.
    EXPECT_EQ(rows.front().number, 3); // by date, then number
    EXPECT_EQ(rows.back().date, March1 + 2);

    File<Kardex> work;
    {
        // The report is constructed with its heading alone; the rows reach it through this work
        // file, written before it runs.
        WorkFileRun run({ &work });
        ASSERT_TRUE(writeWorkRows(run, work, warehouse::regularizationRows(rows)));
    }
    warehouse::REPREGULARIZACION report({ 0, March1, March1 + 30 });
    RecordingFrame frame;
    ScriptedKit kit;
    runReport(report, frame, kit);
    ASSERT_EQ(kit.displayed.size(), std::size_t(1));
    const PageDocument& document = kit.displayed.front();
    ASSERT_EQ(document.pageCount(), 2);
    const auto firstRows = document.pages[0].rows();
    EXPECT_EQ(firstRows[1].front(), "REPORTE PARA REGULARIZAR DOCUMENTOS DEL ALMACEN : 00");
    // Taken from the page itself rather than fixed: 35 printed rows would mean 30 documents and a
    // foot of 45.00.
    const std::size_t onFirst = firstRows.size() - 5; // the heading rows, the head row, the foot
    const auto foot = [](const std::vector<std::string>& row) { return row; };
    char count[16];
    std::snprintf(count, sizeof count, "%7zu", onFirst);
    char amount[16];
    std::snprintf(amount, sizeof amount, "%15.2f", 1.5 * static_cast<double>(onFirst));
    EXPECT_EQ(foot(firstRows.back()), (std::vector<std::string> { "TOTAL GENERAL :", count, amount }));
    // The feet accumulate, so the last page shows all 60 documents and 60 × 1.5 = 90.00, with both
    // currencies added as they stand.
    EXPECT_EQ(foot(document.pages[1].rows().back()),
        (std::vector<std::string> { "TOTAL GENERAL :", "     60", "          90.00" }));
}

} // namespace
} // namespace vlm::test
