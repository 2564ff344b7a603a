#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"

#include <vector>

namespace vlm::sales {

// Puts one work row per report row (workRow of its kind) into the run's work file in place of the
// previous run's: refused, writing nothing, while another window holds the file (D10).
template <class Row> Status writeReportRows(WorkFileRun& run, File<Kardex>& work, const std::vector<Row>& rows)
{
    std::vector<Kardex> workRows;
    workRows.reserve(rows.size());
    for (const Row& row : rows)
        workRows.push_back(workRow(row));
    return writeWorkRows(run, work, workRows);
}

// Gathers a report's rows with `collect` and puts them into the run's work file; a read that fails
// writes nothing and is answered.
template <class Row, class Collect> Status fillReportRows(WorkFileRun& run, File<Kardex>& work, Collect collect)
{
    std::vector<Row> rows;
    if (Status collected = collect(rows); !collected)
        return collected;
    return writeReportRows(run, work, rows);
}

} // namespace vlm::sales
