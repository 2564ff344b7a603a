/*
 * Decides whether a payment or collection line may be accepted, and words the refusal. The caller
 * picks a variant, hands it to the check with the account and the line, and turns the resulting
 * fault into a message. Rate and overpayment faults go through the same wording as the ledger's
 * own refusals. The check changes neither account nor line.
 */
#include "accounts/payment_check.h"

#include "dictionary/ledger/amortization.h"
#include "dictionary/rounding.h"

#include <array>

namespace vlm::accounts {

namespace {

// The blank before "||" and the captions are what each form always showed; reports of the firm's staff
// quote them.
constexpr std::array<PaymentVariant, 2> variants { {
    { PaymentKind::Payables, "UPDATEDCTACTE", "CTA CTE", " EL DOCUMENTO YA SE ENCUENTRA CANCELADO ||",
        "COMPRA EN DOLARES", false },
    { PaymentKind::Collections, "UPDATEDCTACTE_VTAS", "CTA CTE CANCELADA",
        " EL DOCUMENTO YA SE ENCUENTRA CANCELADO  ||", "VENTA EN DOLARES", true },
} };

} // namespace

const PaymentVariant& paymentVariant(PaymentKind kind)
{
    // The kind's value is the index, so the table must keep the order of PaymentKind.
    return variants[static_cast<std::size_t>(kind)];
}

PaymentVerdict checkPayment(
    const PaymentVariant& variant, const CCtaCte& account, const DCtaCte& line, double previous, bool removing)
{
    if (variant.depositDates && line.FCHDIS < line.FCHDEP)
        return { PaymentFault::AvailableBeforeDeposit };
    if (ledger::missingRate(account.MONCOD.view(), line))
        return { PaymentFault::MissingRate };
    // The amount can be dereferenced because a missing rate has already returned.
    const double amortization = *ledger::amountInAccountCurrency(account.MONCOD.view(), line);
    // With a debt of 100, payments of 60 and a previous 20, a new 50 gives 90 and passes, while 70
    // gives 110 and is refused.
    if (!removing && compareAmounts(account.DEUDA, account.PAGOS + amortization - previous) < 0)
        return { PaymentFault::Overpayment, amortization };
    return { PaymentFault::None, amortization };
}

ledger::RefusalMessage refusalMessage(const PaymentVariant& variant, ledger::Refusal refusal, Long nromov)
{
    // The payables wording is the base: a settled account replaces both caption and text, a
    // missing rate the caption alone.
    ledger::RefusalMessage message = ledger::payablesMessage(refusal, nromov);
    if (refusal == ledger::Refusal::Settled)
        message = { variant.settledCaption, variant.settledText };
    else if (refusal == ledger::Refusal::MissingRate)
        message.caption = variant.rateCaption;
    return message;
}

ledger::RefusalMessage faultMessage(const PaymentVariant& variant, PaymentFault fault)
{
    switch (fault) {
    case PaymentFault::None:
        break;
    case PaymentFault::AvailableBeforeDeposit:
        return { "FECHA DE DISPONIBILIDAD", " LA FECHA DE DISPONIBILIDAD NO ES CORRECTA || " };
    case PaymentFault::MissingRate:
        return refusalMessage(variant, ledger::Refusal::MissingRate, 0);
    case PaymentFault::Overpayment:
        return refusalMessage(variant, ledger::Refusal::Overpayment, 0);
    }
    return {};
}

} // namespace vlm::accounts
