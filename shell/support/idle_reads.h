#pragma once

#include <QMetaObject>

#include "dictionary/engine/station_step.h"

#include <optional>

namespace vlm {

// While it lives, the thread's stores let go of the reads its windows left open each time the thread's
// event loop waits (for the user, a timer, another window): what another station wrote meanwhile is
// what the station's windows read next (see letGoOfReads). What it does between two waits is a step of
// the station (see StationSteps).
class ReadsLetGoWhenIdle {
public:
    ReadsLetGoWhenIdle();
    ~ReadsLetGoWhenIdle();
    ReadsLetGoWhenIdle(const ReadsLetGoWhenIdle&) = delete;
    ReadsLetGoWhenIdle& operator=(const ReadsLetGoWhenIdle&) = delete;

private:
    QMetaObject::Connection waiting_;
    std::optional<StationSteps> steps_; // kept while the loop's waits end them
};

} // namespace vlm
