#pragma once

#include "dictionary/field_types.h"

#include <string>

namespace vlm::accounts {

// What an account report filter window hands its reports in the call's record: the salesman's name
// for the heading (blank for none), the mode ("PAGAR" for payables, anything else receivables), the
// window's own date range and the moment of the run.
struct AccountReportCall {
    std::string salesmanName;
    std::string mode;
    Long from = 0;
    Long to = 0;
    Long today = 0;
    Long time = 0;

    bool payables() const;
};

// The first heading line: the report's words, " AL : ", the date (@D06B) and time (@T04) of the run.
std::string headingAt(std::string_view words, const AccountReportCall& call);
// " VENDEDOR : " and the salesman's name without trailing blanks, or blank without one.
std::string salesmanHeading(const AccountReportCall& call);

} // namespace vlm::accounts
