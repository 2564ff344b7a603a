#include "shell/app/main_frame.h"

#include <QMdiArea>

namespace vlm {

MainFrame::MainFrame(QWidget* parent)
    : QMainWindow(parent)
    , workspace_(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Control de Almacén"));
    setCentralWidget(workspace_);
    resize(1024, 700);
}

} // namespace vlm
