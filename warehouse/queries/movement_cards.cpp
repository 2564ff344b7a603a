#include "warehouse/queries/movement_cards.h"

#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "warehouse/documents/stock_files.h"

namespace vlm::warehouse {

namespace {

Status cardsOf(
    const CardSelection& selection, const std::set<Long>& articles, std::vector<ArticleCard>& cards, RunMarks& marks)
{
    for (const Long article : articles) {
        std::optional<ArticleCard> card;
        if (Status s = articleCard(selection, article, card, &marks.undated); !s)
            return s;
        if (card)
            cards.push_back(std::move(*card));
    }
    return Status::ok();
}

} // namespace

Status holdBalances(File<KrdexRes>& kre)
{
    if (Status s = kre.open(); !s)
        return Status::error(s.code, BalancesBeingRebuilt);
    return Status::ok();
}

Status movedArticles(const CardSelection& selection, std::set<Long>& moved)
{
    File<CabMov> cab;
    File<DetMov> det;
    File<Articulo> art;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det, &art })
        if (Status s = f->open(); !s)
            return s;
    std::set<Long> met;
    cab.clear();
    cab.rec.FECHA = selection.from;
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    Status read;
    while ((read = cab.next()) && cab.rec.FECHA <= selection.to) {
        const CabMov header = cab.rec;
        if (!countsForStock(header, selection.codes)
            || (selection.warehouse > 0 && header.ALMCOD != selection.warehouse))
            continue;
        for (const StoredLine& l : linesOf(det, header.NROMOV))
            met.insert(l.line.ARTCOD);
    }
    if (!read && read.code != ErrorCode::NoMoreRecords)
        return read;
    for (const Long article : met) {
        art.clear();
        art.rec.ARTCOD = article;
        if (art.get("Articu06"))
            moved.insert(article);
    }
    return Status::ok();
}

Status articleMovements(const CardSelection& selection, Long article, std::vector<ArticleCard>& cards, RunMarks& marks)
{
    if (article <= 0)
        return Status::ok();
    return cardsOf(selection, { article }, cards, marks);
}

Status dailyMovements(const CardSelection& selection, std::vector<ArticleCard>& cards, RunMarks& marks)
{
    std::set<Long> moved;
    if (Status s = movedArticles(selection, moved); !s)
        return s;
    marks.moved = moved;
    return cardsOf(selection, moved, cards, marks);
}

} // namespace vlm::warehouse
