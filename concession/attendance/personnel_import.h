#pragma once

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/torval.h"
#include "dictionary/records/trabajad.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::concession {

// What every worker brought from the mine's personnel file starts as: of the mine's company, inactive
// and without a leaving date, until someone at the concession takes him on in the worker form.
inline constexpr std::string_view ImportedCompany = "MINA TORVAL";
inline constexpr std::string_view ImportedActive = "NO";
inline constexpr Long ImportedLeaving = 0;

// The setting that names the personnel file.
inline constexpr std::string_view PersonnelFileSetting = "personnel_file";

// The personnel file's Windows-style name: the setting personnel_file, by default where the mine's
// personnel system keeps it.
std::string personnelFileName();

// The worker a personnel record gives, or why it gives none.
struct PersonnelWorker {
    Trabajad worker {};
    std::string fault {}; // the column that cannot be converted and why; empty when converted
};
PersonnelWorker workerFromPersonnel(const TORVAL& person);

// What an import did: how many workers it added and what it left undone, in the user's words. A
// failure wrote nothing at all.
struct WorkerImport {
    int added = 0;
    std::vector<std::string> skipped {}; // records passed over (a code of 0 or less), the import went on
    std::string failure {}; // what stopped the import before anything was written

    bool failed() const { return !failure.empty(); }
};

// Adds a worker for every personnel record whose code no worker has yet. Every record is read and
// converted before anything is written, and the new workers are added in one transaction: a record
// that cannot be read or converted, or a failed write, leaves the workers as they were. A code the
// file repeats gives its first record; an existing worker is never changed. `workers` is open.
WorkerImport importWorkers(DbfFile<TORVAL>& personnel, File<Trabajad>& workers);
// The same over the file at `path`, opened read-only.
WorkerImport importWorkers(const std::filesystem::path& path, File<Trabajad>& workers);

} // namespace vlm::concession
