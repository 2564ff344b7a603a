#pragma once

#include "dictionary/records/trabajad.h"
#include "dictionary/std_date.h"

#include <array>
#include <string_view>

namespace vlm::concession {

// The worker types the form offers; the meal prices go by them. The personnel file may bring others.
inline constexpr std::array<std::string_view, 3> WorkerTypes = { "OBRERO", "STAFF", "EMPLEADO" };
inline constexpr std::string_view NewWorkerType = "OBRERO";
inline constexpr std::string_view WorkerActive = "SI";
inline constexpr std::string_view WorkerInactive = "NO";

// What the user is told when an inactive worker has no leaving date.
inline constexpr std::string_view LeavingDateCaption = "BAJA DE TRABAJADOR";
inline constexpr std::string_view LeavingDateMessage = "DEBE INGRESAR LA FECHA DE BAJA || ";

// A worker typed by hand starts as a labourer, active, entering today, with no leaving date.
void primeNewWorker(Trabajad& worker, StdDate entry);

enum class LeavingRule {
    Stored, // the worker may be written as he now stands
    LeavingDateMissing, // inactive without a leaving date: nothing may be written
};

// Every save of a worker passes here: an inactive worker needs his leaving date, and an active one
// has none (a leaving date left from before he came back is cleared). A value other than "SI" or "NO"
// is left as it is.
LeavingRule applyLeavingRule(Trabajad& worker);

} // namespace vlm::concession
