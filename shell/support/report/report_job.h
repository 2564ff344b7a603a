#pragma once

#include "dictionary/engine/status.h"

#include <cstddef>
#include <string>

namespace vlm {

class ReportBindings;
class ReportFrame;
struct ReportLayout;

// A record's verdict after it was read: printed, the end of the report, or left out.
enum class RecordStatus { Print = 0, Stop = 1, Skip = 2 };

// What one concrete report gives the report run: its layout and the names its controls print, its
// files and the view it reads, and its own steps per record.
class ReportJob {
public:
    virtual ~ReportJob() = default;

    virtual std::string title() const = 0;
    virtual const ReportLayout& layout() const = 0;
    // Tied to the job's own record buffers and locals.
    virtual const ReportBindings& bindings() const = 0;

    // The report's own set-up, then its files; false when a file could not be opened (the frame has
    // said why). Files are held until closeFiles().
    virtual bool openFiles(ReportFrame& frame) = 0;
    virtual void closeFiles() = 0;
    // The label of the view's primary file, named by the read warnings.
    virtual std::string primaryFile() const = 0;

    // What the progress is measured against: the primary file's record count, or an estimate.
    virtual long recordsToProcess() = 0;
    // Before the first record of the view's order, with its filter.
    virtual Status openView() = 0;
    // The next record of the view into the buffers; 33 at the end.
    virtual Status nextRecord() = 0;
    // The report's own tests of the record just read.
    virtual RecordStatus validateRecord() { return RecordStatus::Print; }
    // The report's own steps before the detail band prints (lookups of related records); false leaves
    // this record's detail band out.
    virtual bool beforeDetail() { return true; }
    // The detail band this record prints, once beforeDetail() let it print: 0 for the layout's
    // `detail`, n for its n-th alternative detail band.
    virtual std::size_t detailBand() { return 0; }
};

} // namespace vlm
