#include "warehouse/documents/month_end_trust.h"

#include "warehouse/documents/balance_months.h"
#include "warehouse/documents/stock_files.h"

namespace vlm::warehouse {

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

std::set<Long> articlesOf(File<DetMov>& det, Long nromov)
{
    std::set<Long> articles;
    for (const StoredLine& l : linesOf(det, nromov))
        articles.insert(l.line.ARTCOD);
    return articles;
}

bool linesDatedOtherThan(File<DetMov>& det, Long nromov, StdDate date)
{
    for (const StoredLine& l : linesOf(det, nromov))
        if (l.line.FECHA != 0 && l.line.FECHA != date)
            return true;
    return false;
}

} // namespace vlm::warehouse
