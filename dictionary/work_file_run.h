#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/file_handle.h"

#include <memory>
#include <string>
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

    // When the run's rows are read: only after flush(), or also while the run adds them (by key).
    enum class RowsRead { AfterFlush, WhileAdding };
    // Takes and empties the files and opens them for writing. Refused with AccessDenied (and a message
    // naming the file) when another window or station holds one of them; then no file is emptied and
    // the handles are left closed. Rows read only after flush() go into the station's work files
    // without the keys that refuse no record, which flush() makes once after the last row.
    Status start(RowsRead read = RowsRead::WhileAdding);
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
    bool streaming_ = false;
};

// Puts a run's rows, gathered beforehand, into its work file: the file is taken first, so while another
// window uses it nothing is written and the refusal names it; the rows are readable once this answers ok.
template <class R> Status writeWorkRows(WorkFileRun& run, File<R>& file, const std::vector<R>& rows)
{
    if (Status taken = run.start(WorkFileRun::RowsRead::AfterFlush); !taken)
        return taken;
    for (const R& row : rows) {
        file.rec = row;
        if (Status added = file.add(); !added)
            return added;
    }
    return run.flush();
}

} // namespace vlm
