#include "shell/app/installation.h"

#include "cash/cash_boxes.h"
#include "dictionary/configuration.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/server_connection.h"
#include "dictionary/engine/store_file.h"
#include "dictionary/file_names.h"
#include "dictionary/fixed_string.h"
#include "dictionary/listed_text.h"
#include "dictionary/records/config.h"
#include "dictionary/settings.h"
#include "dictionary/support_log.h"
#include "shell/access/access_library.h"
#include "shell/access/access_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace vlm {

namespace {

// Local work files, spreadsheet exports, the two accounting systems' files, and the data.
constexpr const char* Folders[] = { ".\\TEMPORAL\\", ".\\EXCEL\\", ".\\SisCont\\", ".\\PROFIT\\", InstalledDataFolder };

Status makeFolders(std::vector<std::string>& made)
{
    for (const char* name : Folders) {
        const std::filesystem::path folder = hostPath(name);
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec))
            made.push_back(name);
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return Status::error(
                ErrorCode::AccessDenied, fileSystemFailure(folder, "CREAR LA CARPETA", ec.value()).message);
    }
    return Status::ok();
}

// Every cash window starts on box 1 and a movement needs its box, yet no window adds a box: a new firm
// gets its first box here, in the data folder its new configuration names, so that it keeps cash from
// its first day. A firm already configured is left as it is: its data folder may be on a drive this
// machine does not reach while it is being prepared. The configuration is not loaded yet, so the box
// file is named for the call alone.
Status addFirstCashBox(std::string_view dataFolder)
{
    const String<100> configured = Gd_File_Red_Caja;
    Gd_File_Red_Caja = sharedFileName(dataFolder, Caja_file.label);
    Status s;
    {
        File<Caja> boxes;
        s = boxes.open();
        if (s)
            s = cash::addFirstBoxWhenNone(boxes);
    }
    Gd_File_Red_Caja = configured;
    if (!s)
        s.message = "No se puede preparar la caja 1 en " + std::string(dataFolder) + ": " + s.message;
    return s;
}

// A firm a store holds: its company and its data folder, as its configuration names them.
struct FirmFound {
    std::string company;
    std::string dataFolder;
};

// The firm a store holds, or nothing when it holds none. Nothing is made to look.
std::optional<FirmFound> firmOn(StoreKind store)
{
    File<Config> cfg;
    cfg.useStore(store);
    if (!cfg.open(OpenMode::Shared, false))
        return std::nullopt;
    cfg.set();
    if (!cfg.next())
        return std::nullopt;
    return FirmFound { std::string(clip(cfg.rec.CFGCIA.view())), std::string(clip(cfg.rec.CFGRUTA.view())) };
}

std::string companyTold(const std::string& company)
{
    return company.empty() ? " (sin nombre de empresa)" : " (empresa «" + company + "»)";
}

// The stores of the folder's own firm that are there (the configuration's, the users', the data
// folder's), as the firm names them: what the administrator moves to set the firm aside.
std::string ownFirmStores(const FirmFound& firm)
{
    std::vector<std::string> named;
    for (const std::filesystem::path& store :
        { storeFile(pathSettings().currentFolder), AccessStore::file(), storeFile(hostPath(firm.dataFolder)) }) {
        std::error_code ec;
        const std::string name = firmFileName(store);
        if (std::filesystem::exists(store, ec) && std::find(named.begin(), named.end(), name) == named.end())
            named.push_back(name);
    }
    return listedText(named);
}

} // namespace

Status installationFolderWritable()
{
    const std::filesystem::path folder = pathSettings().currentFolder;
    if (::access(folder.c_str(), W_OK) == 0)
        return Status::ok();
    const int error = errno;
    if (error == ENOENT)
        return Status::ok(); // told by whoever looks for its files
    noteForSupport("carpeta de instalación " + folder.string() + ": " + std::strerror(error));
    return Status::error(ErrorCode::AccessDenied,
        error == EROFS ? "La carpeta de instalación está en un disco de solo lectura: Velmor escribe en ella los "
                         "archivos de la estación. Móntelo de modo que admita escritura, o instale Velmor en otra "
                         "carpeta, y vuelva a abrirlo."
                       : "La cuenta que ejecuta Velmor no puede escribir en la carpeta de instalación: dele permiso "
                         "de escritura, o abra Velmor con la cuenta dueña de la carpeta.");
}

