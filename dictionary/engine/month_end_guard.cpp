#include "dictionary/engine/month_end_guard.h"

#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/estado.h"
#include "dictionary/records/krdexmes.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/store_marks.h"

#include <optional>

namespace vlm {

namespace {

thread_local MonthEndsTakenAwayWatch* watching = nullptr;
thread_local int postingsKeepingBalances = 0;
// The guard's own writes (a header's lines taken to its date) are part of the write it guards.
thread_local bool guardWriting = false;

constexpr const char* PairsWithoutBalance = "PARES SIN SALDO";

// A month as the month ends name it: year * 100 + month.
Long monthOfDate(StdDate date)
{
    const auto ymd = fromStdDate(date);
    return static_cast<Long>(static_cast<int>(ymd.year()) * 100 + static_cast<int>(static_cast<unsigned>(ymd.month())));
}

template <class F> std::vector<int> fieldsOf(std::initializer_list<F> fields)
{
    std::vector<int> indexes;
    for (F f : fields)
        indexes.push_back(static_cast<int>(f));
    return indexes;
}

bool walkedFieldsDiffer(const FileHandle& stored, const FileHandle& written, const std::vector<int>& walked)
{
    for (const int field : walked)
        if (stored.field(field) != written.field(field))
            return true;
    return false;
}

bool sameFile(const FileDecl& a, const FileDecl& b)
{
    return a.fields.data() == b.fields.data() && a.nameVariable == b.nameVariable && a.literalName == b.literalName;
}

// The record a handle's buffer holds, whatever kind of buffer it is (a form's typed record, an integrity
// cascade's record of any layout).
template <class Record> Record recordOf(const FileHandle& handle)
{
    File<Record> scratch;
    for (std::size_t f = 0; f < scratch.decl().fields.size(); ++f)
        scratch.setField(static_cast<int>(f), handle.field(static_cast<int>(f)));
    return scratch.rec;
}

// A read that failed (a server gone, a lock, a damaged record) is no "not found": taken for no header or
// no lines, it would let the write through past the month ends of the pairs it really touches. So only
// not found and the end of a scan count as found nothing; any other failure stops the guarded write.
Status foundOrNot(const Status& read, bool& found)
{
    found = read.isOk();
    return read.code == ErrorCode::KeyNotFound ? Status::ok() : read;
}

// Hands every record of `file`'s scan, as set, to `take`, to the end of the scan or the first failed read.
template <class Take> Status eachRecord(FileHandle& file, Take take)
{
    Status read;
    while ((read = file.next()))
        take();
    return read.code == ErrorCode::NoMoreRecords ? Status::ok() : read;
}

// The record at `record` of `file` as stored, where `file` is an open handle of the written one's file.
Status storedRecord(FileHandle& file, std::int64_t record, bool& found)
{
    return foundOrNot(file.get(Position { -1, record, {} }), found);
}

// Runs `write` as the guard's own: a write it makes is part of the one it guards.
Status asTheGuard(const std::function<Status()>& write)
{
    guardWriting = true;
    const Status s = write();
    guardWriting = false;
    return s;
}

} // namespace

void MonthEndsTakenAway::touch(const GuardedPair& pair, StdDate date)
{
    pairs.insert(pair);
    // A blank date is no day: such a record is met through its header's.
    if (date > 0 && (from == 0 || date < from))
        from = date;
}

MonthEndsTakenAwayWatch::MonthEndsTakenAwayWatch()
    : outer_(watching)
{
    watching = this;
}

MonthEndsTakenAwayWatch::~MonthEndsTakenAwayWatch()
{
    watching = outer_;
}

PostingsKeepBalances::PostingsKeepBalances()
{
    ++postingsKeepingBalances;
}

PostingsKeepBalances::~PostingsKeepBalances()
{
    --postingsKeepingBalances;
}

const std::vector<int>& movementHeaderFieldsWalked()
{
    using F = CabMov::F;
    static const std::vector<int> fields = fieldsOf({ F::NROMOV, F::FECHA, F::FCHDOC, F::NUMERO, F::SERIE, F::TRACOD,
        F::CONCOD, F::DOCCOD, F::TIPMOV, F::FLGANU, F::ALMCOD, F::MONCOD, F::DOLVEN, F::INCLUYE, F::PIGV, F::P_DSCTO });
    return fields;
}

const std::vector<int>& movementLineFieldsWalked()
{
    using F = DetMov::F;
    static const std::vector<int> fields
        = fieldsOf({ F::NROMOV, F::LINCOD, F::ARTCOD, F::CANTID, F::UNDCOD, F::EQUIVALENCIA, F::TOTAL, F::EXONERADO });
    return fields;
}

std::string pairsWithoutBalanceMark(Long warehouse)
{
    return warehouse == 0 ? std::string(PairsWithoutBalance)
                          : std::string(PairsWithoutBalance) + " " + std::to_string(warehouse);
}

// The balances and the store's marks are opened only to mark a pair without a balance, and let go of at
// once: a rebuild takes the balances for itself, and its own writes of lines pass here.
struct MonthEndGuard::Files {
    File<CabMov> cab;
    File<DetMov> det;
    File<KrdexMes> krm;

