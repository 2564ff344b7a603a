#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/file_handle.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// One run of a report or export over the station's work files: the window takes its files when it
// fills them and lets go when its report has ended, so two windows (or two stations sharing a folder)
// collide only when both run at the same moment, and then the later one is told and stops instead of
// mixing its rows with the other's.
//
//   File<RepCxC01> rep;
//   File<Kardex> kar;
//   WorkFileRun run({ &rep, &kar });
//   if (Status s = run.start(); !s) { warn(s.message); return; }   // run.fileInUse() names the file
//   ... fill rep.rec / kar.rec and add() each row ...
//   if (Status s = run.flush(); !s) { warn(s.message); return; }
//   ... call the report, which opens the files shared and reads them ...
//   // the run's end (its destructor) closes the handles
//
// The handles are the caller's: start() closes them if open, takes every file exclusively, empties all
// of them, then opens them again shared with their writes streamed into one transaction until flush().
// Every file is taken before any is emptied, so a refusal leaves every file with the rows of the run
// before. The run also keeps a mark of its own on each file until it ends, so another run can never
// slip in between the emptying and the shared reopening.
class WorkFileRun {
public:
    explicit WorkFileRun(std::vector<FileHandle*> files);
    ~WorkFileRun();
    WorkFileRun(const WorkFileRun&) = delete;
    WorkFileRun& operator=(const WorkFileRun&) = delete;

    // When the keys that refuse no record take the run's rows in the station's work files: as each row
    // is added, or all at once at flush() (for many rows read only after it: entering each row into
    // every key costs more, and until flush() the run's reads by those keys read the whole file).
    enum class KeysMade { WithEachRow, AfterTheRows };
    // Takes and empties the files and opens them for writing. Refused with AccessDenied (and a message
    // naming the file) when another window or station holds one of them; then no file is emptied and
    // the handles are left closed. Keys made after the rows are made all, or only those named in
    // `readBy` (the keys the run's report reads by): the others are left owed, still found as declared
    // and read in their order, and made whole by the next run whose rows enter each key.
    Status start(KeysMade keys = KeysMade::WithEachRow, std::vector<std::string_view> readBy = {});
    // The file a refused start() found in use; empty otherwise.
    const std::string& fileInUse() const { return fileInUse_; }
    // Writes the rows added since start(): after it the report can read them.
    Status flush();
    // Takes back the emptying and the rows added since start(): the files keep the rows of the run
    // before, and the run lets go of them.
    void abandon() { letGo(); }

private:
    Status takeRunMarks();
    Status setKeysAside();
    Status makeOwedKeys();
    Status makeKeysAgain();
    Status takeExclusively();
    Status refuse(FileHandle& file, Status status);
    void letGo();

    std::vector<FileHandle*> files_; // not owned
    // The marks hold their stores' connections: kept alive here while the handles are closed.
    std::vector<std::shared_ptr<Connection>> connections_;
    std::vector<std::unique_ptr<Connection::FileHold>> marks_;
    std::string fileInUse_;
    std::vector<FileHandle*> keysAside_; // the files whose keys flush() makes again
    // The keys flush() makes whole, when named: names that outlive the run (a report's own constants).
    std::vector<std::string_view> readBy_;
    bool streaming_ = false;
};

// From this many rows on, a run's keys are made after its rows: below it, the change of the store's
// layout (the keys dropped and made again, every statement of the store compiled again) costs more than
// the rows save. Measured on the kitchen order's work file (seven keys): about 7,000 instructions saved a
// row against about 2.4 million for the change.
inline constexpr std::size_t KeysAfterRowsFrom = 512;

// Puts a run's rows, gathered beforehand, into its work file: the file is taken first, so while another
// window uses it nothing is written and the refusal names it; the rows are readable once this answers ok.
// `readBy`: the keys the report reads the rows by, when it names them (see WorkFileRun::start).
template <class R>
Status writeWorkRows(
    WorkFileRun& run, File<R>& file, const std::vector<R>& rows, std::vector<std::string_view> readBy = {})
{
    const auto keys
        = rows.size() >= KeysAfterRowsFrom ? WorkFileRun::KeysMade::AfterTheRows : WorkFileRun::KeysMade::WithEachRow;
    if (Status taken = run.start(keys, std::move(readBy)); !taken)
        return taken;
    for (const R& row : rows) {
        file.rec = row;
        if (Status added = file.add(); !added)
            return added;
    }
    return run.flush();
}

} // namespace vlm
