#pragma once

#include "shell/app/desktop_platform.h"

namespace vlm {

// This machine's desktop. Dragging is drawn by the window manager, which the program leaves alone:
// there is no setting to turn off, so none is reported and none is changed.
class HostDesktop final : public DesktopPlatform {
public:
    void setHelpFile(const std::filesystem::path& file) override;
    bool openFile(const std::filesystem::path& file) override;
    bool dragFullWindows() override;
    void setDragFullWindows(bool on) override;

    const std::filesystem::path& helpFile() const { return helpFile_; }

private:
    std::filesystem::path helpFile_;
};

} // namespace vlm
