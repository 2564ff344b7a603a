/*
 * Tests the check that accepts or refuses a stock-out line and the pricing of a line entered
 * without a price, both against one small balance in a real store. The fixture posts the movements
 * that make the balance and adds the article and unit records the check reads. Every row of a
 * table runs against that same balance, so neither call may alter it.
 */
#include "stock_fixture.h"
#include "warehouse/documents/stock_check.h"

#include <optional>

namespace vlm::test {
namespace {

using namespace codes;

// Article 7 (unit "UND", minimum stock as the case says) stands at 5 units costing 1.50 in the costing
// warehouse: 13 came in, a stock-out line took 8.
class OutflowCheck : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        ASSERT_TRUE(art.open());
        ASSERT_TRUE(uni.open());
        uni.rec.UNDCOD = 1;
        uni.rec.UNDABR = "UND";
        ASSERT_TRUE(uni.add());
        // Article 8 gets a record but no movement, so it is a known article without a balance in
        // the warehouse, which is the case refused with ArticleNotInWarehouse.
        for (Long code : { Article, Long { 8 } }) {
            art.clear();
            art.rec.ARTCOD = code;
            art.rec.UNDCOD = 1;
            ASSERT_TRUE(art.add());
        }
        // 19.5 over 13 units is the average of 1.50 that the price test relies on.
        add(document("INGRESO", Compra, warehouses::Costing), 13, 19.5);
        out = document("SALIDA", Otra, warehouses::Costing, 2);
        // Kept as the line stood before a change; the cases hand a copy of it to checkOutflow as
        // the earlier state.
        stored = line(headerOf(out), Article, 8, 0);
        add(out, 8, 0);
    }
    void TearDown() override
    {
        art.close();
        uni.close();
        StockFixture::TearDown();
    }
    // Reads the record before writing it so that its unit survives. Each case calls this, since
    // the minimum set by one case stays in the store for the next.
    void setMinimum(Real minimum)
    {
        art.rec.ARTCOD = Article;
        ASSERT_TRUE(art.get("Articu06"));
        art.rec.ARTSTKMIN = minimum;
        ASSERT_TRUE(art.put());
    }

    File<Articulo> art;
    File<Unidades> uni;
    Long out = 0;
    DetMov stored;
};

// `asked` is the quantity in the refusal's sentence; empty for a quantity of nothing.
std::string stockMessage(const char* asked, const char* saldo, const char* minimo, const char* disponible)
{
    const std::string sentence = *asked
        ? std::string(" EL STOCK NO ALCANZA PARA LA CANTIDAD PEDIDA (") + asked + " UND) ||"
        : std::string(" LA CANTIDAD NO PUEDE SER CERO ||");
    // The three figures follow either sentence, even for a quantity of zero. They must be passed
    // already padded on the left, unlike the quantity asked.
    return sentence + "     SALDO ACTUAL     : " + saldo + " UND ||" + "     STOCK MINIMO     : " + minimo + " UND ||"
        + "     STOCK DISPONIBLE : " + disponible + " UND ||";
}

TEST_F(OutflowCheck, AcceptsWhatTheStockCoversAndRefusesTheRestSayingWhy)
{
    using Focus = warehouse::StockCheck::Focus;
    struct Case {
        const char* name;
        Long article;
        Real quantity, factor, minimum;
        bool changing; // the line stood as the stored one (8 units of article 7) when the change began
        Long storedArticle;
        bool accepted;
        std::string message;
        Focus focus;
    };
    // The line's quantity times its factor is held against balance less minimum, plus the units of
    // the earlier line when it was of the same article. Changing 8 to 12 has 5 + 8 = 13 available
    // and passes; a minimum of 2 leaves 3, so 4 is refused. Using up the stock exactly is allowed.
    const Case cases[] = {
        { "changing 8 to 12: the 8 are available again", Article, 12, 1, 0, true, Article, true, "", Focus::None },
        { "a new line of 6 against 5", Article, 6, 1, 0, false, 0, false,
            stockMessage("6.000", "       5.000", "       0.000", "       5.000"), Focus::Quantity },
        { "a new line of exactly the stock", Article, 5, 1, 0, false, 0, true, "", Focus::None },
        { "the minimum stock is kept back", Article, 4, 1, 2, false, 0, false,
            stockMessage("4.000", "       5.000", "       2.000", "       3.000"), Focus::Quantity },
        { "a unit without factor moves nothing and is refused", Article, 3, 0, 0, false, 0, false,
            stockMessage("", "       5.000", "       0.000", "       5.000"), Focus::Quantity },
        { "the units of another article are not available to this one", Article, 12, 1, 0, true, 8, false,
            stockMessage("12.000", "       5.000", "       0.000", "       5.000"), Focus::Quantity },
        { "an article without a balance in the warehouse", 8, 1, 1, 0, false, 0, false,
            warehouse::ArticleNotInWarehouse, Focus::Article },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMinimum(c.minimum);
        DetMov wanted = line(headerOf(out), c.article, c.quantity, 0, c.factor);
        // Left empty for a new line, which has no units of its own to give back.
        std::optional<DetMov> before;
        if (c.changing) {
            before = stored;
            before->ARTCOD = c.storedArticle;
        }
        const auto check = warehouse::checkOutflow({ files.kre, art, uni }, warehouses::Costing, wanted, before);
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, c.focus);
    }
}

TEST_F(OutflowCheck, APricelessLineTakesTheAverageCostOfItsUnit)
{
    struct Case {
        Long article;
        Real price, factor, expected;
    };
    // The average is per base unit, so a unit of 12 costs 12 x 1.50 = 18. Article 9 has no balance
    // and its price stays 0; a price already typed, 2.25, is left alone.
    const Case cases[]
        = { { Article, 0, 12, 18.0 }, { Article, 0, 1, 1.5 }, { 9, 0, 12, 0 }, { Article, 2.25, 12, 2.25 } };
    for (const auto& c : cases) {
        DetMov d = line(headerOf(out), c.article, 1, c.price, c.factor);
        warehouse::primeOutflowPrice(files.kre, headerOf(out), d);
        EXPECT_DOUBLE_EQ(d.PRECIO, c.expected) << c.article << " / " << c.factor;
    }
}

} // namespace
} // namespace vlm::test
