#pragma once

#include <functional>

class QWidget;

namespace vlm {

// F1 and the windows' "Ayuda" buttons ask for the program's help file. Windows ask through here so
// that the procedure support does not depend on how the desktop shows a file; the program installs
// what opens it at start-up, and tests install their own.
void askForHelp(QWidget* from);
// Until one is installed a request for help does nothing; an empty function goes back to that.
void installHelpHandler(std::function<void(QWidget*)> handler);

} // namespace vlm
