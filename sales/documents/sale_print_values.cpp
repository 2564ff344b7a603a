/*
 * Turns stored dates, conditions, amounts and note texts into the pieces printed on sales paper.
 * The functions keep no state, and a zero date or a missing condition gives blanks or zeros
 * instead of an error.
 */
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

std::string firstLines(std::string_view text, int count)
{
    text = clip(text);
    std::string lines;
    for (int n = 0; n < count && !text.empty(); ++n) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Added before each line after the first, so blank lines within the text keep their place
        // and count towards the limit.
        if (n > 0)
            lines += '\n';
        lines += clip(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string amountLine(double total)
{
    return NUMALET(total);
}

AmountLines amountLines(double total, std::size_t perLine)
{
    std::string words = amountLine(total);
    if (words.size() <= perLine)
        return { std::move(words), {} };
    // The search starts at index perLine, so a word ending exactly at the limit stays whole: with
    // 10 a line, a blank at index 10 leaves ten characters on the first line. With no blank past
    // index 0, the words are cut at the limit.
    const std::size_t blank = words.rfind(' ', perLine);
    const std::size_t end = blank == std::string::npos || blank == 0 ? perLine : blank;
    return { words.substr(0, end), words.substr(words.find_first_not_of(' ', end)) };
}

} // namespace vlm::sales
