/*
 * Fills the station's work files with the accounts a report selects. AccountReportRun::fill takes
 * the files, then a Pass walks the accounts in date order, puts each through the filters and
 * writes a row for those that remain. In a collector's run over receivables, a client's first kept
 * account also writes the client to Kardex and its collection days ahead of that account's row.
 * The counts are published only once the pass and the flush have both succeeded.
 */
#include "accounts/account_selection.h"

#include "dictionary/picture.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/rounding.h"
#include "masters/contact_rules.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace vlm::accounts {

bool isCollectionDay(const RepCxC01& row)
{
    return row.DETALLE == CollectionDayMark;
}

namespace {

std::string upper(std::string_view text)
{
    std::string out(clip(text));
    // The unsigned char parameter matters: toupper is undefined for negative char values, which
    // accented letters can be.
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// The schedule's day a weekday filter names, or none for a blank (or unknown) name.
const masters::CollectionDay* scheduleDay(std::string_view weekday)
{
    const std::string wanted = upper(weekday);
    for (const masters::CollectionDay& day : masters::CollectionWeek)
        if (upper(day.name) == wanted)
            return &day;
    return nullptr;
}

// "MARTES DE: 09:00AM A: 11:30AM EN: MERCADO CENTRAL"; a time of 0 is left blank.
std::string collectionDayText(const masters::CollectionDay& day, const Contacto& client)
{
    static const Picture time = *Picture::parse("@T03B");
    return upper(day.name) + " DE: " + time.format(client.*day.from) + " A: " + time.format(client.*day.to)
        + " EN: " + std::string(clip((client.*day.place).view()));
}

// One walk over the accounts. It keeps references to the selection and both work files, so they
// must outlive it, and its own File members hold the last record each filter looked up.
class Pass {
public:
    Pass(const AccountSelection& selection, File<RepCxC01>& rep, File<Kardex>& kar)
        : s_(selection)
        , rep_(rep)
        , kar_(kar)
        , weekday_(scheduleDay(selection.weekday))
        , receivables_(selection.kind == ReceivableKind)
    {
    }

    Status run()
    {
        for (FileHandle* f : std::initializer_list<FileHandle*> { &ccc_, &cab_, &con_, &gvc_ })
            if (Status st = f->open(); !st)
                return st;
        // The key walked and the field tested against the range must be the same date, or the
        // first record past `to` would not mark the end.
        const bool byIssue = s_.walk == DateWalk::IssueDate;
        ccc_.clear();
        (byIssue ? ccc_.rec.FECHA : ccc_.rec.FCHVEN) = s_.from;
        ccc_.setAtPrefix(byIssue ? "KeyFecha" : "KeyFchVen", 1, PrefixEdge::BeforeFirst);
        for (;;) {
            Status st = ccc_.next();
            if (st.code == ErrorCode::NoMoreRecords)
                return Status::ok();
            if (!st)
                return st;
            if ((byIssue ? ccc_.rec.FECHA : ccc_.rec.FCHVEN) > s_.to)
                return Status::ok();
            if (st = account(ccc_.rec); !st)
                return st;
        }
    }

    int accounts = 0;
    int clients = 0;

private:
    Status account(const CCtaCte& a)
    {
        // The weekday test comes last because it leaves the client's record in con_, which
        // firstAppearance reads right after. An account dropped by a filter does not mark its
        // client as seen, so a later account can still introduce the client.
        if (skippedByAccount(a) || skippedByGroup(a) || skippedBySalesman(a) || skippedByWeekday(a))
            return Status::ok();
        if (s_.collection && receivables_ && seen_.insert(a.CONCOD).second)
            if (Status st = firstAppearance(a.CONCOD); !st)
                return st;
        ++accounts;
        return addAccountRow(a);
    }

    bool skippedByAccount(const CCtaCte& a) const
    {
        // A minimum of 50.00 keeps a balance of 50.00 and drops one of 49.99.
        return !(a.TIPO == s_.kind) || (s_.contact > 0 && s_.contact != a.CONCOD)
            || (!clip(s_.document).empty() && !(a.DOCCOD == s_.document))
            || (!clip(s_.currency).empty() && !(a.MONCOD == s_.currency))
            || compareAmounts(a.SALDO, s_.minimumBalance) < 0;
    }

    bool skippedByGroup(const CCtaCte& a)
    {
        if (!s_.collection || s_.group <= 0)
            return false;
        gvc_.clear();
        gvc_.rec.GRUCOD = s_.group;
        gvc_.rec.CONCOD = a.CONCOD;
        return !gvc_.get("KeyGrupo_Cliente");
    }

    // A sale whose header is missing has no salesman: with a salesman chosen it is not his.
    bool skippedBySalesman(const CCtaCte& a)
    {
        if (!receivables_ || s_.salesman <= 0)
            return false;
        cab_.clear();
        cab_.rec.NROMOV = a.NROMOV;
        return !cab_.get("CabMov01") || cab_.rec.VENCOD != s_.salesman;
    }

    // A client that is not on file is visited on no day.
    bool skippedByWeekday(const CCtaCte& a)
    {
        if (!s_.collection || !receivables_)
            return false;
        // Read even when no weekday is chosen, since firstAppearance needs the client's flags,
        // times and places.
        con_.clear();
        con_.rec.CONCOD = a.CONCOD;
        if (!con_.get("Contac01"))
            con_.clear();
        return weekday_ && con_.rec.*weekday_->flag != 1;
    }

    // The client's place on the collector's sheet, and every day it is visited, Monday first.
    Status firstAppearance(Long client)
    {
        ++clients;
        kar_.clear();
        kar_.rec.CONCOD = client;
        // Clients are numbered 1, 2, 3 in the order the walk first keeps an account of theirs.
        kar_.rec.PIEZAS = clients;
        if (Status st = kar_.add(); !st)
            return st;
        for (const masters::CollectionDay& day : masters::CollectionWeek) {
            if (con_.rec.*day.flag != 1)
                continue;
            rep_.clear();
            rep_.rec.DETALLE = CollectionDayMark;
            rep_.rec.CONCOD = client;
            rep_.rec.OBSERVACION = collectionDayText(day, con_.rec);
            if (Status st = rep_.add(); !st)
                return st;
        }
        return Status::ok();
    }

    Status addAccountRow(const CCtaCte& a)
    {
        rep_.clear();
        RepCxC01& r = rep_.rec;
        r.NROMOV = a.NROMOV;
        r.CONCOD = a.CONCOD;
        r.FECHA = a.FECHA;
        r.DOCCOD = a.DOCCOD;
        r.SERIE = a.SERIE;
        r.NUMERO = a.NUMERO;
        r.MONCOD = a.MONCOD;
        r.DEUDA = a.DEUDA;
        r.PAGOS = a.PAGOS;
        r.SALDO = a.SALDO;
        r.FCHVEN = a.FCHVEN;
        // Positive once overdue: today 1000 and due 990 give 10, while due 1005 gives -5.
        r.DIAS = s_.today - a.FCHVEN;
        return rep_.add();
    }

    const AccountSelection& s_;
    File<RepCxC01>& rep_;
    File<Kardex>& kar_;
    const masters::CollectionDay* weekday_;
    const bool receivables_;
    File<CCtaCte> ccc_;
    File<CabMov> cab_;
    File<Contacto> con_;
    File<GrupClie> gvc_;
    // Contacts already introduced, so that a client with several accounts gets one Kardex record
    // and one set of collection days.
    std::set<Long> seen_;
};

} // namespace

Status AccountReportRun::fill(const AccountSelection& selection)
{
    // Cleared first so that a run that fails does not show the counts of the one before.
    accounts_ = clients_ = 0;
    fileInUse_.clear();
    // Lets go of the previous run before a new one asks for the same files.
    run_.reset();
    if (selection.collection)
        run_.emplace(std::vector<FileHandle*> { &rep_, &kar_ });
    else
        run_.emplace(std::vector<FileHandle*> { &rep_ });
    if (Status st = run_->start(); !st) {
        fileInUse_ = run_->fileInUse();
        return st;
    }
    Pass pass(selection, rep_, kar_);
    Status st = pass.run();
    // Skipped after a failed pass, so the pass's own error is the one returned.
    if (st)
        st = run_->flush();
    if (!st)
        return st;
    accounts_ = pass.accounts;
    clients_ = pass.clients;
    return Status::ok();
}

} // namespace vlm::accounts
