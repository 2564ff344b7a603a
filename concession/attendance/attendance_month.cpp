/*
 * Generates or deletes a month of attendance rows, each pass in one transaction that is committed
 * only at the end. Generating collects the worker codes, then for each worker finds the days
 * already held and adds the others, so a second pass fills gaps and leaves existing rows alone. A
 * failing step ends the pass with a count of zero and a message naming the file. The passes do not
 * check the year and month themselves: checkMonth() must have accepted them.
 */
#include "concession/attendance/attendance_month.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/std_date.h"
#include "dictionary/weekday.h"

#include <chrono>
#include <set>
#include <vector>

namespace vlm::concession {

namespace {

// Both days belong to the month, so loops and comparisons include the last one.
struct MonthDays {
    StdDate first = 0;
    StdDate last = 0;
};

MonthDays daysOf(Long year, Long month)
{
    using namespace std::chrono;
    const year_month ym { std::chrono::year { year }, std::chrono::month { static_cast<unsigned>(month) } };
    // The calendar finds the last day, leap years included: February 2024 gives the 1st and the
    // 29th.
    return { toStdDate(ym / 1), toStdDate(year_month_day { ym / last }) };
}

std::string failedWith(std::string_view what, const Status& status)
{
    return std::string(what) + ": " + status.message;
}

// The codes of the workers who take part, in code order: every one but those marked inactive.
Status workersTakingPart(File<Trabajad>& workers, std::vector<Long>& out)
{
    workers.set("KeyTraCod");
    for (;;) {
        const Status read = workers.next();
        // Reaching the end is the normal way out, so it is reported as success; other errors go
        // back to the caller.
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        // Only the word NO leaves a worker out, so an empty mark takes part. Negative codes are
        // skipped, while zero is kept.
        if (workers.rec.TRACOD >= 0 && !(workers.rec.ACTIVO == "NO"))
            out.push_back(workers.rec.TRACOD);
    }
}

// The days of the month a worker already has a row for.
Status daysHeld(File<Asistenc>& attendance, Long worker, const MonthDays& month, std::set<StdDate>& out)
{
    attendance.clear();
    attendance.rec.TRACOD = worker;
    attendance.rec.FECHA = month.first;
    attendance.setAtBuffer("KeyTrabajador_Fecha");
    for (;;) {
        const Status read = attendance.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        // The key runs by worker and then by date, so the first row of another worker or past the
        // month ends the search.
        if (attendance.rec.TRACOD != worker || attendance.rec.FECHA > month.last)
            return Status::ok();
        out.insert(attendance.rec.FECHA);
    }
}

Status addDay(File<Asistenc>& attendance, Long worker, Long year, Long month, StdDate day)
{
    // The whole record is replaced, so nothing from the row daysHeld() read last is carried into
    // the new one.
    attendance.rec = Asistenc { .ANO = year,
        .MES = month,
        .FECHA = day,
        .DIA = NOMBREDIA(day),
        .TRACOD = worker,
        .DESAYUNO = NoMeal,
        .ALMUERZO = NoMeal,
        .DESTINO = DefaultDestination,
        .CENA = NoMeal,
        .IMPORTE = 0 };
    return attendance.add();
}

} // namespace

MonthCheck checkMonth(Long year, Long month)
{
    if (month < 1 || month > 12)
        return MonthCheck::BadMonth;
    if (year < 1801 || year > 9999)
        return MonthCheck::BadYear;
    return MonthCheck::Valid;
}

MonthPass generateMonth(File<Trabajad>& workers, File<Asistenc>& attendance, Long year, Long month)
{
    MonthPass pass;
    const MonthDays days = daysOf(year, month);
    Transaction tx({ &workers, &attendance });
    if (!tx.started())
        return { 0, failedWith("Asistenc", tx.status()) };
    std::vector<Long> codes;
    if (Status read = workersTakingPart(workers, codes); !read)
        return { 0, failedWith("Trabajad", read) };
    for (Long worker : codes) {
        std::set<StdDate> held;
        if (Status read = daysHeld(attendance, worker, days, held); !read)
            return { 0, failedWith("Asistenc", read) };
        for (StdDate day = days.first; day <= days.last; ++day) {
            // A worker with rows for the 1st and 2nd of February 2023 gets the other 26 days, and
            // only those are counted.
            if (held.contains(day))
                continue;
            if (Status added = addDay(attendance, worker, year, month, day); !added)
                return { 0, failedWith("Asistenc", added) };
            ++pass.rows;
        }
    }
    if (Status committed = tx.commit(); !committed)
        return { 0, failedWith("Asistenc", committed) };
    return pass;
}

MonthPass deleteMonth(File<Asistenc>& attendance, Long year, Long month)
{
    Transaction tx({ &attendance });
    if (!tx.started())
        return { 0, failedWith("Asistenc", tx.status()) };
    // The rows are found first and deleted after, so that no deletion moves the reading.
    std::vector<Position> rows;
    attendance.clear();
    attendance.rec.ANO = year;
    attendance.rec.MES = month;
    // The 2 covers the year and month set just above. The reading stands before the first match,
    // so the first next() returns it.
    attendance.setAtPrefix("KeyAno_Mes", 2, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = attendance.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read)
            return { 0, failedWith("Asistenc", read) };
        // Rows of one month stand together in this key, so the first row of another month ends the
        // collecting.
        if (attendance.rec.ANO != year || attendance.rec.MES != month)
            break;
        rows.push_back(attendance.position());
    }
    for (const Position& row : rows) {
        // Each row is read back by its position first, because remove() acts on the record the
        // file is on.
        if (Status found = attendance.get(row); !found)
            return { 0, failedWith("Asistenc", found) };
        if (Status removed = attendance.remove(); !removed)
            return { 0, failedWith("Asistenc", removed) };
    }
    if (Status committed = tx.commit(); !committed)
        return { 0, failedWith("Asistenc", committed) };
    // A month without rows still commits and returns zero with an empty message, which tells it
    // apart from a failure.
    return { static_cast<int>(rows.size()), {} };
}

} // namespace vlm::concession
