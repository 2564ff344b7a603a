#pragma once

#include <cstdint>

namespace vlm {

// While one lives, what the calling thread does between two waits for the user (see letGoOfReads) is
// one step of the station. A local store found usable at one open of the step is taken as usable by
// the step's later opens without a look at its file: the step's files all stand on the store its first
// open found, and the next step looks again. Without one (a thread with no event loop, a test), every
// open looks.
class StationSteps {
public:
    StationSteps();
    ~StationSteps();
    StationSteps(const StationSteps&) = delete;
    StationSteps& operator=(const StationSteps&) = delete;
};

// The station waits for the user: its step ends (letGoOfReads says so).
void stationWaits();

// The step the calling thread is in; 0 while it keeps no steps.
std::uint64_t stationStep();

} // namespace vlm
