#pragma once

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace vlm {

// The commands `velmor` answers in the installation folder it runs in without opening a window (so
// they run without a display): the preparation of the folder, the copies of the firm's data between
// this machine and the server, and the usage. Answers the process's exit code, or nothing when the
// arguments ask for the program itself; an option it does not know prints the usage to `err` and
// answers 2.
std::optional<int> runCommand(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err);

} // namespace vlm
