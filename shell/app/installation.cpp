#include "shell/app/installation.h"

#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/records/config.h"
#include "shell/access/access_library.h"

#include <filesystem>

namespace vlm {

namespace {

// Local work files, spreadsheet exports, the two accounting systems' files, and the data.
constexpr const char* Folders[] = {".\\TEMPORAL\\", ".\\EXCEL\\", ".\\SisCont\\", ".\\PROFIT\\", InstalledDataFolder};

Status makeFolders()
{
    for (const char* name : Folders) {
        const std::filesystem::path folder = hostPath(name);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return Status::error(ErrorCode::AccessDenied, "No se puede crear la carpeta " + folder.string() + ": " + ec.message());
    }
    return Status::ok();
}

} // namespace

Status prepareInstallation(bool& configurationMade)
{
    configurationMade = false;
    // The access store of a new installation is made before its configuration: once an installation is
    // configured, a missing store is a lost one and is never made again empty in its place.
    if (Status s = ds_CreSec(); !s)
        return s;
    if (Status s = makeFolders(); !s)
        return s;
    File<Config> cfg;
    if (Status s = cfg.open(); !s)
        return s;
    cfg.set();
    Status s = cfg.next();
    if (s)
        return s;
    if (s.code != ErrorCode::NoMoreRecords)
        return s;
    cfg.clear();
    cfg.rec.CFGRUTA = InstalledDataFolder;
    if (s = cfg.add(); !s)
        return s;
    configurationMade = true;
    return s;
}

} // namespace vlm
