/*
 * Composes the heading texts of an account report from the record handed over by its filter
 * window, and tells from the mode whether payables are meant.
 */
#include "accounts/reports/account_report_call.h"

#include "dictionary/fixed_string.h"
#include "dictionary/picture.h"

namespace vlm::accounts {

bool AccountReportCall::payables() const
{
    return clip(mode) == "PAGAR";
}

std::string headingAt(std::string_view words, const AccountReportCall& call)
{
    // Both pictures are parsed once, on the first call, and kept for the later ones.
    static const Picture date = *Picture::parse("@D06B");
    static const Picture time = *Picture::parse("@T04");
    return std::string(words) + " AL : " + date.format(call.today) + " " + time.format(call.time);
}

std::string salesmanHeading(const AccountReportCall& call)
{
    const std::string_view name = clip(call.salesmanName);
    return name.empty() ? std::string() : " VENDEDOR : " + std::string(name);
}

} // namespace vlm::accounts
