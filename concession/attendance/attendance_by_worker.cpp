/*
 * Walks the attendance rows by worker and date, seeking past days outside the range. start() must
 * come before the first next(), as it places the reading.
 */
#include "concession/attendance/attendance_by_worker.h"

#include <limits>

namespace vlm::concession {

AttendanceByWorker::AttendanceByWorker(File<Asistenc>& attendance, StdDate from, StdDate to)
    : attendance_(attendance)
    , from_(from)
    , to_(to)
{
}

void AttendanceByWorker::start()
{
    ended_ = to_ < from_;
    seek(1);
}

void AttendanceByWorker::seek(Long worker)
{
    attendance_.clear();
    attendance_.rec.TRACOD = worker;
    attendance_.rec.FECHA = from_;
    attendance_.setAtBuffer("KeyTrabajador_Fecha");
}

Status AttendanceByWorker::next()
{
    for (;;) {
        if (ended_)
            return Status::error(ErrorCode::NoMoreRecords, "Fin del archivo");
        const Status read = attendance_.next();
        if (!read)
            return read;
        const Long worker = attendance_.rec.TRACOD;
        // For a range of 100 to 130, worker 5 at day 90 is sought again from day 100; at day 131
        // the reading moves to worker 6.
        if (attendance_.rec.FECHA < from_)
            seek(worker);
        else if (attendance_.rec.FECHA > to_) {
            // The largest code has no successor: adding 1 would overflow.
            ended_ = worker == std::numeric_limits<Long>::max();
            if (!ended_)
                seek(worker + 1);
        } else
            return read;
    }
}

} // namespace vlm::concession
