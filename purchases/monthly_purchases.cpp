/*
 * Sums the purchased quantities by supplier, article and unit into month columns, then writes the
 * rows to the Kardex work file and to a table. Headers are walked by date, and each one taken has
 * its lines added to a map whose key order becomes the order of the rows. Collecting finishes
 * before anything is written, so a failed read or a stop leaves both outputs untouched.
 */
#include "purchases/monthly_purchases.h"

#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/detmov.h"
#include "dictionary/shared_lookups.h"
#include "dictionary/work_file_run.h"
#include "warehouse/documents/movement_rules.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vlm::purchases {

namespace {

using RowKey = std::tuple<Long, Long, Long>; // supplier, article, unit

struct MonthlyFiles {
    File<CabMov> cab;
    File<DetMov> det;
    File<Catalogo> cat;

    Status open()
    {
        for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det, &cat })
            if (Status s = f->open(); !s)
                return s;
        return Status::ok();
    }
};

// A supplier or warehouse of zero or less lets every one through. CONCOD is cut to a whole number
// before it is compared, the same cut addLines makes for the row key.
bool isTaken(const CabMov& cab, const MonthlyPurchaseRange& range)
{
    const auto& codes = MonthlyPurchaseTransactions;
    return cab.TIPMOV == MonthlyPurchaseDirection && std::find(codes.begin(), codes.end(), cab.TRACOD) != codes.end()
        && (range.supplier <= 0 || static_cast<Long>(cab.CONCOD) == range.supplier)
        && (range.warehouse <= 0 || cab.ALMCOD == range.warehouse);
}

// Adds the lines of the header in the buffer to the rows.
Status addLines(MonthlyFiles& f, std::map<RowKey, Kardex>& rows)
{
    const CabMov& cab = f.cab.rec;
    f.det.clear();
    f.det.rec.NROMOV = cab.NROMOV;
    f.det.setAtPrefix("DetMov01", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = f.det.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && f.det.rec.NROMOV != cab.NROMOV))
            return Status::ok();
        if (!read)
            return read;
        const DetMov& det = f.det.rec;
        const Long supplier = static_cast<Long>(cab.CONCOD);
        auto [at, isNew] = rows.try_emplace(RowKey { supplier, det.ARTCOD, det.UNDCOD });
        Kardex& row = at->second;
        // The codes and the cost are set only by the line that creates the row, so the price
        // lookup runs once per row and LINCOD stays that of the first line met.
        if (isNew) {
            row.CONCOD = supplier;
            row.ARTCOD = det.ARTCOD;
            row.UNDCOD = det.UNDCOD;
            row.LINCOD = det.LINCOD;
            row.COSTO = ULTIMACOMPRA(f.cat, det.ARTCOD, det.UNDCOD);
        }
        // The month comes from the header's date, as the lines are not asked for one. Lines of 10
        // and 5 dated in the same month leave 15 in that column and add 15 to SALIDA.
        monthColumn(row, cab.FECHA) += det.CANTID;
        row.SALIDA += det.CANTID;
    }
}

} // namespace

MonthlyPurchaseRows monthlyPurchaseRows(const MonthlyPurchaseRange& range)
{
    MonthlyPurchaseRows out;
    MonthlyFiles files;
    if (Status opened = files.open(); !opened) {
        out.error = opened.message;
        return out;
    }
    std::map<RowKey, Kardex> rows;
    files.cab.clear();
    files.cab.rec.FECHA = range.from;
    files.cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = files.cab.next();
        // The walk starts ahead of the first header dated `from` and ends at the first one past
        // `to`, so both end dates are included.
        if (read.code == ErrorCode::NoMoreRecords || (read && files.cab.rec.FECHA > range.to))
            break;
        const bool taken = read && isTaken(files.cab.rec, range);
        // Progress is measured in dates, not records: with `from` 1000 and `to` 1030, a header
        // dated 1010 reports 10 of 30. A stop leaves the rows gathered so far without an error, so
        // the caller has to ask the progress whether it was stopped.
        if (taken && range.progress
            && !range.progress->goOn(warehouse::movementProgress(files.cab.rec),
                static_cast<int>(files.cab.rec.FECHA - range.from), static_cast<int>(range.to - range.from)))
            break;
        const Status added = !read ? read : taken ? addLines(files, rows) : Status::ok();
        if (!added) {
            out.error = added.message;
            return out;
        }
    }
    out.rows.reserve(rows.size());
    for (auto& [key, row] : rows)
        out.rows.push_back(std::move(row));
    return out;
}

Status writeMonthlyPurchases(const MonthlyPurchaseRange& range)
{
    const MonthlyPurchaseRows collected = monthlyPurchaseRows(range);
    if (!collected.error.empty())
        return Status::error(ErrorCode::FileSystemError, collected.error);
    if (range.progress && range.progress->stopped())
        return Status::ok();
    File<Kardex> work;
    WorkFileRun run({ &work });
    if (Status written = writeWorkRows(run, work, collected.rows); !written)
        return written;
    // The table is written after the work file took its rows, so a failure here is reported when
    // that step has already succeeded.
    if (const std::string failure = writeKardexTable(collected.rows, hostPath(KardexTableShown), nullptr);
        !failure.empty())
        return Status::error(ErrorCode::FileSystemError, failure);
    return Status::ok();
}

} // namespace vlm::purchases
