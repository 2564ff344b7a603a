#include "warehouse/queries/query_marks.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/stock_files.h"

namespace vlm::warehouse {

namespace {

constexpr int MarkAttempts = 3;

// Sets one field of the stored record at `record` when `change` finds it not yet as wanted (answering
// true once it set it). Read afresh each time, so whatever else another station wrote is kept.
template <class R, class Change> Status markRecord(File<R>& file, std::int64_t record, Change change, int& written)
{
    Status status;
    for (int attempt = 0; attempt < MarkAttempts; ++attempt) {
        if (status = reread(file, record); !status)
            return status;
        if (!change(file.rec))
            return Status::ok();
        if (status = file.put(); status.code != ErrorCode::ChangedByOther)
            break;
    }
    if (status)
        ++written;
    return status;
}

// Each line takes its header's date as the header stands now, not as the run read it: a header another
// station re-dated meanwhile took its lines along, and they stay with it.
Status dateLines(File<CabMov>& cab, File<DetMov>& det, const std::vector<LineDate>& undated, int& written)
{
    for (const LineDate& l : undated) {
        const auto dated = [&cab](DetMov& line) {
            cab.clear();
            cab.rec.NROMOV = line.NROMOV;
            if (!cab.get("CabMov01") || line.FECHA == cab.rec.FECHA)
                return false;
            dateLine(line, cab.rec);
            return true;
        };
        if (Status s = markRecord(det, l.record, dated, written); !s)
            return s;
    }
    return Status::ok();
}

Status flagArticles(File<Articulo>& art, const std::set<Long>& moved, int& written)
{
    std::vector<std::int64_t> flagged;
    art.clear();
    art.rec.SEMOVIO = "SI";
    art.setAtPrefix("KeySeMovio", 1, PrefixEdge::Within);
    Status read;
    while ((read = art.next()))
        if (!moved.contains(art.rec.ARTCOD))
            flagged.push_back(art.currentRecord());
    if (read.code != ErrorCode::NoMoreRecords)
        return read;
    // A moved article already flagged is left alone: only a flag to change is read again to be written.
    for (const Long article : moved) {
        art.clear();
        art.rec.ARTCOD = article;
        if (art.get("Articu06") && !(art.rec.SEMOVIO == "SI"))
            flagged.push_back(art.currentRecord());
    }
    for (const std::int64_t record : flagged) {
        const auto flag = [&moved](Articulo& a) {
            const char* wanted = moved.contains(a.ARTCOD) ? "SI" : "NO";
            if (a.SEMOVIO == wanted)
                return false;
            a.SEMOVIO = wanted;
            return true;
        };
        if (Status s = markRecord(art, record, flag, written); !s)
            return s;
    }
    return Status::ok();
}

} // namespace

Status writeRunMarks(const RunMarks& marks, MarksWritten& written)
{
    written = {};
    if (marks.undated.empty() && !marks.moved)
        return Status::ok();
    File<CabMov> cab;
    File<DetMov> det;
    File<Articulo> art;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det, &art })
        if (Status s = f->open(); !s)
            return s;
    Transaction tx({ &cab, &det, &art });
    if (!tx.started())
        return tx.status();
    MarksWritten counted;
    if (Status s = dateLines(cab, det, marks.undated, counted.lines); !s)
        return s;
    if (marks.moved)
        if (Status s = flagArticles(art, *marks.moved, counted.flags); !s)
            return s;
    if (Status s = tx.commit(); !s)
        return s;
    written = counted;
    return Status::ok();
}

} // namespace vlm::warehouse
