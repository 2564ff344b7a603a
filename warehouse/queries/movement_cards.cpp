#include "warehouse/queries/movement_cards.h"

#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/krdexmes.h"
#include "warehouse/documents/stock_files.h"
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
    std::int64_t records = 0; // headers and lines read
};

// Reads the headers dated from `first` through `last` in the replay's order and tells `take` of each,
// with the lines file to read its lines through; `take` answers whether to read on.
Status eachHeader(StdDate first, StdDate last, const std::function<bool(const CabMov&, File<DetMov>&)>& take)
{
    File<CabMov> cab;
    File<DetMov> det;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det })
        if (Status s = f->open(); !s)
            return s;
    cab.readOnly(walkedHeaderFields());
    cab.clear();
    cab.rec.FECHA = first;
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    cab.joinScan();
    Status read;
    while ((read = cab.next()) && cab.rec.FECHA <= last)
        if (!take(CabMov(cab.rec), det))
            return Status::ok();
    if (!read && read.code != ErrorCode::NoMoreRecords)
        return read;
    return Status::ok();
}

Status readRange(const CardSelection& selection, bool keepLines, RangeRead& range)
{
    return eachHeader(selection.from, selection.to, [&](const CabMov& header, File<DetMov>& det) {
        ++range.records;
        if (!countsForStock(header, selection.codes)
            || (selection.warehouse > 0 && header.ALMCOD != selection.warehouse))
            return true;
        if (!movementWalkGoesOn(selection.progress, header, selection.from, selection.to))
            return false;
        const bool counted = keepLines && movesStock(header, selection.codes);
        for (const StoredLine& l : linesOf(det, header.NROMOV)) {
            ++range.records;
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

// The kept month ends a run opens its cards from, and the first day whose headers it then reads. Each
// day read before the range costs about what a day of the range cost; an article left out is walked
// from its first movement, which costs at least the lines its month end counts. Whether a month end is
// taken goes by how old it is: the scan back reaches the oldest one taken.
StdDate monthEndsWorthReading(const CardSelection& selection, const RangeRead& range, std::vector<KrdexMes>& ends)
{
    std::sort(ends.begin(), ends.end(), [](const KrdexMes& a, const KrdexMes& b) { return a.MES > b.MES; });
    const double perDay = static_cast<double>(range.records)
        / static_cast<double>(std::max<StdDate>(1, selection.to - selection.from + 1));
    double leftOut = 0;
    for (const KrdexMes& end : ends)
        leftOut += static_cast<double>(end.LINEAS);
    double best = leftOut;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        leftOut -= static_cast<double>(ends[i].LINEAS);
        const double cost = perDay * static_cast<double>(selection.from - dayAfterMonth(ends[i].MES)) + leftOut;
        if (cost < best) {
            best = cost;
            taken = i + 1;
        }
    }
    ends.resize(taken);
    return taken == 0 ? selection.from : dayAfterMonth(ends.back().MES);
}

// The stock of each article in the chosen warehouse the day before the range, from its pair's kept month
// end and the counted lines since, read by their headers' date; the articles whose month end is not
// worth reading from are left out.
Status openingsFromMonthEnds(const CardSelection& selection, const std::set<Long>& articles, const RangeRead& range,
    std::map<Long, ReplayedBalance>& openings)
{
    std::vector<KrdexMes> ends;
    {
        File<KrdexMes> krm;
        if (Status s = krm.open(); !s)
            return s;
        for (const Long article : articles)
            if (const auto end = monthEndBefore(krm, { selection.warehouse, article }, selection.from))
                ends.push_back(*end);
    }
    const StdDate start = monthEndsWorthReading(selection, range, ends);
    std::map<Long, StdDate> replayFrom;
    for (const KrdexMes& end : ends) {
        openings.emplace(end.ARTCOD, balanceAt(end));
        replayFrom.emplace(end.ARTCOD, dayAfterMonth(end.MES));
    }
    if (openings.empty() || start >= selection.from)
        return Status::ok();
    return eachHeader(start, selection.from - 1, [&](const CabMov& header, File<DetMov>& det) {
        if (header.ALMCOD != selection.warehouse || !movesStock(header, selection.codes))
            return true;
        for (const StoredLine& l : linesOf(det, header.NROMOV)) {
            const auto opening = openings.find(l.line.ARTCOD);
            if (opening != openings.end() && header.FECHA >= replayFrom.at(l.line.ARTCOD))
                replayLine(opening->second, header, l.line, false);
        }
        return true;
    });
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

// Each article's card, in article order: opened at its balance in `openings` (the day before the range)
// and carried through its counted lines of `range`, else walked from its first movement; every line of
// each article is dated either way. One article's walk is followed movement by movement; many are
// followed article by article, each walked without telling its movements (the measure would start again
// at every article).
Status cardsOf(const CardSelection& selection, const std::set<Long>& articles,
    const std::map<Long, ReplayedBalance>& openings, const RangeRead& range, std::vector<ArticleCard>& cards,
    RunMarks& marks)
{
    CardSelection each = selection;
    if (articles.size() > 1)
        each.progress = nullptr;
    int done = 0;
    for (const Long article : articles) {
        if (!cardGoesOn(selection, article, done, articles.size()))
            return Status::ok();
        if (const auto opening = openings.find(article); opening != openings.end()) {
            const auto counted = range.counted.find(article);
            cards.push_back(cardFrom(article, opening->second,
                counted == range.counted.end() ? std::vector<CountedLine> {} : counted->second));
            if (Status s = undatedLinesOf(article, marks.undated); !s)
                return s;
            continue;
        }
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

Status movedArticles(const CardSelection& selection, std::map<Long, Articulo>& moved)
{
    RangeRead range;
    if (Status s = readRange(selection, false, range); !s || selection.stopped())
        return s;
    return existingArticles(range.met, moved);
}

Status articleMovements(const CardSelection& selection, Long article, std::vector<ArticleCard>& cards, RunMarks& marks)
{
    if (article <= 0)
        return Status::ok();
    return cardsOf(selection, { article }, {}, {}, cards, marks);
}

Status dailyMovements(const CardSelection& selection, std::vector<ArticleCard>& cards, RunMarks& marks)
{
    // One warehouse's cards can open from the month ends its balances keep; a card of every warehouse
    // merged, or counted by other codes than the posting's, is walked whole.
    const bool fromMonthEnds = selection.warehouse > 0 && selection.codes == StockCodes::configured();
    RangeRead range;
    if (Status s = readRange(selection, fromMonthEnds, range); !s || selection.stopped())
        return s;
    std::set<Long> moved;
    if (Status s = existingArticles(range.met, moved); !s)
        return s;
    marks.moved = moved;
    std::map<Long, ReplayedBalance> openings;
    if (fromMonthEnds)
        if (Status s = openingsFromMonthEnds(selection, moved, range, openings); !s)
            return s;
    return cardsOf(selection, moved, openings, range, cards, marks);
}

} // namespace vlm::warehouse
