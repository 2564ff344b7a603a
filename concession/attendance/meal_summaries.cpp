/*
 * Counts and charges the meals of a range of days in one walk over the attendance, then hands the
 * rows on in memory or writes them to the work file. Each attendance row leads to a lookup of its
 * worker, whose type sets the price, and its meals are added to a summary row kept in a map. The
 * map's key decides both what is grouped together and the order the rows come out in.
 */
#include "concession/attendance/meal_summaries.h"

#include "concession/attendance/meal_charges.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace vlm::concession {

namespace {

// The worker of a row as the summaries see him: blank when he is no longer on file.
Trabajad summaryWorkerOf(File<Trabajad>& workers, Long code)
{
    workers.clear();
    workers.rec.TRACOD = code;
    if (!workers.get("KeyTraCod"))
        return {};
    return workers.rec;
}

// Every attendance row dated within the range, in date order, handed to `take`.
Status eachRowBetween(
    File<Asistenc>& attendance, StdDate from, StdDate to, const std::function<void(const Asistenc&)>& take)
{
    // Clearing first leaves no worker of an earlier read in the key, so the walk is positioned by
    // the date `from` alone.
    attendance.clear();
    attendance.rec.FECHA = from;
    attendance.setAtBuffer("KeyFecha_Trabajador");
    for (;;) {
        const Status read = attendance.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        // The key runs by date, so the first row past `to` ends the walk; rows dated `to` itself
        // are still counted.
        if (attendance.rec.FECHA > to)
            return Status::ok();
        // The callback gets the file's own buffer, which the next read overwrites: it must copy
        // what it keeps and must not move `attendance`.
        take(attendance.rec);
    }
}

// The charge is worked out again from the counts each time, never added up from rounded parts.
void addMeals(RepCNC01& row, const Asistenc& day, std::string_view type)
{
    const MealCounts meals = mealsOf(day);
    row.DESAYUNO += meals.breakfasts;
    row.ALMUERZO += meals.lunches;
    row.CENA += meals.dinners;
    // For "STAFF", a day of 3 meals followed by one of 2 goes from 15.00 to 25.00, computed from
    // the 5 meals and not as 15.00 + 10.00.
    row.TOTAL = chargeOf(MealCounts { row.DESAYUNO, row.ALMUERZO, row.CENA }, type);
}

template <class Key> MealSummary summaryOf(Status read, std::map<Key, RepCNC01>& rows)
{
    // The status is settled before the rows are moved, so a read that failed midway returns no
    // partial counts.
    MealSummary summary { {}, std::move(read) };
    if (summary.failed())
        return summary;
    for (auto& [key, row] : rows)
        summary.rows.push_back(std::move(row));
    return summary;
}

} // namespace

MealSummary mealsByDateAndType(File<Asistenc>& attendance, File<Trabajad>& workers, StdDate from, StdDate to)
{
    std::map<std::pair<StdDate, std::string>, RepCNC01> rows;
    const Status read = eachRowBetween(attendance, from, to, [&](const Asistenc& day) {
        const std::string type = summaryWorkerOf(workers, day.TRACOD).TIPO.str();
        // The first row of a date and type creates a zeroed summary row here; later ones find it
        // and add to it.
        RepCNC01& row = rows[{ day.FECHA, type }];
        row.FECHA = day.FECHA;
        row.TIPO = type;
        addMeals(row, day, type);
    });
    return summaryOf(read, rows);
}

MealSummary mealsByWorker(File<Asistenc>& attendance, File<Trabajad>& workers, StdDate from, StdDate to)
{
    std::map<Long, RepCNC01> rows;
    const Status read = eachRowBetween(attendance, from, to, [&](const Asistenc& day) {
        const Trabajad worker = summaryWorkerOf(workers, day.TRACOD);
        RepCNC01& row = rows[day.TRACOD];
        row.TRACOD = day.TRACOD;
        row.TRANOM = worker.NOMBRES.view(); // cut to its first 40 characters
        addMeals(row, day, worker.TIPO.view());
    });
    return summaryOf(read, rows);
}

MealSummary mealSummary(
    MealSummaryKind kind, File<Asistenc>& attendance, File<Trabajad>& workers, StdDate from, StdDate to)
{
    return kind == MealSummaryKind::ByDateAndType ? mealsByDateAndType(attendance, workers, from, to)
                                                  : mealsByWorker(attendance, workers, from, to);
}

Status fillMealSummary(WorkFileRun& run, File<RepCNC01>& work, MealSummaryKind kind, File<Asistenc>& attendance,
    File<Trabajad>& workers, StdDate from, StdDate to)
{
    const MealSummary summary = mealSummary(kind, attendance, workers, from, to);
    // Leaving here keeps `writeWorkRows` from being called with an empty summary that only means
    // the read failed.
    if (summary.failed())
        return summary.status;
    return writeWorkRows(run, work, summary.rows);
}

} // namespace vlm::concession
