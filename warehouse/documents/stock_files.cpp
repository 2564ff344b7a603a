#include "warehouse/documents/stock_files.h"

#include "dictionary/engine/nocase_collation.h"
#include "warehouse/documents/line_dates.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace vlm::warehouse {

namespace {

// How far a new line looks for later movements of its pair before it replays the pair instead.
constexpr int LaterHeadersLooked = 64;

// A counted line of a pair with what orders it: the headers by date, legal number and entry, the
// lines of one header by their key (line code, then entry).
struct PairMovement {
    CabMov header;
    std::int64_t headerRecord = 0;
    StoredLine line;
    bool costed = false;
};

bool before(const PairMovement& a, const PairMovement& b)
{
    const auto ha = std::tie(a.header.FECHA, a.header.NUMERO, a.headerRecord);
    const auto hb = std::tie(b.header.FECHA, b.header.NUMERO, b.headerRecord);
    if (ha != hb)
        return ha < hb;
    if (int c = compareNoCase(a.line.line.LINCOD.str(), b.line.line.LINCOD.str()); c != 0)
        return c < 0;
    return a.line.record < b.line.record;
}

// Puts `movements` in replay order, moving each once: sorting them in place would move whole headers
// about at every step.
void sortForReplay(std::vector<PairMovement>& movements)
{
    std::vector<std::size_t> order(movements.size());
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    std::sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return before(movements[a], movements[b]); });
    std::vector<PairMovement> sorted;
    sorted.reserve(movements.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(movements[i]));
    movements = std::move(sorted);
}

// A header as the lines of an article meet it: whether its lines count for stock, and at cost.
struct HeaderSeen {
    CabMov header;
    std::int64_t record = 0;
    bool moves = false;
    bool costed = false;
};

// Joins to each line of `lines` its header in `headers` (the header's `headerFields`; none named: all of
// them).
Status joinHeaders(File<DetMov>& lines, File<CabMov>& headers, const std::vector<int>& headerFields)
{
    return lines.join({ JoinedFile {
        &headers, headers.decl().keyIndex("CabMov01"), { static_cast<int>(DetMov::F::NROMOV) }, headerFields } });
}

// Reads lines of `article` of `lines`, joined to their headers in `headers`, in the order of the scan
// `position` sets, and tells `take` of each line and its header (a header is judged once); `take`
// answers whether to read on. The scan is let go of at the end, wherever it stopped.
template <class Position, class Take>
Status eachJoinedLine(
    StockFiles& files, File<DetMov>& lines, File<CabMov>& headers, Long article, Position position, Take take)
{
    std::map<Long, HeaderSeen> seen;
    std::map<Long, bool> costing;
    lines.clear();
    position(lines);
    lines.joinScan();
    Status read;
    while ((read = lines.next()) && lines.rec.ARTCOD == article) {
        const StoredLine line { lines.rec, lines.currentRecord() };
        auto [found, first] = seen.try_emplace(line.line.NROMOV);
        if (first && headers.currentRecord() != 0) {
            HeaderSeen& h = found->second;
            h.header = headers.rec;
            h.record = headers.currentRecord();
            h.moves = movesStock(h.header, files.codes);
            const auto warehouse = costing.try_emplace(h.header.ALMCOD, false);
            if (warehouse.second)
                warehouse.first->second = costingWarehouse(files.alm, h.header.ALMCOD);
            h.costed = h.moves && costedInflow(h.header, warehouse.first->second, files.codes);
        }
        if (!take(line, found->second))
            break;
    }
    lines.set();
    return read || read.code == ErrorCode::NoMoreRecords ? Status::ok() : read;
}

// The counted movements of one article, by warehouse, in replay order. Each line is read with its
// header in one read: the busiest article has tens of thousands of lines.
Status movementsOfArticle(StockFiles& files, Long article, std::map<Long, std::vector<PairMovement>>& byWarehouse)
{
    const auto wholeArticle = [article](File<DetMov>& det) {
        det.rec.ARTCOD = article;
        det.setAtPrefix("DetMov07", 1, PrefixEdge::BeforeFirst);
    };
    if (Status s = joinHeaders(files.det, files.walk, {}); !s)
        return s;
    const Status read = eachJoinedLine(
        files, files.det, files.walk, article, wholeArticle, [&](const StoredLine& line, const HeaderSeen& h) {
            if (h.moves)
                byWarehouse[h.header.ALMCOD].push_back({ h.header, h.record, line, h.costed });
            return true;
        });
    files.det.join({});
    if (!read)
        return read;
    for (auto& [warehouse, movements] : byWarehouse)
        sortForReplay(movements);
    return Status::ok();
}

