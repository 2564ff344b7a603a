/*
 * Checks the printed pages of the REPALMACEN report, row by row, against expected text. Each test
 * leaves hand-made Kardex rows in the work file, then runs the report with a mode, a direction, a
 * warehouse and a date range, and compares the first document the scripted kit displayed. The rows
 * carry only codes for article, unit, contact and transaction, so the fixture stores the master
 * records whose names the pages show. The rows must be left before the report runs, because the
 * work file is the only way they reach it.
 */
#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/work_file_run.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/reports/repalmacen.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Dates count in days: March1 + 30 prints as 31/03/2024.
constexpr StdDate March1 = toStdDate(2024, 3, 1);

// The fatal assertions need a void function and leave only this helper; the calling test or SetUp
// goes on.
template <class R> void addRecord(const R& record)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    file.rec = record;
    ASSERT_TRUE(file.add());
}

// A detailed row of movement `nromov`: `pieces` of article 100 in boxes at `price`.
Kardex lineRow(Long nromov, StdDate date, double pieces, double price, double total)
{
    // Codes 4, 100 and 4 for transaction, article and unit must match the masters stored in SetUp,
    // or their names would not print. The total is taken as given, not worked out from pieces and
    // price.
    Kardex k;
    k.FECHA = date;
    k.NROMOV = nromov;
    k.TRACOD = 4;
    k.DOCCOD = "GR";
    k.SERIE = 1;
    k.NUMERO = 345;
    k.LINCOD = "ABA";
    k.ARTCOD = 100;
    k.PIEZAS = pieces;
    k.UNDCOD = 4;
    k.COSTO = price;
    k.TOTAL = total;
    return k;
}

// A summary row of movement `nromov` for contact 57.
Kardex movementRow(Long nromov, StdDate date, double total)
{
    // Article, unit, pieces and price stay as a new Kardex has them. The document number repeats
    // the movement number, so movement 12 prints 0000012 twice.
    Kardex k;
    k.FECHA = date;
    k.NROMOV = nromov;
    k.TRACOD = 4;
    k.DOCCOD = "GR";
    k.SERIE = 1;
    k.NUMERO = nromov;
    k.CONCOD = 57;
    k.TOTAL = total;
    return k;
}

class MovementReportPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A global that the report prints at the head of the page; TearDown blanks it so the name
        // does not carry over into other tests of the same process.
        Gd_CFG_Empresa = "COMERCIAL PEÑA S.A.C.";
        Articulo a;
        a.ARTCOD = 100;
        a.LINCOD = "ABA";
        a.ARTNOM = "AZÚCAR RUBIA DE CAÑA";
        addRecord(a);
        Unidades u;
        u.UNDCOD = 4;
        u.UNDABR = "CAJA";
        u.UNDNOM = "CAJA X 12";
        addRecord(u);
        Transac t;
        t.TRACOD = 4;
        t.TRANOM = "TRASLADO ENTRE ALMACENES";
        addRecord(t);
        Contacto c;
        c.CONCOD = 57;
        c.CONRAZ = "IÑAKI MUÑOZ E.I.R.L.";
        addRecord(c);
    }
    void TearDown() override { Gd_CFG_Empresa = ""; }

    // The rows outlast both the run and the file handle, which end with this function; print
    // relies on that, as it is handed no rows.
    static void leave(const std::vector<Kardex>& rows)
    {
        File<Kardex> work;
        WorkFileRun run({ &work });
        ASSERT_TRUE(writeWorkRows(run, work, rows));
    }

    static PageDocument print(bool detailed, const warehouse::MovementReportCall& call)
    {
        warehouse::REPALMACEN report(detailed, call);
        RecordingFrame frame;
        ScriptedKit kit;
        runReport(report, frame, kit);
        // A function that returns a value cannot use a fatal assertion. With nothing displayed it
        // returns an empty document, so callers assert the page count before they index a page.
        EXPECT_EQ(kit.displayed.size(), std::size_t(1));
        return kit.displayed.empty() ? PageDocument {} : kit.displayed.front();
    }

    // Built before SetUp and destroyed after TearDown, anew for each test, so no test sees
    // another's records.
    StockTestStore store;
};

