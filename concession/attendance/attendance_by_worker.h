#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/std_date.h"

namespace vlm::concession {

// The attendance rows dated within a range, worker after worker from worker 1, each worker's days in
// date order: the rows of the detailed meal report. Each worker is read from the first day of the range
// and left at his first day past it, so the years of rows outside the range are passed over by the key
// rather than read and refused one by one.
class AttendanceByWorker {
public:
    AttendanceByWorker(File<Asistenc>& attendance, StdDate from, StdDate to);

    // Before the first row.
    void start();
    // The next row into the file's buffer; 33 after the last.
    Status next();

private:
    void seek(Long worker);

    File<Asistenc>& attendance_;
    StdDate from_;
    StdDate to_;
    bool ended_ = false;
};

} // namespace vlm::concession
