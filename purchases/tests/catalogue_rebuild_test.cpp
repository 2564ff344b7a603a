/*
 * Runs the catalogue rebuild over nine small movements and checks what it writes to three files:
 * the catalogue, the movement headers and the equivalences with their last sale. SetUp stores
 * wrong header totals and a leftover catalogue row, so a test can tell what the pass touched from
 * what it left. The tests go through the fixture's rebuild(), which closes the fixture's own files
 * first and opens them again afterwards, and then read the results back. Failed writes, a stop and
 * a catalogue in use are checked by comparing images of the three files from before and after.
 */
#include "dictionary/engine/write_faults.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/equivale.h"
#include "dictionary/rounding.h"
#include "purchases/catalogue.h"
#include "purchases/catalogue_rebuild.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

using namespace codes;
using warehouses::Costing;

constexpr StdDate Day1 = toStdDate(2024, 3, 1);
// Put into BI and TOTAL of the headers that write() stores; one that still shows 777 after the
// pass was not recomputed.
constexpr Real Stale = 777;

// Every field of every record of a file, to tell whether a pass left it as it was.
std::vector<std::string> image(FileHandle& file)
{
    std::vector<std::string> rows;
    file.set();
    while (file.next()) {
        std::string row;
        for (std::size_t i = 0; i < file.decl().fields.size(); ++i)
            row += detail::asText(file.field(static_cast<int>(i))) + "|";
        rows.push_back(row);
    }
    return rows;
}

