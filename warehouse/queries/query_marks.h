#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/status.h"
#include "dictionary/work_file_run.h"
#include "warehouse/queries/quantity_card.h"

#include <optional>
#include <set>
#include <vector>

namespace vlm::warehouse {

// What a card or sheet run writes into the shared files once it has its result (D33): the header's date
// on the lines that lack it, and, for a run that finds the moved articles itself, their moved flags.
struct RunMarks {
    std::vector<LineDate> undated;
    std::optional<std::set<Long>> moved;
};

struct MarksWritten {
    int lines = 0;
    int flags = 0;
};

// Writes a run's marks in one transaction: each line's date and each article's flag alone, only where
// the stored value differs. A record another station rewrote since it was read is read again and written
// again, so that station's change stays. "SI" stands afterwards on exactly the moved articles, "NO" on
// those that carried "SI" before.
Status writeRunMarks(const RunMarks& marks, MarksWritten& written);

// Ends a run that gathered its rows and marks: takes the station's work file (refused, nothing is
// written anywhere), writes the marks, then the rows, readable once this answers ok.
template <class R>
Status finishRun(
    WorkFileRun& run, File<R>& work, const std::vector<R>& rows, const RunMarks& marks, MarksWritten& written)
{
    if (Status taken = run.start(); !taken)
        return taken;
    if (Status marked = writeRunMarks(marks, written); !marked)
        return marked;
    for (const R& row : rows) {
        work.rec = row;
        if (Status added = work.add(); !added)
            return added;
    }
    return run.flush();
}

} // namespace vlm::warehouse
