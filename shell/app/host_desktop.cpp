#include "shell/app/host_desktop.h"

namespace vlm {

void HostDesktop::setHelpFile(const std::filesystem::path& file)
{
    helpFile_ = file;
}

bool HostDesktop::dragFullWindows()
{
    return false;
}

void HostDesktop::setDragFullWindows(bool)
{
}

} // namespace vlm