// Whether a counted line of the pair stands after `line` of `header` in replay order.
bool laterMovementExists(StockFiles& files, const CabMov& header, std::int64_t headerRecord, const StoredLine& line)
{
    const PairMovement mine { header, headerRecord, line, false };
    for (const StoredLine& other : linesOf(files.det, header.NROMOV))
        if (other.line.ARTCOD == line.line.ARTCOD && before(mine, { header, headerRecord, other, false }))
            return true;

    files.walk.clear();
    files.walk.rec.FECHA = header.FECHA;
    files.walk.rec.NUMERO = header.NUMERO;
    files.walk.setAtPrefix("CabMov02", 2, PrefixEdge::BeforeFirst);
    int looked = 0;
    while (files.walk.next()) {
        const CabMov later = files.walk.rec;
        if (later.FECHA == header.FECHA && later.NUMERO == header.NUMERO && files.walk.currentRecord() <= headerRecord)
            continue;
        if (++looked > LaterHeadersLooked)
            return true;
        if (later.ALMCOD != header.ALMCOD || !movesStock(later, files.codes))
            continue;
        for (const StoredLine& other : linesOf(files.det, later.NROMOV))
            if (other.line.ARTCOD == line.line.ARTCOD)
                return true;
    }
    return false;
}

// What a replay reads of the headers it walks: what tells whether and how they move stock and what
// their lines are worth, besides their order's key.
const std::vector<int> ReplayedHeaderFields { static_cast<int>(CabMov::F::NROMOV), static_cast<int>(CabMov::F::TRACOD),
    static_cast<int>(CabMov::F::DOCCOD), static_cast<int>(CabMov::F::MONCOD), static_cast<int>(CabMov::F::DOLVEN),
    static_cast<int>(CabMov::F::ALMCOD), static_cast<int>(CabMov::F::INCLUYE), static_cast<int>(CabMov::F::PIGV),
    static_cast<int>(CabMov::F::TIPMOV), static_cast<int>(CabMov::F::FLGANU) };

// The lines of the movement `nromov` whose article `wanted` takes, read whole, in their key order. The
// others are passed over on their key alone: most lines a replay walks by are other articles'.
template <class Wanted>
Status wantedLinesOf(StockFiles& files, Long nromov, Wanted&& wanted, std::vector<StoredLine>& lines)
{
    lines.clear();
    std::vector<std::int64_t> records;
    files.lineKeys.clear();
    files.lineKeys.rec.NROMOV = nromov;
    files.lineKeys.setAtPrefix("DetMov01", 1, PrefixEdge::Within);
    files.lineKeys.joinScan();
    for (;;) {
        const Status read = files.lineKeys.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read)
            return read;
        if (wanted(files.lineKeys.rec.ARTCOD))
            records.push_back(files.lineKeys.currentRecord());
    }
    for (std::int64_t record : records) {
        if (Status s = reread(files.det, record); !s)
            return s;
        lines.push_back({ files.det.rec, record });
    }
    return Status::ok();
}

// One pair's replay: its balance as it goes and the month ends it keeps, from the kept month end it
// continues (its month; 0 from the pair's first movement).
struct PairRun {
    ReplayedBalance balance = ReplayedBalance::untouched(KrdexRes {});
    MonthEnds ends;
    Long fromMonth = 0;
    Long linesBefore = 0;

    PairRun() = default;
    explicit PairRun(const ReplayFrom& from)
        : balance(balanceAt(from.monthEnd))
        , ends(from.monthEnd, from.endsAMonthMoved)
        , fromMonth(from.monthEnd.MES)
        , linesBefore(from.monthEnd.LINEAS)
    {
    }
    void replay(const CabMov& header, const DetMov& line, bool costed)
    {
        ends.pass(header.FECHA, balance);
        replayLine(balance, header, line, costed);
    }
};