// The mode names what the price column holds; the figures are the caller's whatever it says.
TEST_F(MovementReportPagesTest, TheModeHeadsTheFirstLineAndThePriceColumn)
{
    // Left once and printed six times: printing does not use up the work rows.
    leave({ lineRow(12, March1 + 1, 3, 12.4, 37.2) });
    struct Case {
        Long mode;
        const char* direction;
        std::vector<std::string> firstLine;
        const char* priceHead;
    };
    // Modes 0 to 3 each have their own price heading. Modes 7 and -1, outside that range, blank
    // the first line and the price heading, yet the row and the total still print.
    const Case cases[] = {
        { 0, "SALIDA", { "REPORTE DE SALIDA  DEL ALMACEN : 01" }, "Costo" },
        { 1, "INGRESO", { "REPORTE DE INGRESO  DEL ALMACEN : 01   - COMPRAS" }, "P.Compra" },
        { 2, "SALIDA", { "REPORTE DE SALIDA  DEL ALMACEN : 01   - VENTAS" }, "P.Venta" },
        { 3, "SALIDA", { "REPORTE DE SALIDA  DEL ALMACEN : 01   - ULTIMA COMPRA" }, "Ult.Comp" },
        { 7, "SALIDA", { "" }, "" },
        { -1, "SALIDA", { "" }, "" },
    };
    for (const Case& c : cases) {
        const PageDocument document = print(true, { c.mode, c.direction, 1, March1, March1 + 30 });
        ASSERT_EQ(document.pageCount(), 1) << c.mode;
        const Rows rows = document.pages[0].rows();
        // Four heading rows, the one movement and the foot.
        ASSERT_EQ(rows.size(), std::size_t(6)) << c.mode;
        EXPECT_EQ(rows[0], (std::vector<std::string> { "COMERCIAL PEÑA S.A.C.", "Página    1" })) << c.mode;
        EXPECT_EQ(rows[1], c.firstLine) << c.mode;
        EXPECT_EQ(rows[2], (std::vector<std::string> { "DETALLADO     DESDE EL : 01/03/2024  HASTA EL : 31/03/2024" }))
            << c.mode;
        EXPECT_EQ(rows[3],
            (std::vector<std::string> { "Fecha", "# Mov", "Transaccion", "Documento", "A R T I C U L O", "Cantidad",
                "Unidad", c.priceHead, "Total" }))
            << c.mode;
        EXPECT_EQ(rows[4],
            (std::vector<std::string> { "02/03/2024", "0000012", "TRASLADO ENTRE ALMACENES", "GR", "001", "0000345",
                "0100", "AZÚCAR RUBIA DE CAÑA", "         3.000", "CAJA", "          12.400", "          37.20" }))
            << c.mode;
        EXPECT_EQ(rows[5], (std::vector<std::string> { "TOTAL GENERAL :", "      1", "          37.20" })) << c.mode;
    }
}

// One row a movement with its contact; a contact or transaction gone since prints blank.
TEST_F(MovementReportPagesTest, TheSummaryListsEachMovementWithItsContact)
{
    // SetUp stores neither contact 58 nor transaction 9, so both names come out blank while the
    // row still counts in the total: 60.56 - 5.50 = 55.06.
    Kardex gone = movementRow(13, March1 + 2, -5.5);
    gone.CONCOD = 58;
    gone.TRACOD = 9;
    leave({ movementRow(12, March1 + 1, 60.56), gone });
    // The range ends on 1 March, yet the rows of 2 and 3 March print: the dates of the call only
    // head the page and do not filter the rows.
    const PageDocument document = print(false, { 0, "SALIDA", 2, March1, March1 });
    ASSERT_EQ(document.pageCount(), 1);
    const Rows rows = document.pages[0].rows();
    ASSERT_EQ(rows.size(), std::size_t(7));
    EXPECT_EQ(rows[1], (std::vector<std::string> { "REPORTE DE SALIDA  DEL ALMACEN : 02" }));
    EXPECT_EQ(rows[2], (std::vector<std::string> { "RESUMIDO  DESDE EL : 01/03/2024  HASTA EL : 01/03/2024" }));
    EXPECT_EQ(rows[3],
        (std::vector<std::string> { "Fecha", "# Mov", "Documento", "Total", "PROVEEDOR / CLIENTE", "Transaccion" }));
    EXPECT_EQ(rows[4],
        (std::vector<std::string> { "02/03/2024", "0000012", "GR", "001", "0000012", "          60.56",
            "IÑAKI MUÑOZ E.I.R.L.", "TRASLADO ENTRE ALMACENES" }));
    EXPECT_EQ(rows[5],
        (std::vector<std::string> { "03/03/2024", "0000013", "GR", "001", "0000013", "          -5.50", "", "" }));
    EXPECT_EQ(rows[6], (std::vector<std::string> { "TOTAL GENERAL :", "      2", "          55.06" }));
}

// Each page's foot counts and adds the rows from the first page to its own, never one of the next page,
// so the last page's is the whole report's; a movement an older version left undated is not lost (it
// comes first).
TEST_F(MovementReportPagesTest, EachFootRunsFromTheFirstPageAndTheLastCoversTheReport)
{
    std::vector<Kardex> rows;
    // The remainder spreads the rows over seven dates, 1 to 7 March, so they are not written in
    // date order.
    for (Long n = 1; n <= 59; ++n)
        rows.push_back(lineRow(n, March1 + static_cast<StdDate>(n % 7), 1, 1.5, 1.5));
    // Written last with date zero, it must still print first, in the row just after the four
    // heading rows.
    Kardex undated = movementRow(60, 0, 10.0);
    rows.push_back(undated);
    leave(rows);
    const PageDocument document = print(true, { 0, "SALIDA", 1, March1, March1 + 30 });
    ASSERT_EQ(document.pageCount(), 2);
    const Rows first = document.pages[0].rows();
    EXPECT_EQ(first[4].at(1), "0000060");
    // The count is taken from the page itself, so the test does not depend on how many rows fit.
    // With 50 rows, for example, the foot would show 50 and 10.00 + 49 x 1.50 = 83.50.
    const std::size_t onFirst = first.size() - 5; // the page's heading rows, its head row and its foot
    char count[16];
    std::snprintf(count, sizeof count, "%7zu", onFirst);
    char amount[16];
    // One row of the first page is the undated one of 10.00, hence one fewer at 1.50.
    std::snprintf(amount, sizeof amount, "%15.2f", 10.0 + 1.5 * static_cast<double>(onFirst - 1));
    EXPECT_EQ(first.back(), (std::vector<std::string> { "TOTAL GENERAL :", count, amount }));
    // All 60 rows: 59 x 1.50 + 10.00 = 98.50.
    EXPECT_EQ(document.pages[1].rows().back(),
        (std::vector<std::string> { "TOTAL GENERAL :", "     60", "          98.50" }));
}

} // namespace
} // namespace vlm::test
