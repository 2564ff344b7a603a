#include "sales/admin/profit_run.h"

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/rv435mm.h"
#include "dictionary/support_log.h"
#include "sales/admin/profit_export.h"
#include "sales/admin/profit_month_file.h"
#include "sales/admin/profit_stopped_run.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace vlm::sales {

namespace {

// The name of the hold: one for every month's file, as a run that finds another month's pending file
// puts it right.
constexpr const char* ProfitRunName = "PROFIT.run";

Long numberIn(std::string_view text)
{
    Long value = 0;
    const auto first = text.find_first_not_of(' ');
    if (first != std::string_view::npos)
        std::from_chars(text.data() + first, text.data() + text.size(), value);
    return value;
}

// Whether the header a row was written from carries the marks of the run stamped `day` and `time`. A
// row names its document by type, series and number, which the sales transaction's key reaches; its
// date is not asked for, since another station may have moved the document to another day since.
Status markedByItsRun(File<CabMov>& cab, const RV435MM& row, StdDate day, StdTime time, bool& marked)
{
    cab.clear();
    cab.rec.TRACOD = Gd_CFG_Venta;
    cab.rec.DOCCOD = row.TDOC.str();
    cab.rec.SERIE = numberIn(row.SERIE.view());
    cab.rec.NUMERO = numberIn(row.DOCUMENTO.view());
    cab.setAtPrefix("KeyTransaccion_Documento", 4, PrefixEdge::Within);
    Status read;
    while ((read = cab.next()))
        if (markedByProfitRun(cab.rec, day, time)) {
            marked = true;
            return Status::ok();
        }
    return read.code == ErrorCode::NoMoreRecords ? Status::ok() : read;
}

// Whether one of the rows' documents carries the marks of the run stamped `day` and `time`: the marks
// of a run were committed together, so one is enough.
Status anyMarkedByItsRun(const std::vector<RV435MM>& rows, StdDate day, StdTime time, bool& marked)
{
    marked = false;
    File<CabMov> cab;
    if (Status opened = cab.open(); !opened)
        return opened;
    for (const RV435MM& row : rows)
        if (Status s = markedByItsRun(cab, row, day, time, marked); !s || marked)
            return s;
    return Status::ok();
}

// A pending file as the firm names it, not as this machine's disk does.
std::string firmName(const PendingProfitFile& pending)
{
    return pendingProfitName(pending.monthFile, pending.day, pending.time);
}

Status pendingUnreadable(const PendingProfitFile& pending, const std::string& why)
{
    return Status::error(
        ErrorCode::FileSystemError, "NO SE PUDO LEER EL ARCHIVO PENDIENTE " + firmName(pending) + ": " + why);
}

// Whether a pending file the store does not know of belongs to a run that committed its marks (one that
// stopped before the store kept such runs). A temporary that cannot be read is the writer's, cut short
// before its run could commit.
Status carriesItsStamp(const PendingProfitFile& pending, bool& sent)
{
    sent = false;
    const auto rows = DbfFile<RV435MM>::readAll(pending.path, RV435MM_file);
    if (!rows)
        return pending.temporary ? Status::ok() : Status::error(ErrorCode::FileSystemError, rows.message());
    return anyMarkedByItsRun(*rows, pending.day, pending.time, sent);
}

// A committed run's file left under its temporary name is put in place only whole: every row its run
// wrote, as the store counted them.
Status wholeTemporary(const PendingProfitFile& pending, const StoppedProfitRun* itsRun)
{
    const auto rows = DbfFile<RV435MM>::readAll(pending.path, RV435MM_file);
    if (!rows) // its reason names the file as the firm does
        return Status::error(ErrorCode::FileSystemError, rows.message());
    if (itsRun && static_cast<Long>(rows->size()) != itsRun->rows)
        return pendingUnreadable(pending,
            "TIENE " + std::to_string(rows->size()) + " FILAS DE LAS " + std::to_string(itsRun->rows)
                + " QUE SE ESCRIBIERON");
    return Status::ok();
}

const StoppedProfitRun* stoppedRunOf(const std::vector<StoppedProfitRun>& stopped, const PendingProfitFile& pending)
{
    for (const StoppedProfitRun& run : stopped)
        if (run.day == pending.day && run.time == pending.time)
            return &run;
    return nullptr;
}

bool stoppedRunFileAmong(const std::vector<PendingProfitFile>& files, const StoppedProfitRun& run)
{
    return std::any_of(files.begin(), files.end(),
        [&](const PendingProfitFile& file) { return file.day == run.day && file.time == run.time; });
}

Status removePending(const PendingProfitFile& pending)
{
    std::error_code error;
    if (std::filesystem::remove(pending.path, error); error)
        return Status::error(ErrorCode::FileSystemError,
            "NO SE PUDO BORRAR EL ARCHIVO PENDIENTE " + firmName(pending) + ": " + systemReasonInWords(error.value()));
    return Status::ok();
}

// Puts in place, or removes, one pending file of this station's folder. Whether its run committed is
// what the store says of its stamp; a pending file whose documents carry its stamp is never removed.
// `finished` is set when a run's file was put in place.
Status mendPending(const PendingProfitFile& pending, const std::vector<StoppedProfitRun>& stopped,
    const std::function<void(ProfitStep)>& reached, bool& finished)
{
    const StoppedProfitRun* itsRun = stoppedRunOf(stopped, pending);
    bool sent = itsRun != nullptr;
    if (!sent)
        if (Status s = carriesItsStamp(pending, sent); !s)
            return s;
    if (!sent)
        return removePending(pending);
    if (pending.temporary)
        if (Status whole = wholeTemporary(pending, itsRun); !whole)
            return whole;
    std::string kept;
    if (Status placed = putProfitFileInPlace(pending, kept, reached); !placed)
        return placed;
    finished = true;
    return forgetProfitRun(pending.day, pending.time);
}

// Whether the month's file in this station's folder holds the rows of the stopped run: as many as it
// wrote, their documents carrying its stamp. A missing file does not; one that cannot be read now (a
// share down, a program holding it) is a failure, for it may well be the run's.
Status monthFileHoldsRun(const StoppedProfitRun& run, bool& holds)
{
    holds = false;
    std::error_code error;
    const bool there = std::filesystem::exists(hostPath(run.monthFile), error);
    if (error)
        return Status::error(ErrorCode::FileSystemError,
            "NO SE PUDO VER EL ARCHIVO " + run.monthFile + ": " + systemReasonInWords(error.value()));
    if (!there)
        return Status::ok();
    const auto rows = DbfFile<RV435MM>::readAll(hostPath(run.monthFile), RV435MM_file);
    if (!rows) // its reason names the file as the firm does
        return Status::error(ErrorCode::FileSystemError, rows.message());
    holds = static_cast<Long>(rows->size()) == run.rows;
    if (holds && !rows->empty())
        return anyMarkedByItsRun(*rows, run.day, run.time, holds);
    return Status::ok();
}

// A stopped run of this station with no file waiting: stopped once its file was in place, which the
// month's file then shows (its rows, their documents' stamp), or its file was taken out of the folder
// by hand, and its documents are sent again rather than left marked in no file.
Status settleRunWithoutFile(const StoppedProfitRun& run, std::string& told, bool& finished)
{
    // Only a month's file known to be missing, or read and not the run's, sends the documents again: one
    // that cannot be read now may well be the run's, and sending its documents again would put them in
    // two files.
    bool inPlace = false;
    if (Status s = monthFileHoldsRun(run, inPlace); !s)
        return s;
    if (inPlace) {
        finished = true;
        return forgetProfitRun(run.day, run.time);
    }
    std::size_t unmarked = 0;
    if (Status s = sendProfitRunAgain(run.day, run.time, unmarked); !s)
        return s;
    noteForSupport("PROFIT: el archivo de la corrida " + std::to_string(run.day) + "-" + std::to_string(run.time)
        + " no estaba en " + hostPath(run.monthFile).string() + "; " + std::to_string(unmarked)
        + " documentos desmarcados");
    if (unmarked > 0)
        told = sentAgainNotice(run, unmarked);
    return Status::ok();
}

} // namespace

