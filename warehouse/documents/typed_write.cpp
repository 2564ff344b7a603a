#include "warehouse/documents/typed_write.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/records/estado.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/month_end_trust.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/queries/stock_walk.h"

#include <optional>

namespace vlm::warehouse {

namespace {

// What a typed write touches, and what it takes along in its transaction once written.
struct TypedWriteSeen {
    TouchedPairs touched;
    std::function<Status(File<DetMov>&)> takeAlong;
};

// Whether the stored record and the one typed differ in a field the walks and the month ends read; a
// write that changes only others (a note, the arrival, the printed mark) leaves every figure as it was.
bool countedFieldsDiffer(const FileHandle& stored, const FileHandle& typed, const std::vector<int>& counted)
{
    for (const int field : counted)
        if (stored.field(field) != typed.field(field))
            return true;
    return false;
}

std::optional<CabMov> headerOf(File<CabMov>& cab, Long nromov)
{
    cab.clear();
    cab.rec.NROMOV = nromov;
    if (!cab.get("CabMov01"))
        return std::nullopt;
    return cab.rec;
}

// A header as stored and as typed. A header's new number takes its lines along, so the typed header
// answers for the stored number's lines too, and for any already under its new number. Written, it takes
// its lines to its date: a line's date is the header's, copied for the kardex's key, and a store whose
// lines all carry their headers' dates keeps opening every other pair's kardex at its month ends.
Status seeHeaderWrite(const File<CabMov>& written, TypedWrite kind, TypedWriteSeen& seen)
{
    File<CabMov> cab;
    File<DetMov> det;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det })
        if (Status s = f->open(); !s)
            return s;
    std::set<Long> articles;
    if (kind != TypedWrite::Add && written.currentRecord() != 0) {
        if (Status s = reread(cab, written.currentRecord()); !s)
            return s;
        if (kind == TypedWrite::Change && !countedFieldsDiffer(cab, written, walkedHeaderFields()))
            return Status::ok();
        articles = articlesOf(det, cab.rec.NROMOV);
        seen.touched.header(cab.rec, articles);
    }
    if (kind == TypedWrite::Delete)
        return Status::ok();
    const CabMov& typed = written.rec;
    articles.merge(articlesOf(det, typed.NROMOV));
    seen.touched.header(typed, articles);
    seen.takeAlong = [&written](File<DetMov>& lines) { return redateLines(lines, written.rec); };
    return Status::ok();
}

// A line as stored and as typed, each under the header its number names. The typed line is given its
// header's date whatever was typed there (the date is the header's, copied for the kardex's key): a line
// added or moved under another header leaves none parted from its header's date.
Status seeLineWrite(File<DetMov>& written, TypedWrite kind, TypedWriteSeen& seen)
{
    File<CabMov> cab;
    File<DetMov> det;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det })
        if (Status s = f->open(); !s)
            return s;
    std::optional<CabMov> header;
    if (kind != TypedWrite::Delete) {
        header = headerOf(cab, written.rec.NROMOV);
        if (header)
            dateLine(written.rec, *header);
    }
    if (kind != TypedWrite::Add && written.currentRecord() != 0) {
        if (Status s = reread(det, written.currentRecord()); !s)
            return s;
        if (kind == TypedWrite::Change && !countedFieldsDiffer(det, written, walkedLineFields()))
            return Status::ok();
        const std::optional<CabMov> storedHeader = headerOf(cab, det.rec.NROMOV);
        seen.touched.line(det.rec, storedHeader ? &*storedHeader : nullptr);
    }
    if (kind == TypedWrite::Delete)
        return Status::ok();
    seen.touched.line(written.rec, header ? &*header : nullptr);
    return Status::ok();
}

// The write itself, once `see` has looked at what it touches.
IntegrityResult writeSeen(FileHandle& written, const std::function<Status(TypedWriteSeen&)>& see,
    const std::function<IntegrityResult()>& write)
{
    const std::string action = "Update " + std::string(written.decl().label);
    const auto failed = [&](const Status& s) { return IntegrityResult { IntegrityOutcome::Failed, 34, action, s }; };
    File<DetMov> det;
    File<KrdexMes> krm;
    File<KrdexRes> kre;
    File<Estado> est;
    for (FileHandle* f : std::initializer_list<FileHandle*> { &det, &krm, &kre, &est })
        if (Status s = f->open(); !s)
            return failed(s);
    // The store's state last: kept in another folder, it is committed after the write.
    Transaction tx({ &written, &det, &krm, &est });
    if (!tx.started())
        return failed(tx.status());
    TypedWriteSeen seen;
    if (Status s = see(seen); !s)
        return failed(s);
    const IntegrityResult result = write();
    if (!result.done())
        return result;
    Status kept = seen.takeAlong ? seen.takeAlong(det) : Status::ok();
    if (kept)
        kept = seen.touched.takeAway(krm);
    if (kept)
        kept = seen.touched.markPairsWithoutBalance(kre, est);
    if (kept)
        kept = tx.commit();
    if (!kept)
        return failed(kept);
    return result;
}

} // namespace

IntegrityResult writeAsTyped(File<CabMov>& written, const std::function<IntegrityResult()>& write, TypedWrite kind)
{
    return writeSeen(
        written, [&](TypedWriteSeen& seen) { return seeHeaderWrite(written, kind, seen); }, write);
}

IntegrityResult writeAsTyped(File<DetMov>& written, const std::function<IntegrityResult()>& write, TypedWrite kind)
{
    return writeSeen(
        written, [&](TypedWriteSeen& seen) { return seeLineWrite(written, kind, seen); }, write);
}

} // namespace vlm::warehouse
