#include "warehouse/queries/movement_cards.h"

#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "warehouse/documents/stock_files.h"

namespace vlm::warehouse {

namespace {

// One article's card is followed movement by movement; many are followed article by article, each
// walked without telling its movements (the measure would start again at every article).
Status cardsOf(
    const CardSelection& selection, const std::set<Long>& articles, std::vector<ArticleCard>& cards, RunMarks& marks)
{
    CardSelection each = selection;
    if (articles.size() > 1)
        each.progress = nullptr;
    int done = 0;
    for (const Long article : articles) {
        if (selection.progress && articles.size() > 1
            && !selection.progress->goOn(
                "ARTICULO " + std::to_string(article), done++, static_cast<int>(articles.size())))
            return Status::ok();
        std::optional<ArticleCard> card;
        if (Status s = articleCard(each, article, card, &marks.undated); !s)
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
        if (!movementWalkGoesOn(selection.progress, header, selection.from, selection.to))
            return Status::ok();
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
    if (Status s = movedArticles(selection, moved); !s || selection.stopped())
        return s;
    marks.moved = moved;
    return cardsOf(selection, moved, cards, marks);
}

} // namespace vlm::warehouse
