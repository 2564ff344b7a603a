/*
 * Flips the paid mark and its date in the record passed in; writing it to the file is left to the
 * caller.
 */
#include "shell/app/tools/paid_mark.h"

namespace vlm {

void togglePaid(CCtaCte& header, StdDate today)
{
    const std::string mark = header.PAGADO.str();
    const auto end = mark.find_last_not_of(' ');
    // Trailing blanks are cut, so an all-blank mark counts as empty.
    const std::string clipped = end == std::string::npos ? std::string() : mark.substr(0, end + 1);
    if (clipped.empty() || clipped == "NO") {
        header.PAGADO = "SI";
        header.FECHAPAGO = today;
    } else {
        header.PAGADO = "NO";
        header.FECHAPAGO = 0;
    }
}

} // namespace vlm
