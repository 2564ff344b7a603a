#pragma once

#include "dictionary/engine/status.h"

#include <string>

namespace vlm {

// Databases of a server, for trying the server store out and for the tests: each test works in a
// database of its own and drops it after. `server` is a libpq connection string to an existing
// database of the server.
Status makeDatabase(const std::string& server, const std::string& name);
Status dropDatabase(const std::string& server, const std::string& name);
// `server` with its database set to `name`.
std::string onDatabase(const std::string& server, const std::string& name);

} // namespace vlm
