#include "warehouse/queries/article_lines.h"

#include "warehouse/documents/balance_months.h"

namespace vlm::warehouse {

PairOpening pairOpeningBefore(File<KrdexMes>& krm, const PairKey& pair, StdDate day)
{
    PairOpening opening;
    if (const auto end = monthEndBefore(krm, pair, day)) {
        opening.balance = balanceAt(*end);
        opening.first = dayAfterMonth(end->MES);
    }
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
    return next || next.code == ErrorCode::NoMoreRecords ? Status::ok() : next;
}

} // namespace vlm::warehouse
