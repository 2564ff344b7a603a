#include "sales/admin/profit_release.h"

#include "dictionary/engine/nocase_collation.h"
#include "sales/admin/profit_run.h"
#include "sales/admin/profit_stopped_run.h"

#include <vector>

namespace vlm::sales {

namespace {

// The run's time as the clerk was told it, and types it: to the minute.
StdTime minuteOf(StdTime time)
{
    return (time - 1) / 6000;
}

constexpr const char* NotReleased = "NO SE LIBERO LA EXPORTACION AL PROFIT: ";

ProfitRelease refused(const std::string& why)
{
    ProfitRelease out;
    out.failure = NotReleased + why;
    return out;
}

} // namespace

ProfitRelease releaseStoppedProfitRun(std::string_view fileName, std::string_view station, StdDate day, StdTime time)
{
    std::vector<StoppedProfitRun> stopped;
    if (Status read = stoppedProfitRuns(fileName, stopped); !read)
        return refused(read.message);
    const StoppedProfitRun* run = nullptr;
    bool otherRunOfTheStation = false;
    for (const StoppedProfitRun& each : stopped) {
        if (compareNoCase(each.station, station) != 0)
            continue;
        if (each.day == day && minuteOf(each.time) == minuteOf(time))
            run = &each;
        else
            otherRunOfTheStation = true;
    }
    // A stamp mistyped for a station with a stopped run releases nothing, its hold included.
    if (!run && otherRunOfTheStation)
        return refused(noStoppedRunOf(station, day, time));
    // A run this station finishes is no lost station's, whatever host or folder it was recorded under:
    // released, its documents would go again while its file stays the month's file here (D66).
    if (run) {
        StoppedRunEnd end = StoppedRunEnd::Elsewhere;
        if (Status seen = whereStoppedRunEnds(fileName, *run, end); !seen)
            return refused(seen.message);
        if (end != StoppedRunEnd::Elsewhere)
            return refused(refusalToReleaseARunFinishedHere(*run, fileName));
    }
    // The lost station's hold goes first: a connected station holding the run refuses the release.
    bool released = false;
    if (Status let = ProfitRunHold::releaseLostHolder(station, released); !let)
        return refused(let.message);
    if (!run) {
        if (!released)
            return refused(noStoppedRunOf(station, day, time));
        ProfitRelease out;
        out.told = "SE LIBERO LA EXPORTACION AL PROFIT QUE RETENIA LA ESTACION " + std::string(station)
            + "; NO TENIA DOCUMENTOS MARCADOS COMO ENVIADOS";
        return out;
    }
    Status status;
    const auto hold = ProfitRunHold::take(status);
    if (!hold)
        return refused(status.message);
    ProfitRelease out;
    if (Status sent = sendProfitRunAgain(run->day, run->time, out.unmarked); !sent)
        return refused(sent.message);
    out.told = releasedNotice(*run, out.unmarked);
    return out;
}

} // namespace vlm::sales