// Purchases, sales and stock documents as the files hold them, with header totals out of date and a
// catalogue holding a row no purchase gives any more.
class CatalogueRebuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        store_ = std::make_unique<StockTestStore>();
        ASSERT_TRUE(files.open());
        article(10, "TORNILLO");
        article(11, "TUERCA");
        // Dated 100 days before the first movement, so a sale found by the pass is later than what
        // the row holds.
        equivalence(10, 3, Day1 - 100, 1.00);
        equivalence(11, 1, Day1 - 100, 2.00);

        // One supplier, article and unit in two purchases: the later number wins despite its date.
        write(purchase(1, Day1 + 5, 57.9), { line(10, 3, 100, "NO"), line(12, 1, 40, "SI") });
        // 50 without IGV is 59.00 with 18% added, and 59.00 / 3.45 gives 17.10 dollars: the
        // figures the catalogue has to end with. Supplier 57 here and 57.9 in movement 1 make one
        // key, since the code is cut to a whole number.
        write(purchase(2, Day1, 57), { line(10, 3, 50, "NO") });
        CabMov annulled = purchase(3, Day1 + 9, 58);
        annulled.FLGANU = "SI";
        write(annulled, { line(11, 1, 20, "NO") });
        write(header(4, Day1, "", Compra, Costing, "FA"), { line(11, 2, 30, "NO") }); // another purchase
        write(header(5, Day1, "INGRESO", Otra, Costing), { line(11, 1, 10, "NO") });
        CabMov factura = header(6, Day1 + 3, "SALIDA", Venta, Costing, "FA");
        factura.MONCOD = "ME";
        factura.DOLVEN = 3.45;
        // Article 10 has an equivalence in unit 3, which takes this price; article 11 has none in
        // unit 7, and the pass must not create one.
        write(factura, { line(10, 3, 25.50, "NO"), line(11, 7, 9, "NO") });
        write(header(7, Day1 + 4, "", Venta, Costing, "NC"), { line(10, 3, 99, "NO") });
        write(header(8, Day1 + 4, "INGRESO", Compra, Costing), {});
        CabMov printed = header(9, Day1 + 5, "SALIDA", Venta, Costing, "BV");
        printed.IMPRESO = "SI";
        write(printed, { line(11, 1, 8, "NO") });

        files.cat.clear();
        files.cat.rec.PROCOD = 99;
        files.cat.rec.ARTCOD = 10;
        files.cat.rec.UNDCOD = 3;
        ASSERT_TRUE(files.cat.add());
    }
    void TearDown() override
    {
        // The countdown outlives the test: left above zero, it could make a write fail in a later
        // one.
        failingWriteCountdown() = 0;
        files.close();
        store_.reset();
    }

    // open() stops at the first file that fails and returns its status; close() lets go of all
    // five at once, as rebuild() needs.
    struct Files {
        File<Catalogo> cat;
        File<CabMov> cab;
        File<DetMov> det;
        File<Articulo> art;
        File<Equivale> equ;
        Status open()
        {
            for (FileHandle* f : all())
                if (Status s = f->open(); !s)
                    return s;
            return Status::ok();
        }
        void close()
        {
            for (FileHandle* f : all())
                f->close();
        }
        std::vector<FileHandle*> all() { return { &cat, &cab, &det, &art, &equ }; }
    } files;

    static CabMov purchase(Long nromov, StdDate date, Real supplier)
    {
        CabMov h = header(nromov, date, "INGRESO", Compra, Costing, "FA");
        h.CONCOD = supplier;
        h.INCLUYE = "NO";
        h.DOLVEN = 3.45;
        return h;
    }
    // The quantity is fixed at 2, so a line is worth twice its price: 100 gives 200.
    static DetMov line(Long article, Long unit, Real price, const char* exonerado)
    {
        DetMov d;
        d.ARTCOD = article;
        d.UNDCOD = unit;
        d.LINCOD = "L1";
        d.CANTID = 2;
        d.PRECIO = price;
        d.EQUIVALENCIA = 1;
        d.EXONERADO = exonerado;
        return d;
    }
    // Stores a header with stale totals and then its lines. The lines come by value because each
    // is given its movement number and valued against the header before it is stored.
    void write(const CabMov& h, std::vector<DetMov> lines)
    {
        files.cab.rec = h;
        files.cab.rec.TOTAL = files.cab.rec.BI = Stale;
        ASSERT_TRUE(files.cab.add());
        for (DetMov& d : lines) {
            d.NROMOV = h.NROMOV;
            warehouse::valueLine(h, d);
            files.det.rec = d;
            ASSERT_TRUE(files.det.add());
        }
    }
    void article(Long code, const char* name)
    {
        files.art.clear();
        files.art.rec.ARTCOD = code;
        files.art.rec.ARTNOM = name;
        ASSERT_TRUE(files.art.add());
    }
    void equivalence(Long article, Long unit, StdDate date, Real price)
    {
        files.equ.clear();
        files.equ.rec.ARTCOD = article;
        files.equ.rec.UNDCOD = unit;
        files.equ.rec.EQUIVALENCIA = 1;
        files.equ.rec.FECHA = date;
        files.equ.rec.PRECIO = price;
        ASSERT_TRUE(files.equ.add());
    }

    // The pass needs the catalogue to itself, so the fixture's handles are closed before it and
    // opened again after it, whether it succeeded or not.
    purchases::CatalogueRebuildOutcome rebuild(bool keepIssuedTotals = true, PassProgress* progress = nullptr)
    {
        files.close();
        const auto outcome = purchases::rebuildCatalogue({ testCodes(), keepIssuedTotals }, progress);
        EXPECT_TRUE(files.open());
        return outcome;
    }
    std::vector<Catalogo> catalogue()
    {
        std::vector<Catalogo> rows;
        files.cat.set("Catalo01");
        while (files.cat.next())
            rows.push_back(files.cat.rec);
        return rows;
    }
    CabMov headerOf(Long nromov)
    {
        files.cab.clear();
        files.cab.rec.NROMOV = nromov;
        EXPECT_TRUE(files.cab.get("CabMov01"));
        return files.cab.rec;
    }
    Equivale equivalenceOf(Long article, Long unit)
    {
        files.equ.clear();
        files.equ.rec.ARTCOD = article;
        files.equ.rec.UNDCOD = unit;
        EXPECT_TRUE(files.equ.get("KeyControl"));
        return files.equ.rec;
    }
    std::vector<std::vector<std::string>> images() { return { image(files.cat), image(files.cab), image(files.equ) }; }

