/*
 * Reads the lines of one movement by positioning before its first key entry and going forward
 * until the movement number changes.
 */
#include "sales/admin/document_lines.h"

namespace vlm::sales {

Status walkDocumentLines(File<DetMov>& det, Long nromov, const std::function<Status(const DetMov& line)>& take)
{
    det.clear();
    det.rec.NROMOV = nromov;
    det.setAtPrefix("DetMov01", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = det.next();
        // Running off the index is the normal end for the last movement, not a failure.
        if (read.code == ErrorCode::NoMoreRecords || (read && det.rec.NROMOV != nromov))
            return Status::ok();
        if (!read)
            return read;
        if (Status taken = take(det.rec); !taken)
            return taken;
    }
}

} // namespace vlm::sales
