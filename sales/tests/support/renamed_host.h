#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/process_identity.h"
#include "dictionary/records/profit_pendiente.h"
#include "dictionary/tests/support/lost_holder.h"

#include <string>

namespace vlm::test {

// What a station finds in the store once its host is renamed: the PROFIT runs it recorded as stopped
// and, on the server, the holds its killed processes left, all written under the host's former name
// `formerHost`, with this machine's id. False when a record could not be rewritten.
inline bool writeUnderFormerHostName(const std::string& formerHost)
{
    File<ProfitPendiente> runs;
    if (!runs.open())
        return false;
    const std::string& machine = thisProcess().machine;
    const std::string formerMachine = formerHost + machine.substr(machine.rfind('/'));
    runs.set();
    while (runs.next()) {
        const std::string place = runs.rec.LUGAR.str();
        runs.rec.ESTACION = formerHost;
        runs.rec.LUGAR = formerMachine + place.substr(place.find(' '));
        if (!runs.put())
            return false;
    }
    return writeHoldersUnderFormerHostName(runs.sharedConnection(), formerHost) == runs.sharedConnection()->onServer();
}

} // namespace vlm::test