private:
    std::unique_ptr<StockTestStore> store_;
};

TEST_F(CatalogueRebuild, theCatalogueHoldsTheLastPurchaseLineOfEachKeyByMovementNumber)
{
    const auto outcome = rebuild();
    ASSERT_TRUE(outcome.done()) << outcome.failure;
    const std::vector<Catalogo> rows = catalogue();
    ASSERT_EQ(rows.size(), 2u) << "the stale row is gone; annulled and other purchases give none";
    EXPECT_EQ(outcome.rowsWritten, 2);

    EXPECT_EQ(rows[0].PROCOD, 57);
    EXPECT_EQ(rows[0].ARTCOD, 10);
    EXPECT_EQ(rows[0].ARTNOM.str(), "TORNILLO");
    EXPECT_EQ(rows[0].FECHA, Day1) << "movement 2 comes after movement 1 whatever their dates";
    EXPECT_DOUBLE_EQ(rows[0].PRESOL, 59.00);
    EXPECT_DOUBLE_EQ(rows[0].PREDOL, 17.10);

    EXPECT_EQ(rows[1].ARTCOD, 12);
    EXPECT_EQ(rows[1].ARTNOM.str(), "") << "an article no longer on file leaves the name blank";
    EXPECT_DOUBLE_EQ(rows[1].PRESOL, 40.00) << "exonerated";
}

TEST_F(CatalogueRebuild, headersGetTheirTotalsFromTheirLinesAndSalesSetTheLastSale)
{
    ASSERT_TRUE(rebuild().done());
    // Quantities are 2. Movement 1: 100 x 2 + 40 x 2 = 280, plus 18% of the taxed 200, which is
    // 36, gives 316. Movement 3: 20 x 2 = 40, plus 7.20, gives 47.20. Movement 5's price already
    // holds IGV: 10 x 2 = 20.00, of which 20 / 1.18 = 16.95 is the base.
    struct Case {
        const char* why;
        Long nromov;
        Real bi, total;
    } const cases[] = {
        { "purchase with a taxed and an exonerated line", 1, 280.00, 316.00 },
        { "annulled purchase: totals still recomputed", 3, 40.00, 47.20 },
        { "another purchase keeps its typed totals", 4, Stale, Stale },
        { "stock-in of another transaction", 5, 16.95, 20.00 },
        { "credit note keeps its typed totals", 7, Stale, Stale },
        { "header without lines", 8, 0, 0 },
        { "printed boleta keeps the totals on its paper", 9, Stale, Stale },
    };
    for (const Case& c : cases) {
        const CabMov h = headerOf(c.nromov);
        EXPECT_DOUBLE_EQ(roundCents(h.BI), c.bi) << c.why;
        EXPECT_DOUBLE_EQ(roundCents(h.TOTAL), c.total) << c.why;
    }
    const CabMov empty = headerOf(8);
    for (Real total : { empty.BIOG, empty.BIOE, empty.DESCUENTO, empty.SUBTOT, empty.IGV })
        EXPECT_DOUBLE_EQ(total, 0);

    const Equivale sold = equivalenceOf(10, 3);
    EXPECT_EQ(sold.FECHA, Day1 + 3);
    EXPECT_DOUBLE_EQ(sold.PRECIO, 25.50) << "the dollar price as typed; the credit note after it does not count";
    EXPECT_DOUBLE_EQ(equivalenceOf(11, 1).PRECIO, 8) << "the printed boleta's line counts";
    files.equ.clear();
    files.equ.rec.ARTCOD = 11;
    files.equ.rec.UNDCOD = 7;
    EXPECT_FALSE(files.equ.get("KeyControl")) << "no equivalence row is created";
}

