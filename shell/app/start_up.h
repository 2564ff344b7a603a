#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"

#include <string>
#include <string_view>

namespace vlm {

class DesktopPlatform;

// How a run of the program ended.
enum class RunEnd {
    SignOnCancelled, // nobody signed on: cancelled or refused
    AccessRefused, // the user may not use the program
    FrameClosed, // the user worked and closed the frame
    CannotStart, // the user store or the configuration could not be read
};

// Opens the installation in the current folder before anybody is asked to sign on, the first
// supervisor included: a folder nobody prepared is refused, and so is a store that cannot be read or
// an access store that a configured installation lost. The refusal is the one sentence the user reads.
Status openInstallation();

// Every window the program has, and the frame, can be granted from the start, before anybody opened it
// and pressed Ctrl+F8 in it: their right lists are registered with the access layer.
void registerKnownRightLists();

// What a user refused at sign-on reads: he chose no option yet, so he is told that Velmor itself is
// closed to him and what the supervisor grants to open it.
std::string programRefusalText(std::string_view login);

// The program from start to end: prepares the access layer and the desktop, signs the user on,
// loads the configuration, checks the user's right to the program, runs the frame until it closes,
// then signs off and gives the desktop back as it was. There is one sign-on per run. Sign-off and
// the desktop's restoring happen on every way out.
class StartUp {
public:
    explicit StartUp(DesktopPlatform& desktop);

    // Answers the process's exit code: 0, or 1 when the program could not start.
    int run();
    RunEnd end() const { return end_; }

private:
    RunEnd MAIN();

    DesktopPlatform& desktop_;
    RunEnd end_ = RunEnd::SignOnCancelled;
};

} // namespace vlm
