/*
 * Runs the console commands and turns each outcome into an exit code: 0 when done, 1 when the
 * settings or the work failed, 2 when the command line was wrong. runCommand() checks in a fixed
 * order: the option's name, the number of words, the help, the settings. Only then does it reach
 * install() or copyData(), which report to `out` and give the reason of a failure on `err`.
 */
#include "shell/app/command_line.h"

#include "dictionary/engine/host_path.h"
#include "dictionary/firm_copy.h"
#include "dictionary/quoted_text.h"
#include "dictionary/settings.h"
#include "shell/access/access_store.h"
#include "shell/app/installation.h"

#include <sstream>
#include <string>

namespace vlm {

namespace {

constexpr std::string_view Usage
    = "Uso: velmor [opción]\n"
      "Sin opción abre Velmor en la carpeta de instalación en que se ejecuta.\n"
      "  --instalar              prepara esta carpeta para el primer inicio; lo que ya tiene se conserva\n"
      "  --copiar-al-servidor    copia los datos de la firma de esta carpeta al servidor del valor server\n"
      "                          de velmor.ini\n"
      "  --copiar-del-servidor   copia los datos de la firma de ese servidor a esta carpeta\n"
      "  --help                  muestra este texto\n";

// A name listed here needs its own branch in runCommand(): a known command that no branch takes
// falls through to the last line there, the copy from the server.
bool knownCommand(std::string_view command)
{
    for (const std::string_view known :
        { "--help", "-h", "--instalar", "--copiar-al-servidor", "--copiar-del-servidor" })
        if (command == known)
            return true;
    return false;
}

int install(std::ostream& out, std::ostream& err)
{
    const std::string folder = pathSettings().currentFolder.string();
    InstallationSteps done;
    if (const Status status = prepareInstallation(done); !status) {
        err << "No se pudo preparar la instalación en " << folder << ": " << status.message << "\n";
        return 1;
    }
    out << "Instalación en " << folder << ": " << installationReport(done) << "\n";
    return 0;
}

int copyData(StoreKind from, StoreKind to, std::ostream& out, std::ostream& err)
{
    std::ostringstream report;
    const Status status = copyFirmData(from, to, report, AccessStore::firmFiles());
    // Printed before the status is looked at, so whatever the copy reported is shown even when it
    // failed.
    out << report.str();
    if (!status) {
        err << "No se copiaron los datos: " << status.message << "\n";
        return 1;
    }
    out << "Datos copiados.\n";
    // Only a copy that succeeded gets here, so the local files are not moved while the server
    // lacks the data.
    if (to == StoreKind::Server) {
        std::string aside;
        // Takes the same list of access files as the copy did. A failure here still answers 1
        // although the data are already on the server, and the message says so, because the
        // station is left with a firm of its own beside it.
        if (const Status setAside = setAsideLocalFirm(AccessStore::firmFiles(), aside); !setAside) {
            err << "Los datos están en el servidor, pero los de esta estación no se pudieron guardar aparte: "
                << setAside.message << "\nMuévalos usted fuera de esta carpeta.\n";
            return 1;
        }
        out << "Los archivos de la firma que tenía esta estación se guardaron aparte en " << aside
            << ": desde ahora la firma está solo en el servidor.\n";
    } else {
        // The firm is in two places from now on: the administrator must choose which one the stations use.
        out << "Quite la línea server de velmor.ini para que esta estación trabaje con los datos copiados aquí: "
               "mientras esté, Velmor no empieza en ella, que tendría una firma aquí y otra en el servidor.\n"
               "Las demás estaciones siguen trabajando con la firma del servidor, y lo que registren allí ya no llega "
               "a esta copia: si la firma vuelve a esta sola máquina, deje de abrir Velmor en las demás estaciones; "
               "si la firma sigue en el servidor, lo copiado aquí es solo un respaldo.\n";
    }
    return 0;
}

} // namespace

std::optional<int> runCommand(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty())
        return std::nullopt;
    const std::string_view command = arguments.front();
    if (!knownCommand(command)) {
        // A mistyped option must not open the program as if none had been given.
        err << "Opción desconocida: «" << quotedExcerpt(command) << "».\n" << Usage;
        return 2;
    }
    // With `--instalar a b` the message names «a» and adds that more follows; with `--instalar a`
    // it names «a» alone. The help options are held to this too.
    if (arguments.size() > 1) {
        // A word more is something the administrator meant and the command would not do.
        err << "«velmor " << command << "» no lleva nada después: sobra «" << quotedExcerpt(arguments[1]) << "»"
            << (arguments.size() > 2 ? " y lo que le sigue" : "") << ".\n"
            << Usage;
        return 2;
    }
    // Answered before the settings are looked at, so the usage can be read even when velmor.ini
    // cannot.
    if (command == "--help" || command == "-h") {
        out << Usage;
        return 0;
    }
    // A settings line misread could name another store than the one meant: nothing is made or copied
    // until it is mended.
    if (const std::string unreadable = unreadableSettings(); !unreadable.empty()) {
        err << unreadable << "\n";
        return 1;
    }
    if (command == "--instalar")
        return install(out, err);
    if (command == "--copiar-al-servidor")
        return copyData(StoreKind::Local, StoreKind::Server, out, err);
    return copyData(StoreKind::Server, StoreKind::Local, out, err);
}

} // namespace vlm
