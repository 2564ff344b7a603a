/*
 * Stamps a client's log entries with operator, day and time as the caller gives them, writing
 * creation and change to separate fields so that neither overwrites the other.
 */
#include "masters/client_log.h"

#include <algorithm>
#include <cctype>

namespace vlm::masters {

std::string logOperator(std::string_view login)
{
    std::string upper(login);
    // Taking each byte as unsigned keeps accented letters from reaching toupper as negative
    // values, which is undefined.
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Cut by characters, never inside one.
    return String<8>(upper).str();
}

void stampNewLogEntry(ClieBita& entry, std::string_view login, StdDate day, StdTime time)
{
    entry.USUARIO = logOperator(login);
    entry.FECHA = day;
    entry.HORA = time;
}

void stampLogChange(ClieBita& entry, std::string_view login, StdDate day, StdTime time)
{
    entry.UPDATE_USUARIO = logOperator(login);
    entry.UPDATE_FECHA = day;
    entry.UPDATE_HORA = time;
}

} // namespace vlm::masters
