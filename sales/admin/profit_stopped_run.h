#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/status.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/profit_pendiente.h"
#include "dictionary/std_date.h"

#include <string>
#include <string_view>
#include <vector>

namespace vlm::sales {

// A PROFIT run stopped after its marks committed, as the store knows it (D57, D61): its file waits
// under its pending name in the PROFIT folder of the station that ran it, and only that station can
// put it in place. Every station sees it, so that none answers success over it.
struct StoppedProfitRun {
    StdDate day = 0;
    StdTime time = 0;
    std::string station; // the station's name, for the clerk
    std::string installation; // the installation folder on that station, for the clerk
    std::string monthFile; // as the firm names it
    Long rows = 0;
    bool here = false; // it ran in the PROFIT folder of the month's file this run writes, on this machine
};

// Whether a header carries the marks of the run stamped `day` and `time`.
bool markedByProfitRun(const CabMov& header, StdDate day, StdTime time);

// Written in the transaction that marks the run's documents: `runs` must be one of its files.
Status recordProfitRun(
    File<ProfitPendiente>& runs, std::string_view fileName, StdDate day, StdTime time, std::size_t rows);

// The runs the store knows stopped, told whether each stopped in the PROFIT folder of `fileName`.
Status stoppedProfitRuns(std::string_view fileName, std::vector<StoppedProfitRun>& runs);

// The run's file is in place: no station need wait for it any longer.
Status forgetProfitRun(StdDate day, StdTime time);

// The run's file is gone from its station's folder (taken out by hand): the marks no file answers for
// are taken off its documents, which the next run covering their dates sends again, and the run is
// forgotten, in one transaction (D4, D57). `unmarked` counts the documents.
Status sendProfitRunAgain(StdDate day, StdTime time, std::size_t& unmarked);

// What the clerk is told of a run sendProfitRunAgain() undid: its documents go again in the next file,
// which PROFIT must not take in if it took in the stopped run's file before.
std::string sentAgainNotice(const StoppedProfitRun& stopped, std::size_t unmarked);

// What a run of another station answers while `stopped` waits for its own station, named by its host
// and installation folder: nothing is written or marked until that station exports again.
std::string refusalOverStoppedRun(const StoppedProfitRun& stopped);

// What a supervisor is told of a lost station's run released: how many documents go again, and that
// its file must never be taken into PROFIT.
std::string releasedNotice(const StoppedProfitRun& stopped, std::size_t unmarked);

// The refusal of a release that finds no such run recorded.
std::string noStoppedRunOf(std::string_view station, StdDate day, StdTime time);

// What a run answers while the run hold is kept by a process of the station `holder` (its host's name;
// empty when the store no longer names it) that lost the server (D61), when no stopped run says which
// station and folder it was.
std::string refusalOverLostHolder(std::string_view holder);

// Why a release for the station `station` lets go of nothing: the run hold is kept by a process of the
// station `holder`, which lost the server.
std::string refusalOverAnotherStationsHold(std::string_view holder, std::string_view station);

// Why a release of `stopped` is refused at this station, whose PROFIT folder of `fileName` finishes it
// (D66): this station is named, where the clerk exports again.
std::string refusalToReleaseARunFinishedHere(const StoppedProfitRun& stopped, std::string_view fileName);

} // namespace vlm::sales
