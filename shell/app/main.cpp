#include "dictionary/engine/host_path.h"
#include "dictionary/firm_copy.h"
#include "shell/access/access_store.h"
#include "shell/app/host_desktop.h"
#include "shell/app/installation.h"
#include "shell/app/libraries.h"
#include "shell/app/spanish_language.h"
#include "shell/app/start_up.h"
#include "shell/support/procedure_registry.h"

#include <QApplication>

#include <cstdio>
#include <sstream>
#include <string_view>

namespace {

// `velmor --instalar`, run in the installation folder: prepares it for the first start. No window is
// opened, so it runs without a display.
int install()
{
    const std::string folder = vlm::pathSettings().currentFolder.string();
    bool made = false;
    const vlm::Status status = vlm::prepareInstallation(made);
    if (!status) {
        std::fprintf(stderr, "No se pudo preparar la instalación en %s: %s\n", folder.c_str(), status.message.c_str());
        return 1;
    }
    if (made)
        std::printf("Instalación preparada en %s: se creó la configuración del sistema.\n", folder.c_str());
    return 0;
}

// `velmor --copiar-al-servidor` / `velmor --copiar-del-servidor`, run in the installation folder:
// moves the firm's data files between the folders of this machine and the server the settings name.
int copyData(vlm::StoreKind from, vlm::StoreKind to)
{
    std::ostringstream report;
    const vlm::Status status = vlm::copyFirmData(from, to, report, vlm::AccessStore::firmFiles());
    std::fputs(report.str().c_str(), stdout);
    if (!status) {
        std::fprintf(stderr, "No se copiaron los datos: %s\n", status.message.c_str());
        return 1;
    }
    std::printf("Datos copiados.\n");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::string_view(argv[1]) == "--instalar")
        return install();
    if (argc > 1 && std::string_view(argv[1]) == "--copiar-al-servidor")
        return copyData(vlm::StoreKind::Local, vlm::StoreKind::Server);
    if (argc > 1 && std::string_view(argv[1]) == "--copiar-del-servidor")
        return copyData(vlm::StoreKind::Server, vlm::StoreKind::Local);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    vlm::installSpanish();
    vlm::registerAllLibraries(vlm::ProcedureRegistry::instance());

    vlm::HostDesktop desktop;
    vlm::StartUp startUp(desktop);
    return startUp.run();
}