    Status open()
    {
        for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &det, &krm })
            if (!f->isOpen())
                if (Status s = f->open(); !s)
                    return s;
        return Status::ok();
    }

    // The header numbered `nromov`, none when there is no such header.
    Status headerOf(Long nromov, std::optional<CabMov>& header)
    {
        header.reset();
        cab.clear();
        cab.rec.NROMOV = nromov;
        bool found = false;
        if (Status s = foundOrNot(cab.get("CabMov01"), found); !s)
            return s;
        if (found)
            header = cab.rec;
        return Status::ok();
    }

    // Adds the articles of the lines under `nromov` to `articles`.
    Status articlesUnder(Long nromov, std::set<Long>& articles)
    {
        det.clear();
        det.rec.NROMOV = nromov;
        det.setAtPrefix("DetMov01", 1, PrefixEdge::Within);
        return eachRecord(det, [&] { articles.insert(det.rec.ARTCOD); });
    }

    // The header's lines take its date, wherever another was written on them.
    Status takeLinesToDate(const CabMov& header)
    {
        std::vector<std::int64_t> parted;
        det.clear();
        det.rec.NROMOV = header.NROMOV;
        det.setAtPrefix("DetMov01", 1, PrefixEdge::Within);
        const auto noteParted = [&] {
            if (det.rec.FECHA != header.FECHA)
                parted.push_back(det.currentRecord());
        };
        if (Status s = eachRecord(det, noteParted); !s)
            return s;
        for (const std::int64_t record : parted) {
            if (Status s = det.get(Position { -1, record, {} }); !s)
                return s;
            det.rec.FECHA = header.FECHA;
            if (Status s = asTheGuard([&] { return det.put(); }); !s)
                return s;
        }
        return Status::ok();
    }

    // The pair's month ends from `month` on, with the row that says they stop short in their place where
    // some are left before: a pair that keeps none opens at its first movement anyway.
    Status takeAwayFrom(const GuardedPair& pair, Long month)
    {
        if (Status s = removeFrom(pair, month); !s)
            return s;
        krm.clear();
        krm.rec.ALMCOD = pair.warehouse;
        krm.rec.ARTCOD = pair.article;
        krm.setAtPrefix("KrdexM01", 2, PrefixEdge::Within);
        if (const Status left = krm.previous(); !left)
            return left.code == ErrorCode::NoMoreRecords ? Status::ok() : left;
        krm.clear();
        krm.rec.ALMCOD = pair.warehouse;
        krm.rec.ARTCOD = pair.article;
        krm.rec.MES = KrdexMesGap;
        return krm.add();
    }

    Status removeFrom(const GuardedPair& pair, Long month)
    {
        std::vector<std::int64_t> taken;
        krm.clear();
        krm.rec.ALMCOD = pair.warehouse;
        krm.rec.ARTCOD = pair.article;
        krm.rec.MES = month;
        krm.setAtPrefix("KrdexM01", 3, PrefixEdge::BeforeFirst);
        krm.endAtPrefix(2);
        if (Status s = eachRecord(krm, [&] { taken.push_back(krm.currentRecord()); }); !s)
            return s;
        for (const std::int64_t record : taken) {
            if (Status s = krm.get(Position { -1, record, {} }); !s)
                return s;
            if (Status s = krm.remove(); !s)
                return s;
        }
        return Status::ok();
    }

    // Inside the write's transaction (a savepoint of it where the marks are kept in the same store).
    static Status markWithoutBalance(const std::set<GuardedPair>& pairs)
    {
        File<KrdexRes> kre;
        if (Status s = kre.open(); !s)
            return s;
        std::set<Long> warehouses;
        for (const GuardedPair& pair : pairs) {
            kre.clear();
            kre.rec.ALMCOD = pair.warehouse;
            kre.rec.ARTCOD = pair.article;
            bool found = false;
            if (Status s = foundOrNot(kre.get("KrdexR01"), found); !s)
                return s;
            if (!found)
                warehouses.insert(pair.warehouse);
        }
        if (warehouses.empty())
            return Status::ok();
        File<Estado> est;
        if (Status s = est.open(); !s)
            return s;
        Transaction tx({ &est });
        if (!tx.started())
            return tx.status();
        for (const Long warehouse : warehouses) {
            const std::string mark = pairsWithoutBalanceMark(warehouse);
            bool marked = false;
            if (Status s = findStoreMark(est, mark.c_str(), marked); !s)
                return s;
            if (marked)
                continue;
            est.clear();
            est.rec.MARCA = mark;
            est.rec.VALOR = warehouse;
            if (Status s = est.add(); !s)
                return s;
        }
        return tx.commit();
    }
};

MonthEndGuard::MonthEndGuard() = default;
MonthEndGuard::~MonthEndGuard() = default;

bool MonthEndGuard::guards(const FileDecl& decl)
{
    return sameFile(decl, CabMov_file) || sameFile(decl, DetMov_file);
}

