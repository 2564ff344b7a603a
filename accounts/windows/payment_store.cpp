#include "accounts/windows/payment_store.h"

namespace vlm::accounts {

namespace {

// What a payment action that was not done means to a form: a refusal in the payables' words, another
// station's change shown, or the failed write with its standard warning.
IntegrityResult asIntegrity(const ledger::PaymentResult& result, const PaymentVariant& variant, Long nromov)
{
    if (result.done())
        return {};
    if (result.refusal != ledger::Refusal::None)
        return { IntegrityOutcome::Refused, 0, refusalMessage(variant, result.refusal, nromov).text, result.status };
    if (result.changedByOther)
        return { IntegrityOutcome::ChangedByOther, result.warning, result.subject, result.status };
    return { IntegrityOutcome::Failed, result.warning ? result.warning : 15, result.subject, result.status };
}

} // namespace

PaymentStore::PaymentStore(File<DCtaCte>& line, const PaymentVariant& variant)
    : IndexedFormStore(line)
    , line_(line)
    , variant_(variant)
{
}

// The line stored becomes the window's current record, as a plain add leaves it.
Status PaymentStore::add()
{
    const ledger::PaymentResult added = ledger::addPayment(files_, line_.rec);
    if (added.refusal != ledger::Refusal::None)
        return Status::error(ErrorCode::AccessDenied, refusalMessage(variant_, added.refusal, line_.rec.NROMOV).text);
    if (!added.done())
        return added.status;
    return line_.get(Position { -1, added.lineRecord, {} });
}

IntegrityResult PaymentStore::update()
{
    return asIntegrity(ledger::changePayment(files_, line_), variant_, line_.rec.NROMOV);
}

IntegrityResult PaymentStore::erase()
{
    return asIntegrity(ledger::removePayment(files_, line_), variant_, line_.rec.NROMOV);
}

} // namespace vlm::accounts
