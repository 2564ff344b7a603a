#include "warehouse/documents/typed_header.h"

#include "dictionary/legal_number.h"
#include "warehouse/documents/typed_write.h"

namespace vlm::warehouse {

namespace {

// The header as stored at `cab`'s current record, before the typed one replaces it: kept printed paper's
// number when the typed header is no longer marked printed.
Status keepNumberOfPaperTypedBack(const File<CabMov>& cab)
{
    if (cab.currentRecord() == 0 || cab.rec.IMPRESO == "SI")
        return Status::ok();
    File<CabMov> stored;
    if (Status s = stored.open(); !s)
        return s;
    if (Status s = stored.get(Position { -1, cab.currentRecord(), {} }); !s)
        return s;
    return keepNumberOfPaper(stored.rec);
}

} // namespace

IntegrityResult writeHeaderAsTyped(File<CabMov>& cab, const std::function<IntegrityResult()>& write, TypedWrite kind)
{
    if (kind == TypedWrite::Delete)
        return writeAsTyped(cab, write, kind);
    return writeAsTyped(
        cab,
        [&] {
            if (Status kept = keepNumberOfPaperTypedBack(cab); !kept)
                return IntegrityResult { IntegrityOutcome::Failed, 34, "Update " + std::string(cab.decl().label),
                    kept };
            return write();
        },
        kind);
}

} // namespace vlm::warehouse
