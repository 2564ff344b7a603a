/*
 * Runs a command when the arguments name one and returns its code; otherwise prepares the Qt
 * application and hands over to the start-up.
 */
#include <QApplication>

#include "shell/app/command_line.h"
#include "shell/app/host_desktop.h"
#include "shell/app/libraries.h"
#include "shell/app/spanish_language.h"
#include "shell/app/start_up.h"
#include "shell/support/procedure_registry.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const auto ended = vlm::runCommand(arguments, std::cout, std::cerr))
        return *ended;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    vlm::installSpanish();
    // The menus look windows up here by name, so the registry is filled before the start-up runs.
    vlm::registerAllLibraries(vlm::ProcedureRegistry::instance());

    vlm::HostDesktop desktop;
    vlm::StartUp startUp(desktop);
    return startUp.run();
}
