#include "dictionary/rounding.h"
#include "sales/tests/sale_fixture.h"
#include "sales/tests/support/random_boleta_writer.h"
#include "warehouse/documents/tests/support/stock_invariants.h"

#include <map>

namespace vlm::test {
namespace {

// What boleta work should come to, from the rules alone: each boleta's totals summed afresh from its
// lines, each article's stock as what was stocked less every line of the boletas not annulled, and
// each unit's last sale as the date and price of the line written last in it.
class BoletaModel {
public:
    struct Line {
        Long article = 0, unit = 0;
        double quantity = 0, factor = 0, total = 0;
        bool exempt = false;
    };
    struct Doc {
        StdDate date = 0;
        bool annulled = false;
        std::map<std::int64_t, Line> lines;
    };

    std::optional<std::string> refusalFor(const BoletaStep& s) const
    {
        const auto doc = docs.find(s.nromov);
        if (s.kind == BoletaStep::NewBoleta || s.kind == BoletaStep::ChangeDate || doc == docs.end())
            return std::nullopt;
        if (doc->second.annulled)
            return std::string(warehouse::AnnulledMessage);
        return std::nullopt;
    }

    void apply(const BoletaStep& s)
    {
        switch (s.kind) {
        case BoletaStep::NewBoleta:
            docs[s.nromov].date = s.date;
            break;
        case BoletaStep::AddLine:
        case BoletaStep::ChangeLine:
            docs[s.nromov].lines[s.lineRecord] = { s.line.ARTCOD, s.line.UNDCOD, s.line.CANTID, s.line.EQUIVALENCIA,
                s.line.TOTAL, s.line.EXONERADO != "NO" };
            lastSales[{ s.line.ARTCOD, s.line.UNDCOD }] = { docs[s.nromov].date, s.line.PRECIO };
            break;
        case BoletaStep::DeleteLine:
            docs[s.nromov].lines.erase(s.lineRecord);
            break;
        case BoletaStep::Annul:
            docs[s.nromov].annulled = true;
            break;
        case BoletaStep::ChangeDate:
            docs[s.nromov].date = s.date;
            break;
        }
    }

    // BI, IGV and TOTAL of a boleta with IGV included at 18 % and no discount.
    static std::array<double, 3> totals(const Doc& d)
    {
        double bi = 0, biog = 0;
        for (const auto& [record, l] : d.lines) {
            bi += l.exempt ? l.total : roundCents(l.total / 1.18);
            biog += l.exempt ? 0 : roundCents(l.total / 1.18);
        }
        const double igv = roundCents(biog * 0.18);
        return { bi, igv, bi + igv };
    }

    double stock(Long article, double stocked) const
    {
        for (const auto& [nromov, d] : docs)
            if (!d.annulled)
                for (const auto& [record, l] : d.lines)
                    if (l.article == article)
                        stocked -= roundThousandths(l.quantity * l.factor);
        return stocked;
    }

    std::map<Long, Doc> docs;
    std::map<std::pair<Long, Long>, std::pair<StdDate, double>> lastSales;
};

using BoletaWork = SaleFixture;

// Random additions, changes (to other articles and units), deletions, annulments and date changes:
// after every step each boleta's stored totals are its lines' full pass, each balance is the model's
// and the replay's, and each unit's last sale is the model's.
TEST_F(BoletaWork, LineByLineAgreesWithAFullPassAfterRandomWork)
{
    BoletaModel model;
    RandomBoletaWriter writer(20261214, Day1 + 1, 30);
    for (int i = 0; i < 400; ++i) {
        const BoletaStep s = writer.step(files);
        SCOPED_TRACE(std::to_string(i) + ": " + s.describe());
        const bool onALine = s.kind == BoletaStep::ChangeLine || s.kind == BoletaStep::DeleteLine;
        if (onALine && s.lineRecord == 0)
            continue; // a boleta without lines: nothing to work on
        if (const auto refusal = model.refusalFor(s)) {
            EXPECT_EQ(s.refusal, *refusal);
            continue;
        }
        ASSERT_TRUE(s.done && s.refusal.empty()) << "failed";
        model.apply(s);

        for (const auto& [nromov, doc] : model.docs) {
            const CabMov h = headerOf(nromov);
            const auto want = BoletaModel::totals(doc);
            ASSERT_TRUE(sameAmount(h.BI, want[0]) && sameAmount(h.IGV, want[1]) && sameAmount(h.TOTAL, want[2]))
                << "boleta " << nromov << ": " << h.BI << "/" << h.IGV << "/" << h.TOTAL << " for " << want[2];
        }
        for (Long article : sale::Articles)
            ASSERT_TRUE(sameQuantity(balance(article).SALACT, model.stock(article, Stocked))) << "article " << article;
        for (const auto& [unit, sold] : model.lastSales) {
            const Equivale e = lastSale(unit.first, unit.second);
            ASSERT_EQ(e.FECHA, sold.first);
            ASSERT_DOUBLE_EQ(e.PRECIO, sold.second);
        }
    }
    EXPECT_EQ(stockInvariantProblems(testCodes()), std::vector<std::string> {});
    EXPECT_EQ(lastSaleProblems(), std::vector<std::string> {});
}

} // namespace
} // namespace vlm::test