// The counted lines of `pair` dated from `from` through `to`, other than `posted`, in replay order: its
// article's lines read by article and date, which finds them all in a store whose lines carry their
// headers' dates.
Status pairLinesSince(StockFiles& files, const PairKey& pair, StdDate from, StdDate to, std::int64_t posted,
    std::vector<PairMovement>& movements)
{
    if (Status s = files.openPairLines(); !s)
        return s;
    const auto take = [&](const StoredLine& line, const HeaderSeen& h) {
        if (line.line.FECHA > to)
            return false;
        if (h.moves && h.header.ALMCOD == pair.warehouse && h.header.FECHA >= from && h.header.FECHA <= to
            && line.record != posted)
            movements.push_back({ h.header, h.record, line, h.costed });
        return true;
    };
    const auto position = [&](File<DetMov>& det) {
        det.rec.ARTCOD = pair.article;
        det.rec.FECHA = from;
        det.setAtPrefix("KeyArticulo_Fecha", 2, PrefixEdge::BeforeFirst);
        det.endAtPrefix(1);
    };
    if (Status s = eachJoinedLine(files, files.pairLines, files.pairLineHeaders, pair.article, position, take); !s)
        return s;
    sortForReplay(movements);
    return Status::ok();
}

// Once every line of the pair was replayed.
Status storeMonthEndsOf(StockFiles& files, const PairKey& pair, PairRun& run)
{
    run.ends.finish(run.balance);
    return storeMonthEnds(files.krm, pair, run.ends.keptAfter(), run.ends.kept());
}

// The end of the month a line posted after every movement of its pair falls in, from the pair's last
// month end, where every month end the postings keep is there: that month's end updated, or a new
// month's eve and end kept. `kept` tells whether it could.
Status keepMonthEndAfterLast(
    StockFiles& files, const PairKey& pair, const CabMov& header, const StoredLine& line, bool costed, bool& kept)
{
    kept = false;
    const Long month = monthOf(header.FECHA);
    const std::optional<KrdexMes> last = lastMonthEndRow(files.krm, pair);
    if (!last || last->MES == KrdexMesGap || last->MES > month)
        return Status::ok();
    kept = true;
    if (last->MES < month) {
        // The pair's last month end ends the last month it moved in.
        PairRun run(ReplayFrom { *last, true });
        run.replay(header, line.line, costed);
        return storeMonthEndsOf(files, pair, run);
    }
    KrdexMes end = *last;
    ReplayedBalance balance = balanceAt(end);
    replayLine(balance, header, line.line, costed);
    copyBalanceFigures(end, balance.rec);
    ++end.LINEAS;
    files.krm.rec = end;
    return files.krm.put();
}

// After a line of `header` was posted by one step (none of its pair after it), keeps the end of its
// month, its eve, and those of every month the pair moved in since its last kept month end, from the
// pair's movements: a month end is a sum of movements, whatever the stored balance says (a repair leaves
// that to the rebuild). A pair whose month ends the storage engine took away (a print, a repair, a code
// carried into its movements) so gets them back at its next posting. The pair's lines since its last
// month end are read by their article and date where every line carries its header's date; else, and
// for a pair with no month end kept, the pair is replayed from its movements as a change replays it.
Status keepMonthEnds(StockFiles& files, const PairKey& pair, const CabMov& header, const StoredLine& line, bool costed)
{
    bool dated = false;
    if (Status s = linesOfOlderVersionsDated(dated); !s)
        return s;
    if (dated) {
        bool kept = false;
        if (Status s = keepMonthEndAfterLast(files, pair, header, line, costed, kept); !s || kept)
            return s;
    }
    const auto last = dated ? replayFromMonthEndBefore(files.krm, pair, header.FECHA) : std::nullopt;
    if (!last)
        return recomputePairs(files, { pair }, header.FECHA, Replayed::MonthEndsOnly);
    PairRun run(*last);
    std::vector<PairMovement> since;
    if (Status s = pairLinesSince(files, pair, dayAfterMonth(last->monthEnd.MES), header.FECHA, line.record, since); !s)
        return s;
    for (const PairMovement& m : since)
        run.replay(m.header, m.line.line, m.costed);
    run.replay(header, line.line, costed);
    return storeMonthEndsOf(files, pair, run);
}

bool balanceStored(File<KrdexRes>& kre, const PairKey& pair)
{
    kre.clear();
    kre.rec.ALMCOD = pair.warehouse;
    kre.rec.ARTCOD = pair.article;
    return kre.get("KrdexR01").isOk();
}

Status storeRun(StockFiles& files, const PairKey& pair, PairRun& run, Replayed replayed)
{
    if (replayed == Replayed::BalancesAndMonthEnds)
        if (Status s = storeBalance(files.kre, pair, run.balance); !s)
            return s;
    return storeMonthEndsOf(files, pair, run);
}

