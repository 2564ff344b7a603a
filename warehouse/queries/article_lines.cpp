/*
 * Finds where a walk of one pair's stock should open, and reads an article's movements between two
 * days. The opening comes from the month ends kept for the pair. ArticleLines must be opened
 * first, which joins each line to its header; each() then makes one or two scans by article and
 * date and hands over the lines with their headers.
 */
#include "warehouse/queries/article_lines.h"

#include "warehouse/documents/balance_months.h"

namespace vlm::warehouse {

PairOpening pairOpeningBefore(File<KrdexMes>& krm, const PairKey& pair, StdDate day)
{
    PairOpening opening;
    const Long month = monthOf(day);
    const std::optional<KrdexMes> last = lastMonthEndRow(krm, pair);
    if (!last)
        return opening;
    const bool whole = last->MES != KrdexMesGap;
    // When the latest row is not a gap and lies before the day's month, it is already the row
    // wanted and the second lookup is spared.
    const std::optional<KrdexMes> end = whole && last->MES < month ? last : monthEndBefore(krm, pair, day);
    if (end) {
        opening.balance = balanceAt(*end);
        // With a month end of March and a day in May, the walk opens on 1 April; the step below
        // moves that to 1 May if no gap is marked.
        opening.first = dayAfterMonth(end->MES);
    }
    // Every month the pair moved in ends with a month end kept: it does not move between the latest
    // before the day's month and that month, nor before its first when none comes before.
    if (whole)
        opening.first = dayAfterMonth(monthBefore(month));
    return opening;
}

Status ArticleLines::open()
{
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab_, &det_ })
        if (Status s = f->open(); !s)
            return s;
    const JoinedFile header { &cab_, cab_.decl().keyIndex("CabMov01"), { static_cast<int>(DetMov::F::NROMOV) },
        walkedHeaderFields() };
    if (Status s = det_.join({ header }); !s)
        return s;
    det_.readOnly(walkedLineFields());
    return Status::ok();
}

Status ArticleLines::each(Long article, StdDate first, StdDate last, std::int64_t& read, const Take& take)
{
    // With `first` at 0 the dated scan already begins at the blank dates, so a separate pass would
    // give those lines twice.
    if (first > 0)
        if (Status s = scan(article, 0, 0, true, read, take); !s)
            return s;
    return last >= first ? scan(article, first, last, false, read, take) : Status::ok();
}

Status ArticleLines::scan(
    Long article, StdDate first, StdDate last, bool blankOnes, std::int64_t& read, const Take& take)
{
    det_.clear();
    det_.rec.ARTCOD = article;
    det_.rec.FECHA = first;
    if (blankOnes)
        det_.setAtPrefix("KeyArticulo_Fecha", 2, PrefixEdge::Within);
    else
        det_.setAtBuffer("KeyArticulo_Fecha");
    det_.endAtPrefix(1);
    det_.joinScan();
    Status next;
    while ((next = det_.next()) && det_.rec.ARTCOD == article && det_.rec.FECHA <= last) {
        ++read;
        if (cab_.currentRecord() != 0 && cab_.rec.NROMOV == det_.rec.NROMOV)
            take(ArticleMovement { cab_.rec, cab_.currentRecord(), det_.rec, det_.currentRecord() });
    }
    // Running out of records is a normal end, not a failure.
    return next || next.code == ErrorCode::NoMoreRecords ? Status::ok() : next;
}

} // namespace vlm::warehouse
