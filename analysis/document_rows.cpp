/*
 * Works out one report row per selected sales document, by either of two measures. Each collector
 * opens its lookup file, then walks the documents and appends a row made from the header and a
 * figure summed over the lines. The figure goes into COSTO in both cases: a purchase cost in one,
 * a profit in the other.
 */
#include "analysis/document_rows.h"

#include "dictionary/records/linea.h"
#include "dictionary/rounding.h"
#include "dictionary/shared_lookups.h"

#include <cmath>
#include <map>
#include <string>

namespace vlm::analysis {

namespace {

// The margins of the product lines a run meets, each read once; a line that is gone earns nothing.
class LineMargins {
public:
    Status open() { return lin_.open(); }

    Status marginOf(const String<3>& code, Real& margin)
    {
        const auto known = margins_.find(code.str());
        if (known != margins_.end()) {
            margin = known->second;
            return Status::ok();
        }
        // The record is cleared first, so that only the code set next takes part in the search.
        lin_.clear();
        lin_.rec.LINCOD = code;
        const Status found = lin_.get("Linea01");
        // A missing line is an answer, not a failure: it goes on to be stored with margin 0, so it
        // is not sought again. Other errors return before anything is stored, and margin is left
        // as it was.
        if (!found && found.code != ErrorCode::KeyNotFound && found.code != ErrorCode::NoMoreRecords)
            return found;
        margin = found ? lin_.rec.PORUTI : 0;
        margins_.emplace(code.str(), margin);
        return Status::ok();
    }

private:
    File<Linea> lin_;
    std::map<std::string, Real> margins_;
};

} // namespace

Kardex documentRow(const CabMov& header, Real figure)
{
    Kardex row;
    row.FECHA = header.FECHA;
    row.DOCCOD = header.DOCCOD;
    row.SERIE = header.SERIE;
    row.NUMERO = header.NUMERO;
    // The code is stored as a real. The cast needs a finite value, so 12.7 becomes 12, while an
    // infinity or a NaN becomes 0.
    row.CONCOD = std::isfinite(header.CONCOD) ? static_cast<Long>(std::trunc(header.CONCOD)) : 0;
    row.TOTVAL = header.TOTAL;
    row.COSTO = figure;
    return row;
}

Real lastPurchaseCost(File<Catalogo>& cat, const std::vector<DetMov>& lines)
{
    Real cost = 0;
    // Two lines of 3 at 10 and 2 at 5.5 cost 30 + 11 = 41.
    for (const DetMov& line : lines)
        cost += ULTIMACOMPRA(cat, line.ARTCOD, line.UNDCOD) * line.CANTID;
    return cost;
}

Kardex purchaseCostRow(const CabMov& header, Real cost)
{
    Kardex row = documentRow(header, cost);
    row.TRACOD = header.TRACOD;
    row.TOTAL = header.TOTAL - cost;
    return row;
}

Status collectPurchaseCostRows(const DocumentChoice& choice, std::vector<Kardex>& rows)
{
    File<Catalogo> cat;
    if (Status opened = cat.open(); !opened)
        return opened;
    // The walk's callback uses cat by reference, so the file must stay open until the walk
    // returns.
    return sales::walkSaleDocuments(
        documentSelection(choice), [&](const CabMov& header, const std::vector<DetMov>& lines) {
            rows.push_back(purchaseCostRow(header, lastPurchaseCost(cat, lines)));
            return Status::ok();
        });
}

Real lineMarginProfit(Real lineTotal, std::string_view exempt, Real igvPercent, Real margin)
{
    // With a total of 118, IGV 18 and margin 20, the base is 118 / 1.18 = 100 and the profit
    // 20.00. Marked "SI", the same line keeps 118 as its base and earns 23.60.
    const Real base = exempt == "SI" ? lineTotal : safeDivide(lineTotal, igvPercent / 100 + 1);
    return roundCents(base * margin / 100);
}

Status collectMarginProfitRows(const DocumentChoice& choice, std::vector<Kardex>& rows)
{
    LineMargins margins;
    if (Status opened = margins.open(); !opened)
        return opened;
    return sales::walkSaleDocuments(
        documentSelection(choice), [&](const CabMov& header, const std::vector<DetMov>& lines) {
            Real profit = 0;
            for (const DetMov& line : lines) {
                Real margin = 0;
                // A failed read goes back through the callback before the row is added, so no
                // document is given a partly summed profit.
                if (Status read = margins.marginOf(line.LINCOD, margin); !read)
                    return read;
                profit += lineMarginProfit(line.TOTAL, line.EXONERADO.view(), header.PIGV, margin);
            }
            rows.push_back(documentRow(header, profit));
            return Status::ok();
        });
}

} // namespace vlm::analysis
