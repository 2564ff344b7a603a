#include "shell/app/libraries.h"
#include "shell/app/main_frame.h"
#include "shell/support/procedure_registry.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    vlm::registerAllLibraries(vlm::ProcedureRegistry::instance());

    vlm::MainFrame frame;
    frame.show();
    return app.exec();
}
