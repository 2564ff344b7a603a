/*
 * Sets the starting fields of a worker record and settles its leaving date against its active
 * mark, changing only the record in memory; writing it is left to the caller.
 */
#include "concession/attendance/worker_rules.h"

namespace vlm::concession {

void primeNewWorker(Trabajad& worker, StdDate entry)
{
    worker.INGRESO = static_cast<Long>(entry);
    worker.TIPO = NewWorkerType;
    worker.ACTIVO = WorkerActive;
    worker.BAJA = 0;
}

LeavingRule applyLeavingRule(Trabajad& worker)
{
    if (worker.ACTIVO == WorkerInactive && worker.BAJA == 0)
        return LeavingRule::LeavingDateMissing;
    if (worker.ACTIVO == WorkerActive)
        worker.BAJA = 0;
    return LeavingRule::Stored;
}

} // namespace vlm::concession
