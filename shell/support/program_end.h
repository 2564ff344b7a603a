#pragma once

#include <functional>
#include <string_view>

namespace vlm {

// What ends the program after a fatal warning ("Invalid File!", "Disk Error"). The program installs
// its own (to sign off first); tests install one that records the end text and returns, and then the
// routine that asked for the end gives up what it was doing instead.
using ProgramEnd = std::function<void(std::string_view endText)>;

// Ends the program with this text. The default shows the text and leaves with a failure exit code, so
// that a fatal end is never reported as a success.
void endProgram(std::string_view endText);
// An empty function goes back to the default.
void installProgramEnd(ProgramEnd end);

} // namespace vlm
