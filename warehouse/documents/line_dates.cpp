#include "warehouse/documents/line_dates.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/records/estado.h"
#include "dictionary/std_date.h"
#include "dictionary/store_marks.h"
#include "warehouse/documents/stock_files.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vlm::warehouse {

namespace {

constexpr const char* LinesDatedMark = "FECHAS DE LINEAS";
// How many headers and lines the repair forms wrote as typed: moved by each such write in its own
// transaction, compared by a pass from its start to its mark.
constexpr const char* TypedWritesCount = "FECHAS DE LINEAS TIPEADAS";
// Lines dated in one transaction: short enough that another station's action waiting meanwhile never
// runs out of its wait.
constexpr std::size_t LinesPerTransaction = 500;
constexpr int LinesPerProgressStep = 4096;

Status typedWrites(File<Estado>& est, Long& count)
{
    bool found = false;
    const Status read = findStoreMark(est, TypedWritesCount, found);
    count = found ? est.rec.VALOR : 0;
    return read;
}

// Puts the mark inside the caller's transaction, unless it is there already.
Status putLinesDatedMark(File<Estado>& est)
{
    bool dated = false;
    if (Status s = findStoreMark(est, LinesDatedMark, dated); !s || dated)
        return s;
    est.clear();
    est.rec.MARCA = LinesDatedMark;
    est.rec.VALOR = today();
    return est.add();
}

} // namespace

Status countTypedWrite(File<Estado>& est)
{
    bool found = false;
    if (Status s = findStoreMark(est, TypedWritesCount, found); !s)
        return s;
    // Only told apart from the count a pass began with: wrapping round is harmless.
    est.rec.VALOR = static_cast<Long>(static_cast<std::uint32_t>(found ? est.rec.VALOR : 0) + 1U);
    if (Status s = found ? est.put() : est.add(); !s)
        return s;
    bool dated = false;
    if (Status s = findStoreMark(est, LinesDatedMark, dated); !s || !dated)
        return s;
    return est.remove();
}

namespace {

// Marks the store, in a transaction of its own, unless a header or line was written as typed since the
// pass read the count at its start (`typedAtStart`): the pass may have read that line before the write,
// and the next one looks again. A store another station's pass marked meanwhile stays as it is.
Status markLinesDated(File<Estado>& est, Long typedAtStart)
{
    Transaction tx({ &est });
    if (!tx.started())
        return tx.status();
    Long typed = 0;
    if (Status s = typedWrites(est, typed); !s || typed != typedAtStart)
        return s;
    if (Status s = putLinesDatedMark(est); !s)
        return s;
    return tx.commit();
}

bool staleLine(const DetMov& line, const CabMov& header)
{
    return line.FECHA != 0 && line.FECHA != header.FECHA;
}

// Every line whose date is neither blank nor its header's; a line whose header is gone is left out.
Status findStaleLines(File<CabMov>& cab, File<DetMov>& det, std::vector<std::int64_t>& stale, PassProgress* progress)
{
    const JoinedFile header { &cab, cab.decl().keyIndex("CabMov01"), { static_cast<int>(DetMov::F::NROMOV) },
        { static_cast<int>(CabMov::F::NROMOV), static_cast<int>(CabMov::F::FECHA) } };
    if (Status s = det.join({ header }); !s)
        return s;
    det.readOnly({ static_cast<int>(DetMov::F::NROMOV), static_cast<int>(DetMov::F::FECHA) });
    const auto total = static_cast<int>(det.records() / LinesPerProgressStep);
    det.set();
    det.joinScan();
    Status read;
    for (std::int64_t seen = 0; (read = det.next()); ++seen) {
        if (progress && seen % LinesPerProgressStep == 0
            && !progress->goOn("LEYENDO LINEAS", static_cast<int>(seen / LinesPerProgressStep), total))
            break;
        if (cab.currentRecord() != 0 && cab.rec.NROMOV == det.rec.NROMOV && staleLine(det.rec, cab.rec))
            stale.push_back(det.currentRecord());
    }
    det.join({});
    det.readOnly({});
    return read.code == ErrorCode::NoMoreRecords || read.isOk() ? Status::ok() : read;
}

// Dates the lines at `records` from their headers as they stand inside the transaction, so that a header
// re-dated meanwhile by another station is followed.
Status dateFromHeaders(File<CabMov>& cab, File<DetMov>& det, const std::vector<std::int64_t>& records)
{
    for (std::size_t first = 0; first < records.size(); first += LinesPerTransaction) {
        Transaction tx({ &cab, &det });
        if (!tx.started())
            return tx.status();
        for (std::size_t i = first; i < std::min(records.size(), first + LinesPerTransaction); ++i) {
            const Status read = reread(det, records[i]);
            if (read.code == ErrorCode::KeyNotFound) // deleted since
                continue;
            if (!read)
                return read;
            cab.clear();
            cab.rec.NROMOV = det.rec.NROMOV;
            if (!cab.get("CabMov01") || !staleLine(det.rec, cab.rec))
                continue;
            det.rec.FECHA = cab.rec.FECHA;
            if (Status s = det.put(); !s)
                return s;
        }
        if (Status s = tx.commit(); !s)
            return s;
    }
    return Status::ok();
}

} // namespace

