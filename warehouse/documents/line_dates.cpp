#include "warehouse/documents/line_dates.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/records/estado.h"
#include "dictionary/std_date.h"
#include "warehouse/documents/stock_files.h"

#include <algorithm>
#include <vector>

namespace vlm::warehouse {

namespace {

constexpr const char* LinesDatedMark = "FECHAS DE LINEAS";
// Lines dated in one transaction: short enough that another station's action waiting meanwhile never
// runs out of its wait.
constexpr std::size_t LinesPerTransaction = 500;
constexpr int LinesPerProgressStep = 4096;

Status findMark(File<Estado>& est, bool& found)
{
    found = false;
    if (Status s = est.open(); !s)
        return s;
    est.clear();
    est.rec.MARCA = LinesDatedMark;
    const Status read = est.get("Estado01");
    if (read.code == ErrorCode::KeyNotFound)
        return Status::ok();
    found = read.isOk();
    return read;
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
    return findMark(est, dated);
}

Status forgetLinesDated()
{
    File<Estado> est;
    bool dated = false;
    if (Status s = findMark(est, dated); !s || !dated)
        return s;
    const Status removed = est.remove();
    return removed.code == ErrorCode::KeyNotFound ? Status::ok() : removed;
}

Status dateLinesOfOlderVersions(PassProgress* progress)
{
    File<Estado> est;
    bool dated = false;
    if (Status s = findMark(est, dated); !s || dated)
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
    est.clear();
    est.rec.MARCA = LinesDatedMark;
    est.rec.VALOR = today();
    const Status marked = est.add();
    return marked.code == ErrorCode::DuplicateKey ? Status::ok() : marked;
}

} // namespace vlm::warehouse