Status ownFirmBesideServer()
{
    if (storeFor(Config_file) != StoreKind::Server)
        return Status::ok();
    const std::optional<FirmFound> own = firmOn(StoreKind::Local);
    if (!own)
        return Status::ok();
    bool onServer = false;
    if (Status s = findConfiguration(onServer); !s)
        return s;
    const std::string server = serverLabel(setting("server"));
    const std::string here = "Esta carpeta de instalación tiene una firma propia" + companyTold(own->company) + ": "
        + ownFirmStores(*own) + ".\n";
    if (!onServer)
        return Status::error(ErrorCode::FileMissing,
            here + "El servidor " + server + " no tiene ninguna firma: lleve allí la de esta carpeta con «"
                + "velmor --copiar-al-servidor» en ella.");
    const std::optional<FirmFound> theirs = firmOn(StoreKind::Server);
    return Status::error(ErrorCode::AccessDenied,
        here + "El servidor " + server + " que nombra velmor.ini tiene también una firma"
            + companyTold(theirs ? theirs->company : "")
            + ", y Velmor no deja la firma de esta carpeta por la del servidor sin que usted lo decida:\n"
            + "- si la firma es la de esta carpeta, llévela al servidor con «velmor --copiar-al-servidor» en ella "
            + "(la copia no escribe donde ya hay una firma: nombre en el valor server una base de datos vacía, o "
            + "vacíe esa);\n- si la firma es la del servidor, guarde aparte esos archivos, fuera de esta carpeta, y "
            + "vuelva a abrir Velmor.");
}

Status prepareInstallation(InstallationSteps& done)
{
    done = {};
    if (Status s = installationFolderWritable(); !s)
        return s;
    if (Status s = ownFirmBesideServer(); !s)
        return s;
    if (storeFor(Config_file) == StoreKind::Server)
        done.server = serverLabel(setting("server"));
    // The access store of a new installation is made before its configuration: once an installation is
    // configured, a missing store is a lost one and is never made again empty in its place.
    if (Status s = ds_CreSec(); !s)
        return s;
    if (Status s = makeFolders(done.foldersMade); !s)
        return s;
    File<Config> cfg;
    if (Status s = cfg.open(); !s)
        return s;
    cfg.set();
    Status s = cfg.next();
    if (s) {
        done.company = clip(cfg.rec.CFGCIA.view());
        done.dataFolder = clip(cfg.rec.CFGRUTA.view());
        return s;
    }
    if (s.code != ErrorCode::NoMoreRecords)
        return s;
    cfg.clear();
    cfg.rec.CFGRUTA = InstalledDataFolder;
    if (s = cfg.add(); !s)
        return s;
    done.configurationMade = true;
    done.dataFolder = InstalledDataFolder;
    return addFirstCashBox(cfg.rec.CFGRUTA.view());
}

Status prepareInstallation(bool& configurationMade)
{
    InstallationSteps done;
    const Status s = prepareInstallation(done);
    configurationMade = done.configurationMade;
    return s;
}

std::string installationReport(const InstallationSteps& done)
{
    const std::string onServer = done.server.empty() ? std::string() : " en el servidor " + done.server;
    const std::string kept = "su configuración ("
        + (done.company.empty() ? std::string() : "empresa «" + done.company + "», ") + "datos en " + done.dataFolder
        + ") se conserva como estaba.";
    std::string report = done.configurationMade ? "Se creó" + onServer
            + " la configuración del sistema, con los datos de la firma en " + done.dataFolder + " y la caja 1."
        : done.server.empty() ? "La carpeta ya estaba preparada: " + kept
                              : "La firma ya estaba" + onServer + ": esta estación la usa; " + kept;
    if (done.foldersMade.empty())
        return report + (done.configurationMade ? "" : " No se cambió nada.");
    report += done.foldersMade.size() == 1 ? " Se creó la carpeta " : " Se crearon las carpetas ";
    report += listedText(done.foldersMade);
    return report + (done.server.empty() ? "." : " en esta estación.");
}

} // namespace vlm
