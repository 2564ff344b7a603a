/*
 * Builds the rows of two stock count sheets and turns either into work-file records. The general
 * sheet copies the warehouse's stock report balances; the daily one starts from the articles moved
 * in a range and looks up each balance. Both append to the caller's `rows` without emptying it,
 * and both write 0 as the system stock unless it is asked for.
 */
#include "warehouse/queries/count_sheet.h"

#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "warehouse/queries/movement_cards.h"
#include "warehouse/queries/stock_balances.h"

#include <map>
#include <string>

namespace vlm::warehouse {

namespace {

// The names of the product lines a sheet's rows name, each read once; a code that names nothing reads
// blank.
struct LineNames {
    File<Linea> lin;
    std::map<std::string, String<40>> known;

    const String<40>& of(const String<3>& code)
    {
        const auto found = known.find(code.str());
        if (found != known.end())
            return found->second;
        lin.clear();
        lin.rec.LINCOD = code;
        if (!lin.get("Linea01"))
            lin.clear();
        // A failed lookup is stored too, so an unknown code is searched for once. Map nodes don't
        // move on insertion, so references handed out earlier stay valid.
        return known.emplace(code.str(), lin.rec.LINNOM).first->second;
    }
};

} // namespace

Status generalCountSheet(Long warehouse, bool withSystem, std::vector<CountSheetRow>& rows, PassProgress* progress)
{
    std::vector<Kardex> balances;
    if (Status s = stockReportRows(warehouse, PlainPrintAbove, balances, progress); !s)
        return s;
    for (const Kardex& b : balances)
        rows.push_back({ b.LINCOD, b.LINEA, b.ARTCOD, b.ARTICULO, b.UNDCOD, withSystem ? b.SALDO : 0 });
    return Status::ok();
}

Status dailyCountSheet(File<KrdexRes>& kre, const CardSelection& selection, bool withSystem,
    std::vector<CountSheetRow>& rows, RunMarks& marks)
{
    std::map<Long, Articulo> moved;
    // A stop leaves `rows` and the moved marks untouched, and comes back as a success unless the
    // search itself failed.
    if (Status s = movedArticles(selection, moved); !s || selection.stopped())
        return s;
    LineNames lines;
    if (Status s = lines.lin.open(); !s)
        return s;
    marks.moved.emplace();
    for (const auto& [code, article] : moved) {
        kre.clear();
        kre.rec.ALMCOD = selection.warehouse;
        kre.rec.ARTCOD = code;
        const bool balanced = selection.warehouse > 0 && kre.get("KrdexR01");
        // Wipes the key set above, so an article with no balance, or a sheet without a warehouse,
        // still gets a row, with zero stock.
        if (!balanced)
            kre.clear();
        rows.push_back({ kre.rec.LINCOD, lines.of(article.LINCOD), code, article.ARTNOM, article.UNDCOD,
            withSystem ? kre.rec.SALACT : 0 });
        marks.moved->insert(code);
    }
    return Status::ok();
}

std::vector<Kardex> countSheetRows(const std::vector<CountSheetRow>& rows)
{
    std::vector<Kardex> out;
    out.reserve(rows.size());
    for (const CountSheetRow& r : rows) {
        Kardex& k = out.emplace_back();
        k.LINCOD = r.lineCode;
        k.LINEA = r.lineName;
        k.ARTCOD = r.article;
        k.ARTICULO = r.articleName;
        k.UNDCOD = r.unit;
        k.SALDO = r.system;
    }
    return out;
}

} // namespace vlm::warehouse
