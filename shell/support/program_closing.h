#pragma once

namespace vlm {

// Whether the program is closing its windows to end. A window that refuses to close until the user
// has done something (the day's exchange rate entered) lets the program end all the same.
bool programClosing();

// Marks the program as closing for as long as it lives: the frame holds one while it closes its windows.
class ProgramClosing {
public:
    ProgramClosing();
    ~ProgramClosing();
    ProgramClosing(const ProgramClosing&) = delete;
    ProgramClosing& operator=(const ProgramClosing&) = delete;

private:
    bool wasClosing_;
};

} // namespace vlm
