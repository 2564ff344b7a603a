// The price rows the valued kitchen orders need, made for every article that lacks its own, on either
// store: what is added, what is never touched, and that a failed pass adds nothing.

#include "concession/menus/price_initialisation.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/write_faults.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/precios.h"
#include "dictionary/tests/engine_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace vlm::test {
namespace {

using namespace concession;

// A price row as the comparisons see it.
using PriceRow
    = std::tuple<std::string, Long, Long, std::string, std::string, std::string, double, std::string, std::string>;

// A tuple gives std::sort and EXPECT_EQ their ordering and equality. Line, article and unit come
// first, so sorted rows group by these three. A field left out here could change in a pass without
// a comparison noticing.
PriceRow rowOf(const Precios& p)
{
    return { p.LINCOD.str(), p.ARTCOD, p.UNDCOD, p.LINCOD2.str(), p.ARTNOM.str(), p.MONCOD.str(), p.PRECIO,
        p.IMPRIME.str(), p.MARCA.str() };
}

Articulo article(const char* line, Long code, const char* name, Long unit)
{
    return Articulo { .LINCOD = line, .ARTCOD = code, .ARTNOM = name, .UNDCOD = unit };
}

// Builds a row that was stored before the pass. It is marked SI, while a row the pass makes is
// marked NO, so a stored row replaced by a fresh one shows up in the comparison.
Precios price(
    const char* line, Long code, const char* name, Long unit, const char* currency, double amount, const char* prints)
{
    return Precios { .LINCOD = line,
        .LINCOD2 = line,
        .ARTCOD = code,
        .ARTNOM = name,
        .UNDCOD = unit,
        .MONCOD = currency,
        .PRECIO = amount,
        .IMPRIME = prints,
        .MARCA = "SI" };
}

// The row the pass adds for an article.
Precios added(const char* line, Long code, const char* name, Long unit)
{
    return Precios { .LINCOD = line,
        .LINCOD2 = line,
        .ARTCOD = code,
        .ARTNOM = name,
        .UNDCOD = unit,
        .MONCOD = "MN",
        .PRECIO = 0.0,
        .IMPRIME = "NO",
        .MARCA = "NO" };
}

class PriceInitialisationTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(articles.open());
        ASSERT_TRUE(prices.open());
    }
    void TearDown() override
    {
        // The countdown outlives a test, so it is cleared here too: an assertion that ends a test
        // early would otherwise leave a failing write armed for the next one.
        failingWriteCountdown() = 0;
        EngineTest::TearDown();
    }
    // Each case starts from empty files, as a file is emptied: held by nobody else.
    static void emptyFile(FileHandle& file)
    {
        file.close();
        ASSERT_TRUE(file.open(OpenMode::Exclusive));
        ASSERT_TRUE(file.empty());
        file.close();
        ASSERT_TRUE(file.open());
    }
    void store(const std::vector<Articulo>& arts, const std::vector<Precios>& rows)
    {
        for (const Articulo& a : arts) {
            articles.rec = a;
            ASSERT_TRUE(articles.add());
        }
        for (const Precios& p : rows) {
            prices.rec = p;
            ASSERT_TRUE(prices.add());
        }
    }
    std::vector<PriceRow> priceRows()
    {
        std::vector<PriceRow> out;
        // A handle of its own reads the file back, leaving the record buffer and position of the
        // shared handle alone.
        File<Precios> file;
        EXPECT_TRUE(file.open());
        file.set("KeyControl");
        while (file.next())
            out.push_back(rowOf(file.rec));
        return out;
    }

    File<Articulo> articles;
    File<Precios> prices;
};

