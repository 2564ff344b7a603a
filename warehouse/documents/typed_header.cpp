#include "warehouse/documents/typed_header.h"

#include "dictionary/legal_number.h"
#include "warehouse/documents/typed_write.h"

namespace vlm::warehouse {

namespace {

// What the legal-number register keeps for the typed header in `cab`'s buffer over the one stored at
// its current record; a refusal when the typed header would carry a number its paper does not.
IntegrityResult keepRegisterOfTyped(const File<CabMov>& cab)
{
    const std::string action = "Update " + std::string(cab.decl().label);
    if (cab.currentRecord() == 0)
        return {};
    File<CabMov> stored;
    Status status = stored.open();
    if (status)
        status = stored.get(Position { -1, cab.currentRecord(), {} });
    std::string refusal;
    if (status)
        status = keepRegisterOfTypedHeader(stored.rec, cab.rec, refusal);
    if (!status)
        return IntegrityResult { IntegrityOutcome::Failed, 34, action, status };
    if (!refusal.empty())
        return IntegrityResult { IntegrityOutcome::Refused, 0, refusal, Status::ok() };
    return {};
}

} // namespace

IntegrityResult writeHeaderAsTyped(File<CabMov>& cab, const std::function<IntegrityResult()>& write, TypedWrite kind)
{
    if (kind == TypedWrite::Delete)
        return writeAsTyped(cab, write, kind);
    return writeAsTyped(
        cab,
        [&] {
            if (IntegrityResult kept = keepRegisterOfTyped(cab); !kept.done())
                return kept;
            return write();
        },
        kind);
}

} // namespace vlm::warehouse