Status MonthEndGuard::write(FileHandle& written, GuardedWrite kind, const std::function<Status()>& write)
{
    if (guardWriting)
        return write();
    if (!files_)
        files_ = std::make_unique<Files>();
    if (Status s = files_->open(); !s)
        return s;
    return sameFile(written.decl(), CabMov_file) ? writeHeader(written, kind, write) : writeLine(written, kind, write);
}

Status MonthEndGuard::takeAway(const MonthEndsTakenAway& touched)
{
    if (touched.pairs.empty())
        return Status::ok();
    // The postings keep every pair they write again from its movements in the same transaction, the
    // month ends after the line they post included: taken away, they would have to read the month again.
    if (postingsKeepingBalances == 0) {
        const Long from = touched.from > 0 ? monthOfDate(touched.from) : 0;
        for (const GuardedPair& pair : touched.pairs)
            if (Status s = files_->takeAwayFrom(pair, from); !s)
                return s;
        if (Status s = Files::markWithoutBalance(touched.pairs); !s)
            return s;
    }
    for (MonthEndsTakenAwayWatch* w = watching; w; w = w->outer_)
        for (const GuardedPair& pair : touched.pairs)
            w->seen_.touch(pair, touched.from);
    return Status::ok();
}

// A header as stored and as written, with the articles of the lines under either number: a header's new
// number answers for its old number's lines as for any already under the new one.
Status MonthEndGuard::writeHeader(FileHandle& written, GuardedWrite kind, const std::function<Status()>& write)
{
    Files& f = *files_;
    const CabMov typed = recordOf<CabMov>(written);
    std::optional<CabMov> stored;
    bool found = false;
    if (kind != GuardedWrite::Add && written.currentRecord() != 0)
        if (Status s = storedRecord(f.cab, written.currentRecord(), found); !s)
            return s;
    if (found) {
        // Most writes of headers are their totals, marks and notes: they leave every month end as it is.
        if (kind == GuardedWrite::Change && !walkedFieldsDiffer(f.cab, written, movementHeaderFieldsWalked()))
            return write();
        stored = f.cab.rec;
    }
    Transaction tx({ &written, &f.cab, &f.det, &f.krm });
    if (!tx.started())
        return tx.status();
    std::set<Long> articles;
    if (stored)
        if (Status s = f.articlesUnder(stored->NROMOV, articles); !s)
            return s;
    if (kind != GuardedWrite::Delete)
        if (Status s = f.articlesUnder(typed.NROMOV, articles); !s)
            return s;
    MonthEndsTakenAway touched;
    for (const Long article : articles) {
        if (stored)
            touched.touch({ stored->ALMCOD, article }, stored->FECHA);
        if (kind != GuardedWrite::Delete)
            touched.touch({ typed.ALMCOD, article }, typed.FECHA);
    }
    if (Status s = write(); !s)
        return s;
    if (kind != GuardedWrite::Delete && !articles.empty())
        if (Status s = f.takeLinesToDate(typed); !s)
            return s;
    if (Status s = takeAway(touched); !s)
        return s;
    return tx.commit();
}

// A line as stored and as written, each under the header its number names; one without a header counts
// for no pair.
Status MonthEndGuard::writeLine(FileHandle& written, GuardedWrite kind, const std::function<Status()>& write)
{
    Files& f = *files_;
    const DetMov typed = recordOf<DetMov>(written);
    std::optional<CabMov> header;
    if (kind != GuardedWrite::Delete) {
        if (Status s = f.headerOf(typed.NROMOV, header); !s)
            return s;
        if (header)
            written.setField(static_cast<int>(DetMov::F::FECHA), FieldValue { std::int64_t { header->FECHA } });
    }
    std::optional<DetMov> stored;
    bool found = false;
    if (kind != GuardedWrite::Add && written.currentRecord() != 0)
        if (Status s = storedRecord(f.det, written.currentRecord(), found); !s)
            return s;
    if (found) {
        if (kind == GuardedWrite::Change && !walkedFieldsDiffer(f.det, written, movementLineFieldsWalked()))
            return write();
        stored = f.det.rec;
    }
    Transaction tx({ &written, &f.cab, &f.det, &f.krm });
    if (!tx.started())
        return tx.status();
    // The header again inside the transaction: another station may have moved it since.
    if (kind != GuardedWrite::Delete)
        if (Status s = f.headerOf(typed.NROMOV, header); !s)
            return s;
    MonthEndsTakenAway touched;
    std::optional<CabMov> storedHeader;
    if (stored)
        if (Status s = f.headerOf(stored->NROMOV, storedHeader); !s)
            return s;
    if (storedHeader)
        touched.touch({ storedHeader->ALMCOD, stored->ARTCOD }, storedHeader->FECHA);
    if (header)
        touched.touch({ header->ALMCOD, typed.ARTCOD }, header->FECHA);
    if (Status s = write(); !s)
        return s;
    if (Status s = takeAway(touched); !s)
        return s;
    return tx.commit();
}

} // namespace vlm