// Replays each pair on from its kept month end, reading the headers in replay order from the earliest
// of them and the lines of those that move stock in the pairs' warehouses. A replay from far back
// reads more headers than the pairs have lines; past twice the lines the pairs had at their month ends
// it stops unfinished, for the pairs to be replayed whole.
Status replayFromMonthEnds(StockFiles& files, std::map<PairKey, PairRun>& runs, bool& finished)
{
    finished = false;
    StdDate start = 0;
    Long headersAllowed = 0;
    std::set<Long> warehouses;
    for (const auto& [pair, run] : runs) {
        const StdDate from = dayAfterMonth(run.fromMonth);
        start = start == 0 ? from : std::min(start, from);
        headersAllowed = std::max(headersAllowed, 2 * run.linesBefore);
        warehouses.insert(pair.warehouse);
    }
    std::map<Long, bool> costing;
    std::vector<StoredLine> lines;
    files.walk.readOnly(ReplayedHeaderFields);
    files.walk.clear();
    files.walk.rec.FECHA = start;
    files.walk.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    files.walk.joinScan();
    for (Long read = 1;; ++read) {
        const Status next = files.walk.next();
        if (next.code == ErrorCode::NoMoreRecords)
            break;
        if (!next)
            return next;
        if (read > headersAllowed)
            return Status::ok();
        const CabMov header = files.walk.rec;
        if (!warehouses.contains(header.ALMCOD) || !movesStock(header, files.codes))
            continue;
        const auto warehouse = costing.try_emplace(header.ALMCOD, false);
        if (warehouse.second)
            warehouse.first->second = costingWarehouse(files.alm, header.ALMCOD);
        const bool costed = costedInflow(header, warehouse.first->second, files.codes);
        const Long month = monthOf(header.FECHA);
        const auto runOf = [&](Long article) {
            const auto run = runs.find({ header.ALMCOD, article });
            return run != runs.end() && month > run->second.fromMonth ? &run->second : nullptr;
        };
        if (Status s = wantedLinesOf(files, header.NROMOV, runOf, lines); !s)
            return s;
        for (const StoredLine& l : lines)
            runOf(l.line.ARTCOD)->replay(header, l.line, costed);
    }
    finished = true;
    return Status::ok();
}

// Replays each pair from its first movement, reading each article's movements once for all its
// warehouses.
Status replayWholePairs(StockFiles& files, const std::set<PairKey>& pairs, Replayed replayed)
{
    std::map<Long, std::set<Long>> warehousesByArticle;
    for (const PairKey& pair : pairs)
        warehousesByArticle[pair.article].insert(pair.warehouse);
    for (const auto& [article, warehouses] : warehousesByArticle) {
        std::map<Long, std::vector<PairMovement>> byWarehouse;
        if (Status s = movementsOfArticle(files, article, byWarehouse); !s)
            return s;
        for (Long warehouse : warehouses) {
            PairRun run;
            for (const PairMovement& m : byWarehouse[warehouse])
                run.replay(m.header, m.line.line, m.costed);
            if (Status s = storeRun(files, { warehouse, article }, run, replayed); !s)
                return s;
        }
    }
    return Status::ok();
}

} // namespace

bool movesStock(const CabMov& header, const StockCodes& codes)
{
    return header.FECHA >= firstReplayedDay() && countsForStock(header, codes) && stockDirection(header) != 0;
}

Status StockFiles::openPairLines()
{
    if (pairLines.joined())
        return Status::ok();
    for (FileHandle* f : std::initializer_list<FileHandle*> { &pairLines, &pairLineHeaders })
        if (!f->isOpen())
            if (Status s = f->open(); !s)
                return s;
    // What the replay reads of a line and of its header, with the order's fields of both: most of the
    // lines met are other warehouses'.
    pairLines.readOnly({ static_cast<int>(DetMov::F::NROMOV), static_cast<int>(DetMov::F::LINCOD),
        static_cast<int>(DetMov::F::ARTCOD), static_cast<int>(DetMov::F::CANTID), static_cast<int>(DetMov::F::TOTAL),
        static_cast<int>(DetMov::F::EQUIVALENCIA), static_cast<int>(DetMov::F::EXONERADO),
        static_cast<int>(DetMov::F::FECHA) });
    std::vector<int> headerFields = ReplayedHeaderFields;
    headerFields.push_back(static_cast<int>(CabMov::F::FECHA));
    headerFields.push_back(static_cast<int>(CabMov::F::NUMERO));
    return joinHeaders(pairLines, pairLineHeaders, headerFields);
}

