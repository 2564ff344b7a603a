/*
 * Opens files through Qt's desktop services as local URLs, and merely remembers the help file's
 * path; the window-dragging calls change nothing.
 */
#include "shell/app/host_desktop.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace vlm {

void HostDesktop::setHelpFile(const std::filesystem::path& file)
{
    helpFile_ = file;
}

bool HostDesktop::openFile(const std::filesystem::path& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

bool HostDesktop::dragFullWindows()
{
    return false;
}

void HostDesktop::setDragFullWindows(bool)
{
}

} // namespace vlm