TEST_F(CatalogueRebuild, printedTotalsAreRecomputedOnlyWhenTold)
{
    // With the flag off, printed movement 9 gets 8 x 2 = 16.00 in place of 777.
    ASSERT_TRUE(rebuild(false).done());
    EXPECT_DOUBLE_EQ(roundCents(headerOf(9).TOTAL), 16.00);
}

// A header whose totals are already right is not written again, so the second run counts none,
// while the catalogue is filled anew and counts its two rows.
TEST_F(CatalogueRebuild, aSecondRunChangesNoHeader)
{
    ASSERT_TRUE(rebuild().done());
    const auto second = rebuild();
    ASSERT_TRUE(second.done());
    EXPECT_EQ(second.headersWritten, 0);
    EXPECT_EQ(second.rowsWritten, 2);
}

TEST_F(CatalogueRebuild, aCatalogueOpenElsewhereStopsItBeforeAnythingIsWritten)
{
    const auto before = images();
    // rebuild() closes the fixture's own handles, so this one alone keeps the catalogue in use.
    File<Catalogo> elsewhere;
    ASSERT_TRUE(elsewhere.open());
    const auto outcome = rebuild();
    EXPECT_FALSE(outcome.done());
    EXPECT_EQ(outcome.failure, purchases::CatalogueInUse);
    elsewhere.close();
    EXPECT_EQ(images(), before);
}

// Fails the first write, then the second, and so on. A countdown at 0 after the run means the
// chosen write was reached; once it isn't, the run met no failure, must succeed and ends the loop.
// The countdown is cleared after each run so that it can't disturb what follows.
TEST_F(CatalogueRebuild, aWriteFailingAnywhereLeavesTheThreeFilesAsTheyWere)
{
    const auto before = images();
    int failing = 1;
    for (;; ++failing) {
        failingWriteCountdown() = failing;
        const auto outcome = rebuild();
        const bool reached = failingWriteCountdown() == 0;
        failingWriteCountdown() = 0;
        if (!reached) {
            EXPECT_TRUE(outcome.done()) << outcome.failure;
            break;
        }
        EXPECT_FALSE(outcome.done()) << "write " << failing;
        EXPECT_EQ(images(), before) << "write " << failing;
    }
    // Guards against a loop that proves nothing: at least five writes must have been made to fail.
    EXPECT_GT(failing, 5);
}

// Stopped at any movement, the catalogue emptied and the headers and last sales rewritten so far are
// taken back; every movement was named as the pass reached it.
TEST_F(CatalogueRebuild, StoppedAtAnyMovementItLeavesTheThreeFilesAsTheyWere)
{
    const auto before = images();
    const int movements = static_cast<int>(files.cab.records());
    for (int stopAt = 1; stopAt <= movements; ++stopAt) {
        std::vector<std::string> told;
        int lastTotal = 0;
        PassProgress progress([&](std::string_view what, int, int total) {
            told.emplace_back(what);
            lastTotal = total;
            // Returning false asks the pass to stop. With stopAt 3, the first two calls give 1 < 3
            // and 2 < 3, and the third gives 3 < 3, which stops it at movement 3. Even at the
            // ninth and last movement the pass has to take everything back.
            return int(told.size()) < stopAt;
        });
        const auto outcome = rebuild(false, &progress);
        EXPECT_EQ(outcome.failure, purchases::CatalogueRebuildStopped) << "stopped at " << stopAt;
        EXPECT_EQ(images(), before) << "stopped at " << stopAt;
        EXPECT_EQ(told.back(), "MOVIMIENTO " + std::to_string(stopAt));
        EXPECT_EQ(lastTotal, movements);
    }
    EXPECT_TRUE(rebuild(false).done()); // nothing is left held
    EXPECT_NE(images(), before);
}

} // namespace
} // namespace vlm::test
