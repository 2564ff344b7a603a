#include "warehouse/queries/movement_cards.h"

#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/krdexmes.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/queries/article_lines.h"
#include "warehouse/queries/stock_walk.h"

#include <algorithm>
#include <functional>
#include <map>

namespace vlm::warehouse {

namespace {

// A counted line of the range with its header, as the range's headers meet it.
struct CountedLine {
    CabMov header;
    DetMov line;
};

// What one read of the range's headers learns: the articles their lines name and, when asked, the
// counted lines of each in the replay's order.
struct RangeRead {
    std::set<Long> met;
    std::map<Long, std::vector<CountedLine>> counted;
    std::int64_t lines = 0; // lines read
};

Status readRange(const CardSelection& selection, bool keepLines, RangeRead& range)
{
    return eachHeader(selection.from, selection.to, [&](const CabMov& header, std::int64_t, File<DetMov>& det) {
        if (!countsForStock(header, selection.codes)
            || (selection.warehouse > 0 && header.ALMCOD != selection.warehouse))
            return true;
        if (!movementWalkGoesOn(selection.progress, header, selection.from, selection.to))
            return false;
        const bool counted = keepLines && movesStock(header, selection.codes);
        for (const StoredLine& l : linesOf(det, header.NROMOV)) {
            ++range.lines;
            range.met.insert(l.line.ARTCOD);
            if (counted)
                range.counted[l.line.ARTCOD].push_back({ header, l.line });
        }
        return true;
    });
}

// The articles of `met` the article file holds, with their records.
Status existingArticles(const std::set<Long>& met, std::map<Long, Articulo>& moved)
{
    File<Articulo> art;
    if (Status s = art.open(); !s)
        return s;
    for (const Long article : met) {
        art.clear();
        art.rec.ARTCOD = article;
        if (art.get("Articu06"))
            moved.emplace(article, art.rec);
    }
    return Status::ok();
}

Status existingArticles(const std::set<Long>& met, std::set<Long>& moved)
{
    std::map<Long, Articulo> records;
    if (Status s = existingArticles(met, records); !s)
        return s;
    for (const auto& [article, record] : records)
        moved.insert(article);
    return Status::ok();
}

// Tells the selection's progress of the article about to be carded, when there are many.
bool cardGoesOn(const CardSelection& selection, Long article, int& done, std::size_t total)
{
    return !selection.progress || total <= 1
        || selection.progress->goOn("ARTICULO " + std::to_string(article), done++, static_cast<int>(total));
}

// An article's stock the day before the range: from its pair's kept month end when the card is counted
// as the balances are (one warehouse, the posting's codes), else from its first movement, on through its
// counted lines since, read by their dates. The pair moves nowhere between the range's first day and
// `firstMoved`, its first counted line in the range (or the range's first day), so a month end kept
// before that line's month and after the range's eve holds the opening as it is. Every line read whose
// date is not its header's (blank ones included: all of the article's are read) goes to `undated`.
// Answers whether any movement came before.
Status openingOf(const CardSelection& selection, bool fromMonthEnds, File<KrdexMes>& krm, ArticleLines& lines,
    Long article, StdDate firstMoved, ReplayedBalance& opening, std::vector<LineDate>& undated, std::int64_t& read,
    bool& opened)
{
    StdDate first = 0;
    if (fromMonthEnds) {
        const PairOpening kept = pairOpeningBefore(krm, { selection.warehouse, article }, firstMoved);
        opening = kept.balance;
        first = kept.first;
    }
    opened = opening.moved;
    std::vector<ArticleMovement> before;
    const Status s = lines.each(article, first, selection.from - 1, read, [&](const ArticleMovement& m) {
        if (m.line.FECHA != m.header.FECHA)
            undated.push_back({ m.lineRecord });
        if (m.header.FECHA >= first && m.header.FECHA < selection.from && movesStock(m.header, selection.codes)
            && (selection.warehouse <= 0 || m.header.ALMCOD == selection.warehouse))
            before.push_back(m);
    });
    if (!s)
        return s;
    sortInWalkOrder(before, StockWalk::Order::MovementDate);
    for (const ArticleMovement& m : before)
        replayLine(opening, m.header, m.line, false);
    opened = opened || !before.empty();
    return Status::ok();
}

// The card of an article opened at `opening`, on through the range's counted lines.
ArticleCard cardFrom(Long article, ReplayedBalance opening, const std::vector<CountedLine>& counted)
{
    ArticleCard card;
    card.article = article;
    card.opening = opening.rec.SALACT;
    for (const CountedLine& c : counted) {
        const ReplayedBalance before = opening;
        replayLine(opening, c.header, c.line, false);
        addRangeLine(card, { c.header, c.line, baseQuantity(c.line), 0, before, opening });
    }
    return card;
}

// Each moved article's card, in article order: its stock the day before the range, on through its
// counted lines of `range`; none for an article with no counted line before or within the range.
Status cardsOf(const CardSelection& selection, bool fromMonthEnds, const std::set<Long>& articles,
    const RangeRead& range, std::vector<ArticleCard>& cards, RunMarks& marks)
{
    File<KrdexMes> krm;
    ArticleLines lines;
    if (Status s = krm.open(); !s)
        return s;
    if (Status s = lines.open(); !s)
        return s;
    std::int64_t read = range.lines;
    int done = 0;
    for (const Long article : articles) {
        if (!cardGoesOn(selection, article, done, articles.size()))
            return Status::ok();
        const auto counted = range.counted.find(article);
        const bool moves = counted != range.counted.end();
        ReplayedBalance opening;
        bool opened = false;
        if (Status s = openingOf(selection, fromMonthEnds, krm, lines, article,
                moves ? counted->second.front().header.FECHA : selection.from, opening, marks.undated, read, opened);
            !s)
            return s;
        if (!moves && !opened)
            continue;
        cards.push_back(cardFrom(article, opening, moves ? counted->second : std::vector<CountedLine> {}));
    }
    if (selection.linesRead)
        *selection.linesRead = read;
    return Status::ok();
}

} // namespace

Status holdBalances(File<KrdexRes>& kre)
{
    if (Status s = kre.open(); !s)
        return Status::error(s.code, BalancesBeingRebuilt);
    return Status::ok();
}

Status movedArticles(const CardSelection& selection, std::map<Long, Articulo>& moved)
{
    if (Status s = dateLinesOfOlderVersions(selection.progress); !s || selection.stopped())
        return s;
    RangeRead range;
    if (Status s = readRange(selection, false, range); !s || selection.stopped())
        return s;
    return existingArticles(range.met, moved);
}

Status articleMovements(const CardSelection& selection, Long article, std::vector<ArticleCard>& cards, RunMarks& marks)
{
    if (article <= 0)
        return Status::ok();
    if (Status s = dateLinesOfOlderVersions(selection.progress); !s || selection.stopped())
        return s;
    std::optional<ArticleCard> card;
    if (Status s = articleCard(selection, article, card, &marks.undated); !s)
        return s;
    if (card)
        cards.push_back(std::move(*card));
    return Status::ok();
}

Status dailyMovements(const CardSelection& selection, std::vector<ArticleCard>& cards, RunMarks& marks)
{
    if (Status s = dateLinesOfOlderVersions(selection.progress); !s || selection.stopped())
        return s;
    RangeRead range;
    if (Status s = readRange(selection, true, range); !s || selection.stopped())
        return s;
    std::set<Long> moved;
    if (Status s = existingArticles(range.met, moved); !s)
        return s;
    marks.moved = moved;
    // One warehouse's cards open from the month ends its balances keep; a card of every warehouse
    // merged, or counted by other codes than the posting's, opens from each article's first movement.
    const bool fromMonthEnds = selection.warehouse > 0 && selection.codes == StockCodes::configured();
    return cardsOf(selection, fromMonthEnds, moved, range, cards, marks);
}

} // namespace vlm::warehouse
