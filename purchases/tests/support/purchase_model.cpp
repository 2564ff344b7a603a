/*
 * Works out from a run of stock steps which supplier costs and sale prices the store should hold,
 * then compares them with what it does hold. apply() keeps each document's header and lines, and
 * hands lines to price() when a purchase action made the step. price() overwrites the catalogue
 * row but leaves an existing price row alone, so steps must arrive in the order the store ran
 * them. differences() checks both files against copies of the expected rows and leaves the model
 * unchanged.
 */
#include "purchases/tests/support/purchase_model.h"

#include "dictionary/rounding.h"
#include "purchases/tests/support/random_purchase_writer.h"
#include "warehouse/documents/tests/support/stock_model.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace vlm::test {

namespace {

const PurchaseMaster* articleOf(Long code)
{
    for (const PurchaseMaster& a : PurchaseArticles)
        if (a.article == code)
            return &a;
    return nullptr;
}

const PurchaseLineMaster* lineOf(const std::string& code)
{
    for (const PurchaseLineMaster& l : PurchaseLines)
        if (upperCode(l.code) == upperCode(code))
            return &l;
    return nullptr;
}

// Unit cost with its IGV, in the document's currency: an exempt line ("SI") has none; prices without
// IGV get it added; prices with it keep it.
double costWithTax(const CabMov& h, double price, const std::string& exonerado)
{
    if (exonerado == "SI" || h.INCLUYE == "SI")
        return roundCents(price);
    return roundCents(price * (100 + h.PIGV) / 100);
}

// The margin is a share of the sale price, not of the cost: 118 soles with IGV included at PIGV 18
// is 100 net, 118 with tax, and a margin of 20 gives 118 * 100 / 80 = 147.5. From a margin of 100
// on the divisor would be zero or negative, so there is no price at all.
std::optional<double> salePrice(const CabMov& h, double price, const std::string& exonerado, double margin)
{
    if (margin >= 100)
        return std::nullopt;
    const bool taxed = exonerado != "SI";
    // Dollars are converted and rounded to cents before tax and margin come in: 11.8 at a rate of
    // 2.95 goes on as 34.81.
    const double soles = h.MONCOD == "MN" ? price : roundCents(price * h.DOLVEN);
    const double net = taxed && h.INCLUYE == "SI" ? soles * 100 / (100 + h.PIGV) : soles;
    const double withTax = taxed ? net * (100 + h.PIGV) / 100 : net;
    return roundCents(withTax * 100 / (100 - margin));
}

} // namespace

void PurchaseModel::price(const CabMov& h, const DetMov& d, const std::string& exonerado, const char* mark)
{
    const PurchaseMaster* article = articleOf(d.ARTCOD);
    const std::string name = article ? article->name : "";
    const double cost = costWithTax(h, d.PRECIO, exonerado);
    // The supplier code loses its decimals, so purchases from 2 and 2.5 share the row of supplier
    // 2. An existing row is overwritten field by field, which makes the last line priced win.
    Row& row = catalogue_[{ static_cast<Long>(std::trunc(h.CONCOD)), d.ARTCOD, d.UNDCOD }];
    row.lincod = d.LINCOD.str();
    row.artnom = name;
    row.fecha = h.FECHA;
    row.dolar = h.DOLVEN;
    if (h.MONCOD == "MN") {
        row.presol = cost;
        // A rate of 0 gives 0 dollars instead of a division by zero.
        row.predol = h.DOLVEN == 0 ? 0 : roundCents(cost / h.DOLVEN);
    } else {
        row.presol = roundCents(cost * h.DOLVEN);
        row.predol = cost;
    }
    const PurchaseLineMaster* line = lineOf(d.LINCOD.str());
    const auto sale = salePrice(h, d.PRECIO, exonerado, line ? line->margin : 0);
    const auto key = std::make_tuple(upperCode(d.LINCOD.str()), d.ARTCOD, d.UNDCOD);
    // The test is whether a price exists, not whether it is above zero: a sale price of 0 also
    // takes the key and keeps later ones out.
    if (sale && !prices_.contains(key))
        prices_[key] = { line ? line->second : "", name, mark, *sale };
}

