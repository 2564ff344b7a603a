#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/std_date.h"
#include "sales/admin/profit_export.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::sales {

// The PROFIT folder as runs leave it: the month's file, the files kept beside it under dated names and,
// only between a run's marks and the end of that run, its new file under a pending name, which PROFIT
// never reads.

// The name a month's file that held rows is kept under: its own name with the run's date and time.
std::string keptProfitName(std::string_view fileName, StdDate day, StdTime time);

// The name the new file of a run stamped `day` and `time` is written under until it is in place: the
// month's file's own name, the stamp, and ".PENDIENTE". The stamp is the one its documents are marked
// with, so whoever finds the file can tell from the marks whether its run committed.
std::string pendingProfitName(std::string_view fileName, StdDate day, StdTime time);

// A pending file found beside the month's file: the month's file it was meant to become, and its stamp.
// A power cut can undo the rename that gave it its pending name, leaving it under the table writer's
// temporary name: it is then `temporary`, and complete only if its run committed, since a run commits
// after its file is written and synced.
struct PendingProfitFile {
    std::filesystem::path path;
    std::string monthFile; // as the firm names it
    StdDate day = 0;
    StdTime time = 0;
    bool temporary = false;
};
// `listed` fails when the folder cannot be read: its pending files cannot be told from none, and a
// stopped run whose file is not seen would be sent again.
std::vector<PendingProfitFile> pendingProfitFiles(std::string_view fileName, Status& listed);

// Removes what the table writer of a process that died while it wrote left in the PROFIT folder, but for
// a pending file left under its temporary name alone, which pendingProfitFiles() finds.
void removeProfitWriterLeftovers(std::string_view fileName);

// Makes the pending file the month's file: a month's file that holds rows (or whose rows cannot be told)
// is first kept under its dated name, given in `keptFile`. Whatever step a kill stops it at, doing it
// again finishes it.
Status putProfitFileInPlace(
    const PendingProfitFile& pending, std::string& keptFile, const std::function<void(ProfitStep)>& reached = {});

} // namespace vlm::sales