// Expected rows are sorted just as the tests sort the stored ones, so a case may list them in
// whatever order reads best and neither side depends on the reading key.
std::vector<PriceRow> rowsOf(const std::vector<Precios>& rows)
{
    std::vector<PriceRow> out;
    for (const Precios& p : rows)
        out.push_back(rowOf(p));
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(PriceInitialisationTest, EachArticleGetsItsOwnRowAndNothingElseChanges)
{
    struct Case {
        const char* why;
        std::vector<Articulo> articles;
        std::vector<Precios> before;
        int added;
        std::vector<Precios> after;
    };
    // In the second case the article's unit is 2 and the only row has unit 3, so one row is added
    // and two remain. In the fourth, article line abo is matched by the stored ABO, so neither
    // letter case nor the differing name makes a second row.
    const Case cases[] = {
        { "an empty article file adds nothing", {}, { price("ABA", 9, "HUERFANO", 1, "MN", 3, "SI") }, 0,
            { price("ABA", 9, "HUERFANO", 1, "MN", 3, "SI") } },
        { "prices only in other units: a row for the article's own unit", { article("ABA", 1, "ARROZ AÑEJO", 2) },
            { price("ABA", 1, "ARROZ AÑEJO", 3, "MN", 110.0, "SI") }, 1,
            { price("ABA", 1, "ARROZ AÑEJO", 3, "MN", 110.0, "SI"), added("ABA", 1, "ARROZ AÑEJO", 2) } },
        { "a line changed after its price was made: a second row under the new line, the old one stays",
            { article("CAR", 2, "POLLO ENTERO", 5) }, { price("ABA", 2, "POLLO ENTERO", 5, "MN", 8.5, "SI") }, 1,
            { price("ABA", 2, "POLLO ENTERO", 5, "MN", 8.5, "SI"), added("CAR", 2, "POLLO ENTERO", 5) } },
        { "an existing row keeps its price, dollars, print mark and old name",
            { article("abo", 3, "ÑANDÚ ＦＵＬＬ ＷＩＤＴＨ", 1) },
            { price("ABO", 3, "NOMBRE ANTIGUO", 1, "ME", 12.345, "SI") }, 0,
            { price("ABO", 3, "NOMBRE ANTIGUO", 1, "ME", 12.345, "SI") } },
        { "articles without line or unit are given their row as they are, negative prices untouched",
            { article("", 4, "SIN LINEA", 0), article("ABA", 5, "CON PRECIO NEGATIVO", 1) },
            { price("ABA", 5, "CON PRECIO NEGATIVO", 1, "MN", -2.0, "NO") }, 1,
            { added("", 4, "SIN LINEA", 0), price("ABA", 5, "CON PRECIO NEGATIVO", 1, "MN", -2.0, "NO") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        emptyFile(articles);
        emptyFile(prices);
        store(c.articles, c.before);
        const PriceInitialisation pass = initialisePrices(articles, prices);
        ASSERT_FALSE(pass.failed()) << pass.failure;
        EXPECT_EQ(pass.added, c.added);
        auto rows = priceRows();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, rowsOf(c.after));

        // Runs on the rows the first pass left, so the rows just added must count as the articles'
        // own, also for the article with an empty line and unit 0.
        const PriceInitialisation again = initialisePrices(articles, prices);
        EXPECT_EQ(again.added, 0) << "a rerun adds nothing";
        auto rerun = priceRows();
        std::sort(rerun.begin(), rerun.end());
        EXPECT_EQ(rerun, rows);
    }
}

TEST_F(PriceInitialisationTest, AFailedPassAddsNoRowAtAll)
{
    store({ article("ABA", 1, "ARROZ", 1), article("ABA", 2, "AZUCAR", 1), article("ABA", 3, "SAL", 1) }, {});
    // A countdown of n makes the nth write fail. With three articles to fill, the first row goes
    // in and the second write fails, so an empty file shows that the first row was taken back.
    failingWriteCountdown() = 2;
    EXPECT_TRUE(initialisePrices(articles, prices).failed());
    EXPECT_TRUE(priceRows().empty());

    failingWriteCountdown() = 0;
    // With the countdown cleared the same handles work again, and a count of 3 means the failed
    // pass left nothing behind that would pass for an existing row.
    EXPECT_EQ(initialisePrices(articles, prices).added, 3);
}

} // namespace
} // namespace vlm::test