void dateLine(DetMov& line, const CabMov& header)
{
    line.FECHA = header.FECHA;
}

Status redateLines(File<DetMov>& det, const CabMov& header)
{
    for (const StoredLine& l : linesOf(det, header.NROMOV)) {
        if (l.line.FECHA == header.FECHA)
            continue;
        if (Status s = reread(det, l.record); !s)
            return s;
        dateLine(det.rec, header);
        if (Status s = det.put(); !s)
            return s;
    }
    return Status::ok();
}

Status linesOfOlderVersionsDated(bool& dated)
{
    File<Estado> est;
    if (Status s = est.open(); !s)
        return s;
    return findStoreMark(est, LinesDatedMark, dated);
}

namespace {

// Whether the store is still to be marked as new: no mark yet and no line.
Status newAndUnmarked(File<Estado>& est, File<DetMov>& det, bool& unmarked)
{
    unmarked = false;
    bool dated = false;
    if (Status s = findStoreMark(est, LinesDatedMark, dated); !s || dated)
        return s;
    det.set();
    const Status first = det.next();
    if (first.code != ErrorCode::NoMoreRecords)
        return first.isOk() ? Status::ok() : first;
    unmarked = true;
    return Status::ok();
}

} // namespace

Status markNewStoreDated()
{
    File<Estado> est;
    File<DetMov> det;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &est, &det })
        if (Status s = f->open(); !s)
            return s;
    bool unmarked = false;
    // Looked at first without the store's lock: at nearly every start there is nothing to write, and a
    // start never waits behind another station's long batch for nothing.
    if (Status s = newAndUnmarked(est, det, unmarked); !s || !unmarked)
        return s;
    Transaction tx({ &det, &est });
    if (!tx.started())
        return tx.status();
    if (Status s = newAndUnmarked(est, det, unmarked); !s || !unmarked)
        return s;
    if (Status s = putLinesDatedMark(est); !s)
        return s;
    return tx.commit();
}

Status dateLinesOfOlderVersions(PassProgress* progress)
{
    File<Estado> est;
    if (Status s = est.open(); !s)
        return s;
    bool dated = false;
    if (Status s = findStoreMark(est, LinesDatedMark, dated); !s || dated)
        return s;
    Long typedAtStart = 0;
    if (Status s = typedWrites(est, typedAtStart); !s)
        return s;
    File<CabMov> cab;
    File<DetMov> det;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det })
        if (Status s = f->open(); !s)
            return s;
    std::vector<std::int64_t> stale;
    if (Status s = findStaleLines(cab, det, stale, progress); !s || (progress && progress->stopped()))
        return s;
    if (progress && !progress->goOn("FECHANDO LINEAS", 0, static_cast<int>(stale.size())))
        return Status::ok();
    if (Status s = dateFromHeaders(cab, det, stale); !s)
        return s;
    return markLinesDated(est, typedAtStart);
}

} // namespace vlm::warehouse
