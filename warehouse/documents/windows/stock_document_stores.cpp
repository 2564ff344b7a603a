/*
 * Stands between the stock forms and the actions that write documents. The header store draws its
 * numbers, stamps the date and hands changes to its action along with the codes last snapshotted.
 * Action results are translated into the outcomes a form understands.
 */
#include "warehouse/documents/windows/stock_document_stores.h"

#include "dictionary/movement_number.h"

namespace vlm::warehouse {

IntegrityResult asIntegrity(const ActionResult& result)
{
    if (result.done())
        return {};
    // The refusal text is tested first, so a result that carries one is reported as refused even
    // if its other fields are set.
    if (!result.refusal.empty())
        return { IntegrityOutcome::Refused, 0, result.refusal, result.status };
    if (result.changedByOther)
        return { IntegrityOutcome::ChangedByOther, result.warning, result.subject, result.status };
    return { IntegrityOutcome::Failed, result.warning, result.subject, result.status };
}

Status takeAddedLine(File<DetMov>& line, const ActionResult& added)
{
    // A refusal can come with an OK status; it is turned into AccessDenied so the form does not
    // take the line as added.
    if (!added.done())
        return added.status.isOk() ? Status::error(ErrorCode::AccessDenied, added.refusal) : added.status;
    return line.get(Position { -1, added.lineRecord, {} });
}

StockHeaderStore::StockHeaderStore(File<CabMov>& header, HeaderChange change)
    : IndexedFormStore(header)
    , header_(header)
    , change_(change)
{
}

Status StockHeaderStore::open()
{
    if (Status s = files_.open(); !s)
        return s;
    return accounts_.open();
}

Status StockHeaderStore::nextNumber(int, std::int64_t& number)
{
    const MovementNumber next = nextMovementNumber(files_.cab, accounts_);
    number = next.number;
    return next.status;
}

void StockHeaderStore::snapshot()
{
    IndexedFormStore::snapshot();
    codes_ = RISNAP(header_);
}

IntegrityResult StockHeaderStore::update()
{
    beforeWrite(header_.rec);
    IntegrityResult result = asIntegrity(writeChange(header_, codes_));
    // The codes are taken anew here, so the next update does not compare against the old ones.
    if (result.outcome == IntegrityOutcome::ChangedByOther)
        snapshot();
    return result;
}

IntegrityResult StockHeaderStore::writeNumbered()
{
    beforeWrite(header_.rec);
    return IndexedFormStore::writeNumbered();
}

} // namespace vlm::warehouse
