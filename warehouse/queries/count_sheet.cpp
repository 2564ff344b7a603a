#include "warehouse/queries/count_sheet.h"

#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "warehouse/queries/movement_cards.h"
#include "warehouse/queries/stock_balances.h"

namespace vlm::warehouse {

namespace {

// The line and article files a sheet names its rows from; a code that names nothing reads blank.
struct SheetNames {
    File<Linea> lin;
    File<Articulo> art;

    Status open()
    {
        if (Status s = lin.open(); !s)
            return s;
        return art.open();
    }
    const Linea& line(const String<3>& code)
    {
        lin.clear();
        lin.rec.LINCOD = code;
        if (!lin.get("Linea01"))
            lin.clear();
        return lin.rec;
    }
    const Articulo& article(Long code)
    {
        art.clear();
        art.rec.ARTCOD = code;
        if (!art.get("Articu06"))
            art.clear();
        return art.rec;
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
    std::set<Long> moved;
    if (Status s = movedArticles(selection, moved); !s || selection.stopped())
        return s;
    SheetNames names;
    if (Status s = names.open(); !s)
        return s;
    for (const Long code : moved) {
        const Articulo article = names.article(code);
        kre.clear();
        kre.rec.ALMCOD = selection.warehouse;
        kre.rec.ARTCOD = code;
        const bool balanced = selection.warehouse > 0 && kre.get("KrdexR01");
        if (!balanced)
            kre.clear();
        rows.push_back({ kre.rec.LINCOD, names.line(article.LINCOD).LINNOM, code, article.ARTNOM, article.UNDCOD,
            withSystem ? kre.rec.SALACT : 0 });
    }
    marks.moved = std::move(moved);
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
