#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/work_file_run.h"

#include <vector>

namespace vlm::purchases {

// Puts a run's rows, gathered beforehand, into its work file: the file is taken first, so while another
// window uses it nothing is written and the refusal names it; the rows are readable once this answers ok.
template <class R> Status writeWorkRows(WorkFileRun& run, File<R>& file, const std::vector<R>& rows)
{
    if (Status taken = run.start(); !taken)
        return taken;
    for (const R& row : rows) {
        file.rec = row;
        if (Status added = file.add(); !added)
            return added;
    }
    return run.flush();
}

} // namespace vlm::purchases