Status StockFiles::open()
{
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det, &kre, &krm, &alm, &walk, &lineKeys })
        if (Status s = f->open(); !s)
            return s;
    lineKeys.readOnly({ static_cast<int>(DetMov::F::ARTCOD) });
    return Status::ok();
}

void StockFiles::close()
{
    pairLines.close();
    pairLineHeaders.close();
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det, &kre, &krm, &alm, &walk, &lineKeys })
        f->close();
}

std::vector<StoredLine> linesOf(File<DetMov>& det, Long nromov)
{
    std::vector<StoredLine> lines;
    det.clear();
    det.rec.NROMOV = nromov;
    det.setAtPrefix("DetMov01", 1, PrefixEdge::BeforeFirst);
    while (det.next() && det.rec.NROMOV == nromov)
        lines.push_back({ det.rec, det.currentRecord() });
    return lines;
}

bool costingWarehouse(File<Almacen>& alm, Long warehouse)
{
    alm.clear();
    alm.rec.ALMCOD = warehouse;
    return alm.get("Almace01") && alm.rec.ALMCOSTEA == "SI";
}

Status reread(FileHandle& file, std::int64_t record)
{
    return file.get(Position { -1, record, {} });
}

Status storeBalance(File<KrdexRes>& kre, const PairKey& pair, const ReplayedBalance& balance)
{
    kre.clear();
    kre.rec.ALMCOD = pair.warehouse;
    kre.rec.ARTCOD = pair.article;
    if (kre.get("KrdexR01")) {
        if (balance.moved)
            takeReplayed(kre.rec, balance.rec);
        else
            clearMovements(kre.rec);
        return kre.put();
    }
    if (!balance.moved)
        return Status::ok();
    kre.rec = balance.rec;
    kre.rec.ALMCOD = pair.warehouse;
    kre.rec.ARTCOD = pair.article;
    return kre.add();
}

Status recomputePairs(StockFiles& files, const std::set<PairKey>& pairs, StdDate changedFrom, Replayed replayed)
{
    std::map<PairKey, PairRun> fromMonthEnds;
    std::set<PairKey> whole;
    for (const PairKey& pair : pairs) {
        std::optional<ReplayFrom> end;
        if (changedFrom != 0 && balanceStored(files.kre, pair))
            end = replayFromMonthEndBefore(files.krm, pair, changedFrom);
        if (end)
            fromMonthEnds.emplace(pair, PairRun(*end));
        else
            whole.insert(pair);
    }
    if (!fromMonthEnds.empty()) {
        bool finished = false;
        if (Status s = replayFromMonthEnds(files, fromMonthEnds, finished); !s)
            return s;
        for (auto& [pair, run] : fromMonthEnds) {
            if (!finished)
                whole.insert(pair);
            else if (Status s = storeRun(files, pair, run, replayed); !s)
                return s;
        }
    }
    return replayWholePairs(files, whole, replayed);
}

Status postLine(StockFiles& files, const CabMov& header, std::int64_t headerRecord, const StoredLine& line)
{
    if (!movesStock(header, files.codes))
        return Status::ok();
    const PairKey pair { header.ALMCOD, line.line.ARTCOD };
    files.kre.clear();
    files.kre.rec.ALMCOD = pair.warehouse;
    files.kre.rec.ARTCOD = pair.article;
    const bool stored = files.kre.get("KrdexR01").isOk();
    const KrdexRes current = files.kre.rec;
    if ((stored && !ReplayedBalance::showsMovement(current)) || laterMovementExists(files, header, headerRecord, line))
        return recomputePairs(files, { pair }, header.FECHA);

    ReplayedBalance balance = stored ? ReplayedBalance { current, true } : ReplayedBalance::untouched(KrdexRes {});
    const bool costed = costedInflow(header, costingWarehouse(files.alm, header.ALMCOD), files.codes);
    replayLine(balance, header, line.line, costed);
    if (Status s = storeBalance(files.kre, pair, balance); !s)
        return s;
    return keepMonthEnds(files, pair, header, line, costed);
}

} // namespace vlm::warehouse
