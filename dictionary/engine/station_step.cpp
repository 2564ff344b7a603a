#include "dictionary/engine/station_step.h"

namespace vlm {

namespace {

thread_local int keepingSteps = 0;
thread_local std::uint64_t waits = 0;

} // namespace

StationSteps::StationSteps()
{
    ++keepingSteps;
    ++waits; // what the thread did before is no step of it
}

StationSteps::~StationSteps()
{
    --keepingSteps;
    ++waits;
}

void stationWaits()
{
    ++waits;
}

std::uint64_t stationStep()
{
    return keepingSteps > 0 ? waits + 1 : 0;
}

} // namespace vlm
