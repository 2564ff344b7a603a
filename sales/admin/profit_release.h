#pragma once

#include "dictionary/std_date.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vlm::sales {

// What releasing a lost station's stopped PROFIT run came to: empty `failure` when it was released,
// with how many documents go again and what the supervisor is told.
struct ProfitRelease {
    std::string failure;
    std::size_t unmarked = 0;
    std::string told;
};

// A supervisor's release of the PROFIT run the station `station` (its host's name) stopped on `day` at
// `time` (to the minute, as the refusals word it) and will never finish, its machine lost for good: the run's marks are
// taken off its documents, which the next export covering their dates sends, its record goes, and so does the run hold
// a process of that station kept when it lost the server (D61). Refused while another run goes on, for a run this
// station itself can finish (D66), for a run hold another station keeps, and when no such run is recorded. The stopped
// station's file, should it ever reappear, must not be taken into PROFIT: the supervisor is told so.
ProfitRelease releaseStoppedProfitRun(std::string_view fileName, std::string_view station, StdDate day, StdTime time);

} // namespace vlm::sales
