/*
 * Both functions work on the calendar date behind a StdDate; picking a column ignores the year.
 */
#include "dictionary/kardex_months.h"

namespace vlm {

bool withinOneYear(StdDate from, StdDate to)
{
    return from <= to && fromStdDate(from).year() == fromStdDate(to).year();
}

Real& monthColumn(Kardex& row, StdDate date)
{
    Real* const months[] = { &row.ENECAN, &row.FEBCAN, &row.MARCAN, &row.ABRCAN, &row.MAYCAN, &row.JUNCAN, &row.JULCAN,
        &row.AGOCAN, &row.SETCAN, &row.OCTCAN, &row.NOVCAN, &row.DICCAN };
    // March is month 3, so index 2: MARCAN.
    return *months[static_cast<unsigned>(fromStdDate(date).month()) - 1];
}

} // namespace vlm