std::unique_ptr<ProfitRunHold> ProfitRunHold::take(Status& status)
{
    File<CabMov> cab;
    if (status = cab.open(); !status)
        return nullptr;
    auto run = std::make_unique<ProfitRunHold>();
    run->store_ = cab.sharedConnection();
    run->hold_ = run->store_->holdFile(ProfitRunName, true, status);
    if (run->hold_)
        return run;
    // A live run holds it without a word; a holder the store cannot see end is named by its register.
    if (status.code == ErrorCode::AccessDenied && status.message.empty())
        status.message = ProfitRunInUse;
    return nullptr;
}

Status ProfitRunHold::releaseLostHolder(std::string_view station, bool& released)
{
    File<CabMov> cab;
    if (Status opened = cab.open(); !opened)
        return opened;
    Status status = cab.sharedConnection()->releaseLostHolder(ProfitRunName, station, released);
    // The store names the hold by the file it locks, which the clerk never sees.
    if (status.code == ErrorCode::AccessDenied)
        status.message = status.message.empty()
            ? ProfitRunInUse
            : refusalOverAnotherStationsHold(cab.sharedConnection()->lostHolderOf(ProfitRunName), station);
    return status;
}

std::string ProfitRunHold::lostHolder()
{
    File<CabMov> cab;
    return cab.open() ? cab.sharedConnection()->lostHolderOf(ProfitRunName) : std::string {};
}

