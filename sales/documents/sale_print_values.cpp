#include "sales/documents/sale_print_values.h"

#include "dictionary/amount_in_words.h"
#include "sales/admin/sales_admin_rules.h"

#include <array>

namespace vlm::sales {

std::string monthName(unsigned month)
{
    static constexpr std::array<const char*, 12> names { "ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
        "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE" };
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

PrintedDate printedDate(StdDate date)
{
    if (date == 0)
        return {};
    const std::chrono::year_month_day ymd = fromStdDate(date);
    return { static_cast<Long>(static_cast<unsigned>(ymd.day())), monthName(static_cast<unsigned>(ymd.month())),
        static_cast<Long>(static_cast<int>(ymd.year())) };
}

StdDate printedDueDate(const std::optional<TipoVtas>& condition, StdDate documentDate)
{
    return condition ? dueDate(*condition, documentDate) : 0;
}

String<100> amountLine(double total)
{
    return String<100>(NUMALET(total).view());
}

} // namespace vlm::sales
