#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/status.h"
#include "sales/admin/profit_export.h"
#include "sales/admin/profit_stopped_run.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vlm::sales {

// The PROFIT export's hold on the installation: one run at a time across windows, processes and
// stations, held on the store of the shared files (the movement headers') for as long as this lives,
// and let go by the store when the process dies.
class ProfitRunHold {
public:
    // Refused with ProfitRunInUse while another run holds it; with the store's refusal, naming the
    // holder, while a process of another machine that lost the server keeps it (D61); or with the
    // store's failure.
    static std::unique_ptr<ProfitRunHold> take(Status& status);
    // Lets go of the run hold a process of the station `station` kept when it lost the server and never
    // came back; `released` tells whether there was one (D61). Refused in the clerk's words while a
    // connected station holds it, or a process of another station keeps it.
    static Status releaseLostHolder(std::string_view station, bool& released);
    // The station (its host's name) whose process keeps the run hold after it lost the server; empty
    // when none is named.
    static std::string lostHolder();

private:
    std::shared_ptr<Connection> store_;
    std::unique_ptr<Connection::FileHold> hold_;
};

// What a run answers while a process of another machine keeps the run hold: the station and
// installation folder of a run stopped there, when one is recorded, or else the station that holds it.
std::string refusalWhileHeldElsewhere(std::string_view fileName);

// Where a stopped run is finished, as the PROFIT folder of `fileName` at this station shows it: here by
// the run itself (it ran in this folder on this machine, whatever the host is called now, or its pending
// file waits here), here by the month's file that already holds its rows (the folder moved since, or
// another station's run shares it), or only at the station that ran it. A month's file that cannot be
// read now fails: it may well be the run's.
enum class StoppedRunEnd { HereByItsRun, HereByTheMonthFile, Elsewhere };
Status whereStoppedRunEnds(std::string_view fileName, const StoppedProfitRun& run, StoppedRunEnd& end);

// Puts right what a run killed between its marks and the end left in the PROFIT folder of `fileName`:
// a pending file whose run committed (the store knows the run, or its documents carry its stamp) is put
// in place as that run would have, also when only its temporary name lasted, one whose run did not
// commit is removed, and the table writer's leftovers go. A run the store knows stopped at another
// station, whose file is not in this folder, refuses, writing and marking nothing: only that station
// holds its file. A run of this station whose file is gone from the folder has its documents' marks
// taken off, and `told` says so. A run whose month's file in this folder holds its rows (their count
// and stamp) is finished here, whatever station and folder it was recorded under. Under the run's hold
// only. `reached` is told the steps of putting a file in place, as a run's own; `finished` says whether
// a stopped run's file is now the month's file.
Status mendProfitLeftovers(
    std::string_view fileName, const std::function<void(ProfitStep)>& reached, std::string& told, bool& finished);

} // namespace vlm::sales
