#pragma once

#include "dictionary/field_types.h"
#include "dictionary/records/kardex.h"
#include "dictionary/std_date.h"

namespace vlm {

// The work file's month columns, January to December, hold one calendar year of a monthly report.

// Whether the range runs forwards inside one calendar year, as the months of one row must.
bool withinOneYear(StdDate from, StdDate to);

// The work file's month column of a date's month.
Real& monthColumn(Kardex& row, StdDate date);

} // namespace vlm
