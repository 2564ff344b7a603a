#include "warehouse/documents/month_end_trust.h"

#include "dictionary/store_marks.h"
#include "warehouse/documents/balance_months.h"
#include "warehouse/documents/stock_files.h"

namespace vlm::warehouse {

namespace {

constexpr const char* PairsWithoutBalanceMark = "PARES SIN SALDO";

} // namespace

void TouchedPairs::touchDate(StdDate date)
{
    // A blank date is no day: the records that carry it are met through their headers' dates.
    if (date > 0 && (from_ == 0 || date < from_))
        from_ = date;
}

void TouchedPairs::header(const CabMov& header, const std::set<Long>& articles)
{
    if (articles.empty())
        return;
    touchDate(header.FECHA);
    for (const Long article : articles)
        pairs_.insert({ header.ALMCOD, article });
}

void TouchedPairs::line(const DetMov& line, const CabMov* header)
{
    if (!header)
        return;
    touchDate(header->FECHA);
    touchDate(line.FECHA);
    pairs_.insert({ header->ALMCOD, line.ARTCOD });
}

Status TouchedPairs::takeAway(File<KrdexMes>& krm) const
{
    // A month end holds the pair at the close of its month: the one before the earliest month touched
    // holds nothing the write changed.
    const Long keptThrough = from_ > 0 ? monthBefore(monthOf(from_)) : 0;
    for (const PairKey& pair : pairs_)
        if (Status s = storeMonthEnds(krm, pair, keptThrough, {}); !s)
            return s;
    return Status::ok();
}

Status TouchedPairs::markPairsWithoutBalance(File<KrdexRes>& kre, File<Estado>& est) const
{
    bool without = false;
    for (const PairKey& pair : pairs_) {
        kre.clear();
        kre.rec.ALMCOD = pair.warehouse;
        kre.rec.ARTCOD = pair.article;
        const Status read = kre.get("KrdexR01");
        if (!read && read.code != ErrorCode::KeyNotFound)
            return read;
        without = without || !read;
    }
    bool marked = false;
    if (Status s = findStoreMark(est, PairsWithoutBalanceMark, marked); !s || !without || marked)
        return s;
    est.clear();
    est.rec.MARCA = PairsWithoutBalanceMark;
    est.rec.VALOR = 1;
    return est.add();
}

Status everyMovedPairHasABalance(bool& has)
{
    File<Estado> est;
    if (Status s = est.open(); !s)
        return s;
    bool marked = false;
    const Status read = findStoreMark(est, PairsWithoutBalanceMark, marked);
    has = read && !marked;
    return read;
}

Status balancesNameEveryMovedPair(File<Estado>& est)
{
    bool marked = false;
    if (Status s = findStoreMark(est, PairsWithoutBalanceMark, marked); !s || !marked)
        return s;
    return est.remove();
}

std::set<Long> articlesOf(File<DetMov>& det, Long nromov)
{
    std::set<Long> articles;
    for (const StoredLine& l : linesOf(det, nromov))
        articles.insert(l.line.ARTCOD);
    return articles;
}

} // namespace vlm::warehouse
