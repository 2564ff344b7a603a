#pragma once

#include <filesystem>

namespace vlm {

// What the program asks of the desktop it runs on: where its help file is, to show a file with the
// desktop's own viewer, and whether windows are drawn in full while they are dragged (the program
// turns that off while it runs and gives it back as it was). Tests put a desktop of their own in its
// place.
class DesktopPlatform {
public:
    virtual ~DesktopPlatform() = default;
    virtual void setHelpFile(const std::filesystem::path& file) = 0;
    // False when the desktop has no program to show it.
    virtual bool openFile(const std::filesystem::path& file) = 0;
    virtual bool dragFullWindows() = 0;
    virtual void setDragFullWindows(bool on) = 0;
};

} // namespace vlm
