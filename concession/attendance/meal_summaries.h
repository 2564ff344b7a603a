#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/std_date.h"
#include "dictionary/work_file_run.h"

#include <vector>

namespace vlm::concession {

// The two summaries of the meals of a range of days: per date and worker type, or per worker.
enum class MealSummaryKind { ByDateAndType, ByWorker };

// A summary's rows, counted and charged in memory, so that each run's rows are its own whatever
// another window writes meanwhile. Rows are those of the work file the summaries print from; fields
// not named stay zero or blank.
struct MealSummary {
    std::vector<RepCNC01> rows {};
    Status status {}; // a read that failed: the rows are then not to be printed

    bool failed() const { return !status.isOk(); }
};

// One row per date and worker type (blank for a worker no longer on file), in date order: the counts
// of the meals taken and their charge. Types are told apart exactly, as the prices are: a type in
// lower case is a row of its own, charged nothing, and never swells the charge of its upper-case twin.
MealSummary mealsByDateAndType(File<Asistenc>& attendance, File<Trabajad>& workers, StdDate from, StdDate to);
// One row per worker code, in code order: the first 40 characters of his name (blank when he is gone),
// the counts of the meals he took and their charge by his type.
MealSummary mealsByWorker(File<Asistenc>& attendance, File<Trabajad>& workers, StdDate from, StdDate to);
MealSummary mealSummary(
    MealSummaryKind kind, File<Asistenc>& attendance, File<Trabajad>& workers, StdDate from, StdDate to);

// Counts the summary and puts its rows in the station's work file through `run`: nothing is written
// while another window holds the file (the rows of the run before stay), nor when the attendance could
// not be read.
Status fillMealSummary(WorkFileRun& run, File<RepCNC01>& work, MealSummaryKind kind, File<Asistenc>& attendance,
    File<Trabajad>& workers, StdDate from, StdDate to);

} // namespace vlm::concession
