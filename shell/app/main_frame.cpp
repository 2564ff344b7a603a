#include "shell/app/main_frame.h"

#include "dictionary/globals.h"
#include "shell/access/access_library.h"
#include "shell/access/right_list.h"
#include "shell/access/windows/access_dialogs.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QShortcut>

namespace vlm {

namespace {

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

MainFrame::MainFrame(QWidget* parent)
    : QMainWindow(parent)
    , workspace_(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Control de Almacén"));
    setCentralWidget(workspace_);
    resize(1024, 700);
    auto* registerKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8), this);
    registerKey->setContext(Qt::WindowShortcut);
    connect(registerKey, &QShortcut::activated, this, &MainFrame::registerRightList);
}

void MainFrame::signOn(Long handle)
{
    handle_ = handle;
    showTitle();
}

void MainFrame::showTitle()
{
    setWindowTitle(QStringLiteral("Control de Almacén - ") + text(clip(Gd_CFG_Empresa.view())) + QStringLiteral(" Usuario : ")
        + text(ds_CurrentName(handle_)).toUpper());
}

void MainFrame::registerRightList()
{
    ds_SetAccess(handle_, MainRightName, MainRightList);
}

void MainFrame::changeUser()
{
    ds_ChangeLoginEx(handle_, 0, 0, 0, 0, "", "");
    if ((ds_Allowed(handle_, 0, MainRightName) & RightList::Access) == 0) {
        showAccessMessage(this, "AccessRestricted");
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    showTitle();
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace vlm
