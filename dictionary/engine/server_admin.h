#pragma once

#include "dictionary/engine/status.h"

#include <string>
#include <vector>

namespace vlm {

// Databases of a server, for trying the server store out and for the tests: each test works in a
// database of its own and drops it after. `server` is a libpq connection string to an existing
// database of the server.
Status makeDatabase(const std::string& server, const std::string& name);
Status dropDatabase(const std::string& server, const std::string& name);
// A new database holding what `from` holds, copied by the server file by file: far quicker than
// writing the same rows again. Nothing may be connected to `from` meanwhile.
Status copyDatabase(const std::string& server, const std::string& from, const std::string& name);
// Ends every session on a database, as a server stopped or a network cut would, and waits (a few
// seconds at most) until each is gone.
Status endSessions(const std::string& server, const std::string& database);
// Lets stations connect to a database again, or refuses them as a server that is down would (the
// sessions already open stay until ended).
Status allowConnections(const std::string& server, const std::string& database, bool allowed);
// What a database holds, for the tests that show a refusal left a server as it found it: a line
// "schema.table: rows" for each table, and "schema" for a schema without any, in order. `database` is a
// connection string to it.
Status tablesIn(const std::string& database, std::vector<std::string>& tables);
// `server` with its database set to `name`.
std::string onDatabase(const std::string& server, const std::string& name);

} // namespace vlm
