#pragma once

#include "dictionary/engine/status.h"

#include <string>
#include <string_view>

namespace vlm {

class ServerConnection;

// Files held exclusively on a server, written down in their folder beside the lock the server keeps for
// each. The lock goes with its holder's session, which a cut in the network or the server itself may
// end while the holder is still at work; the entry stays until the holder closes the file. So a holder
// cut off keeps every other station out until it has been told (its next step fails) and has closed
// the file. The entry of a holder that no longer runs (killed, or its machine started again) is crossed
// out by the first station of the holder's machine that asks for the file or reaches the folder (the
// machine known by its machine id, whatever its host is called now); a station of another machine cannot
// tell it from a holder still at work, and waits.
namespace hold_register {

// What makes the register in a folder that has none (a new folder, or one an older version made).
std::string makeWhenMissing(const std::string& schema);
// Crosses out the entries of this machine's processes that no longer run, which stations of other
// machines cannot tell from holders still at work.
void crossOutTheGone(ServerConnection& connection);
// Whether a station that has just taken the server's lock of a file may use it: the file has no
// entry, or the entry of this process or of a holder that no longer runs, which is then crossed out.
// Otherwise the refusal names the holder.
Status admit(ServerConnection& connection, const std::string& table);
// This process holds the file exclusively, or no longer does.
Status enter(ServerConnection& connection, const std::string& table);
void leave(ServerConnection& connection, const std::string& table);
// Crosses out the entry of a holder of the station `station` (its host's name, without regard to case)
// that lost the server, for a supervisor who knows that station is gone: the caller holds the server's
// lock of the file, so no connected station holds it. Refused, naming the holder, when the entry is
// another station's; `released` tells whether there was an entry.
Status releaseLost(ServerConnection& connection, const std::string& table, std::string_view station, bool& released);
// The station of the holder the register names for the file; empty when none.
std::string lostHolderOf(ServerConnection& connection, const std::string& table);

} // namespace hold_register

} // namespace vlm