void PurchaseModel::apply(const StockStep& step, bool purchaseAction)
{
    Doc& doc = docs_[step.nromov];
    switch (step.kind) {
    case StockStep::NewHeader:
        doc.header = step.header;
        return;
    case StockStep::AddLine:
    case StockStep::ChangeLine:
        doc.lines[step.lineRecord] = step.line;
        // A line step prices only a Compra document, taking the exemption from the article master
        // and marking the price "NO". The header branch below goes by the exemption stored on each
        // line and leaves the mark blank.
        if (purchaseAction && doc.header.TRACOD == codes::Compra) {
            const PurchaseMaster* article = articleOf(step.line.ARTCOD);
            price(doc.header, step.line, article ? article->exonerado : "", "NO");
        }
        return;
    case StockStep::DeleteLine:
        // Only the line goes; the costs and prices it produced stay expected.
        doc.lines.erase(step.lineRecord);
        return;
    case StockStep::ChangeHeader:
        doc.header = step.header;
        if (!purchaseAction)
            return;
        {
            // The map runs by record, but repricing runs by line code, article and then record.
            // The order shows when an article and unit appear twice: the later record sets the
            // catalogue cost, the earlier one the price if there was none.
            std::vector<std::pair<std::int64_t, DetMov>> inKeyOrder(doc.lines.begin(), doc.lines.end());
            std::stable_sort(inKeyOrder.begin(), inKeyOrder.end(), [](const auto& a, const auto& b) {
                return std::make_tuple(upperCode(a.second.LINCOD.str()), a.second.ARTCOD, a.first)
                    < std::make_tuple(upperCode(b.second.LINCOD.str()), b.second.ARTCOD, b.first);
            });
            for (const auto& [record, line] : inKeyOrder)
                price(doc.header, line, line.EXONERADO.str(), "");
        }
        return;
    case StockStep::Annul:
        doc.header.FLGANU = "SI";
        return;
    case StockStep::Print:
        doc.header.IMPRESO = "SI";
        return;
    case StockStep::Rebuild:
        return;
    }
}

std::vector<std::string> PurchaseModel::differences(File<Catalogo>& cat, File<Precios>& pre) const
{
    std::vector<std::string> out;
    // Matched rows are erased from this copy, so what is left at the end is missing from the
    // store, and a second store row with the same key is reported as not expected.
    auto rows = catalogue_;
    cat.set();
    while (cat.next()) {
        const Catalogo& c = cat.rec;
        std::ostringstream name;
        name << "catalogue " << c.PROCOD << "/" << c.ARTCOD << "/" << c.UNDCOD;
        const auto found = rows.find({ c.PROCOD, c.ARTCOD, c.UNDCOD });
        if (found == rows.end()) {
            out.push_back(name.str() + " not expected");
            continue;
        }
        const Row& m = found->second;
        if (!sameAmount(c.PRESOL, m.presol) || !sameAmount(c.PREDOL, m.predol) || c.FECHA != m.fecha
            || c.DOLAR != m.dolar || c.ARTNOM != m.artnom || c.LINCOD != m.lincod)
            out.push_back(name.str() + ": store " + std::to_string(c.PRESOL) + "/" + std::to_string(c.PREDOL) + " on "
                + std::to_string(c.FECHA) + ", model " + std::to_string(m.presol) + "/" + std::to_string(m.predol)
                + " on " + std::to_string(m.fecha));
        rows.erase(found);
    }
    for (const auto& [key, row] : rows)
        out.push_back(
            "catalogue " + std::to_string(std::get<0>(key)) + "/" + std::to_string(std::get<1>(key)) + " missing");

    auto prices = prices_;
    pre.set();
    while (pre.next()) {
        const Precios& p = pre.rec;
        const std::string name
            = "price " + p.LINCOD.str() + "/" + std::to_string(p.ARTCOD) + "/" + std::to_string(p.UNDCOD);
        const auto found = prices.find({ upperCode(p.LINCOD.str()), p.ARTCOD, p.UNDCOD });
        if (found == prices.end()) {
            out.push_back(name + " not expected");
            continue;
        }
        const Price& m = found->second;
        // Currency "MN" and IMPRIME "NO" are expected of every price row, so the model does not
        // store them.
        if (!sameAmount(p.PRECIO, m.precio) || p.MARCA != m.marca || p.LINCOD2 != m.lincod2 || p.ARTNOM != m.artnom
            || p.MONCOD != "MN" || p.IMPRIME != "NO")
            out.push_back(name + ": store " + std::to_string(p.PRECIO) + " " + p.MARCA.str() + ", model "
                + std::to_string(m.precio) + " " + m.marca);
        prices.erase(found);
    }
    for (const auto& [key, price] : prices)
        out.push_back("price " + std::get<0>(key) + "/" + std::to_string(std::get<1>(key)) + " missing");
    return out;
}

} // namespace vlm::test