std::string refusalWhileHeldElsewhere(std::string_view fileName)
{
    std::vector<StoppedProfitRun> stopped;
    if (stoppedProfitRuns(fileName, stopped))
        for (const StoppedProfitRun& run : stopped)
            if (!run.here)
                return refusalOverStoppedRun(run);
    return refusalOverLostHolder(ProfitRunHold::lostHolder());
}

Status whereStoppedRunEnds(std::string_view fileName, const StoppedProfitRun& run, StoppedRunEnd& end)
{
    end = StoppedRunEnd::HereByItsRun;
    Status listed;
    if (run.here || stoppedRunFileAmong(pendingProfitFiles(fileName, listed), run))
        return Status::ok();
    bool inPlace = false;
    const Status read = monthFileHoldsRun(run, inPlace);
    end = inPlace ? StoppedRunEnd::HereByTheMonthFile : StoppedRunEnd::Elsewhere;
    return read;
}

Status mendProfitLeftovers(
    std::string_view fileName, const std::function<void(ProfitStep)>& reached, std::string& told, bool& finished)
{
    finished = false;
    std::vector<StoppedProfitRun> stopped;
    if (Status read = stoppedProfitRuns(fileName, stopped); !read)
        return read;
    // A station whose folder holds the run's file finishes it, whoever ran it: several stations may
    // share one installation folder, and a station's folder may have moved since it recorded the run (a
    // host renamed since is still the station that ran it, by its machine id).
    std::vector<StoppedProfitRun> toSettle;
    for (const StoppedProfitRun& run : stopped) {
        StoppedRunEnd end = StoppedRunEnd::Elsewhere;
        const Status seen = whereStoppedRunEnds(fileName, run, end);
        if (seen && end == StoppedRunEnd::HereByItsRun) {
            toSettle.push_back(run);
            continue;
        }
        if (!seen || end == StoppedRunEnd::Elsewhere)
            return Status::error(ErrorCode::AccessDenied, refusalOverStoppedRun(run));
        if (Status forgotten = forgetProfitRun(run.day, run.time); !forgotten)
            return forgotten;
        finished = true;
    }
    removeProfitWriterLeftovers(fileName);
    Status listed;
    const std::vector<PendingProfitFile> pending = pendingProfitFiles(fileName, listed);
    if (!listed)
        return listed;
    for (const PendingProfitFile& file : pending)
        if (Status mended = mendPending(file, toSettle, reached, finished); !mended)
            return mended;
    for (const StoppedProfitRun& run : toSettle)
        if (!stoppedRunFileAmong(pending, run))
            if (Status settled = settleRunWithoutFile(run, told, finished); !settled)
                return settled;
    return Status::ok();
}

} // namespace vlm::sales
