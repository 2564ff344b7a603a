#include "dictionary/firm_copy.h"

#include "dictionary/all_files.h"
#include "dictionary/configuration.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/server_connection.h"
#include "dictionary/engine/store_copy.h"
#include "dictionary/engine/store_file.h"
#include "dictionary/globals.h"
#include "dictionary/listed_text.h"
#include "dictionary/records/copia_incompleta.h"
#include "dictionary/settings.h"
#include "dictionary/std_date.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace vlm {

namespace {

constexpr std::string_view ToTheServer = "velmor --copiar-al-servidor";
constexpr std::string_view FromTheServer = "velmor --copiar-del-servidor";

std::vector<const FileDecl*> indexedFilesIn(FilePlace place)
{
    std::vector<const FileDecl*> files;
    for (const FileDecl* decl : allFiles())
        if (decl->kind == FileKind::Indexed && decl->place == place)
            files.push_back(decl);
    return files;
}

// Every file the copy writes, the shared data named after the data folder named last.
std::vector<const FileDecl*> filesOfTheFirm(std::span<const FileDecl* const> firmFiles)
{
    std::vector<const FileDecl*> files = indexedFilesIn(FilePlace::CurrentFolder);
    files.insert(files.end(), firmFiles.begin(), firmFiles.end());
    const std::vector<const FileDecl*> data = indexedFilesIn(FilePlace::SharedData);
    files.insert(files.end(), data.begin(), data.end());
    return files;
}

std::string folderOf(const FileDecl& decl)
{
    return dataLocation(decl.name()).firmFolder;
}

// The files of one folder, which one transaction of its store writes together.
struct FolderFiles {
    std::string folder;
    std::vector<const FileDecl*> files;
};

// The files in groups of one folder each; the folder of the configuration and the mark last.
std::vector<FolderFiles> byFolder(std::span<const FileDecl* const> files)
{
    const std::string last = folderOf(CopiaIncompleta_file);
    std::vector<FolderFiles> groups;
    for (const FileDecl* decl : files) {
        const std::string folder = folderOf(*decl);
        auto group
            = std::find_if(groups.begin(), groups.end(), [&](const FolderFiles& g) { return g.folder == folder; });
        if (group == groups.end())
            groups.push_back({ folder, { decl } });
        else
            group->files.push_back(decl);
    }
    if (std::none_of(groups.begin(), groups.end(), [&](const FolderFiles& g) { return g.folder == last; }))
        groups.push_back({ last, {} });
    std::stable_partition(groups.begin(), groups.end(), [&](const FolderFiles& g) { return g.folder != last; });
    return groups;
}

// Reads the receiving side's mark, if any, into the handle's record.
Status readMark(File<CopiaIncompleta>& mark, bool& found)
{
    mark.set();
    const Status s = mark.next();
    found = s.isOk();
    return found || s.code == ErrorCode::NoMoreRecords ? Status::ok() : s;
}

Status takeMarkOut(File<CopiaIncompleta>& mark)
{
    bool found = false;
    Status s = readMark(mark, found);
    return s && found ? mark.remove() : s;
}

// Writes the mark, or brings the one a stopped copy left up to this copy: from now on whatever the
// receiving side holds of the firm's files is this copy's to empty again.
Status setMark(File<CopiaIncompleta>& mark, bool found, StoreKind to)
{
    if (!found)
        mark.clear();
    mark.rec.ORDEN = to == StoreKind::Server ? ToTheServer : FromTheServer;
    mark.rec.RUTA = Gd_CFG_Ruta.str();
    mark.rec.INICIO = momentNow();
    return found ? mark.put() : mark.add();
}

// Empties what a stopped copy left: the files beside the configuration, the program's own files and
// the shared data of the folder the mark names.
Status emptyLeftOver(
    const File<CopiaIncompleta>& mark, StoreKind to, std::span<const FileDecl* const> firmFiles, std::ostream& report)
{
    report << "Se vacía lo que dejó la copia incompleta comenzada el " << mark.rec.INICIO.str() << "\n";
    nameSharedFiles(mark.rec.RUTA.view());
    return emptyFiles(filesOfTheFirm(firmFiles), to);
}

// Copies folder by folder; the folder of the configuration last, in one transaction with the
// mark's removal.
Status copyByFolder(std::span<const FileDecl* const> files, StoreKind from, StoreKind to, std::ostream& report,
    File<CopiaIncompleta>& mark, const std::function<void()>& progress)
{
    const std::vector<FolderFiles> groups = byFolder(files);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        CopyHooks hooks { progress, {}, {} };
        if (i + 1 == groups.size()) {
            hooks.alongside.push_back(&mark);
            hooks.beforeCommit = [&mark] { return takeMarkOut(mark); };
        }
        if (Status s = copyFiles(groups[i].files, from, to, report, hooks); !s)
            return s;
        if (progress)
            progress();
    }
    return Status::ok();
}

// After a copy failed on its own: what it wrote is taken out, then its mark. When that cannot be done
// either, the mark stays and the next copy empties it all.
void takeBack(std::span<const FileDecl* const> files, StoreKind to, File<CopiaIncompleta>& mark)
{
    if (emptyFiles(files, to))
        takeMarkOut(mark);
}

// What a refused copy leaves to do: the receiving side holds a firm already (often the empty one
// `velmor --instalar` made there at a first start), which the copy never overwrites.
std::string wayPastFilledFiles(std::span<const FileDecl* const> files, StoreKind to)
{
    std::vector<std::string> folders;
    for (const FileDecl* decl : files) {
        const std::string name = to == StoreKind::Server ? "\"" + schemaOf(folderOf(*decl)) + "\"" : folderOf(*decl);
        if (std::find(folders.begin(), folders.end(), name) == folders.end())
            folders.push_back(name);
    }
    const std::string named = listedText(folders);
    if (to == StoreKind::Server)
        return "Si lo que hay en el servidor no es la firma que quiere conservar, bórrelo (DROP SCHEMA … CASCADE de "
               "los esquemas "
            + named + "), o nombre en el valor «server» de velmor.ini una base de datos vacía; luego ejecute de nuevo «"
            + std::string(ToTheServer) + "»";
    return "Si lo que hay en esta carpeta no es la firma que quiere conservar, guarde aparte y borre el archivo "
           "velmor.db de las carpetas "
        + named + ", o ejecute la copia en una carpeta de instalación vacía; luego ejecute de nuevo «"
        + std::string(FromTheServer) + "»";
}

// What refuses a copy: no firm on the giving side, or files of it holding records on the receiving side.
// Names the shared files after the giving side's data folder.
Status copyRefused(StoreKind from, StoreKind to, std::span<const FileDecl* const> firmFiles)
{
    if (Status s = loadConfiguration(from, false); !s)
        return s;
    const std::vector<const FileDecl*> files = filesOfTheFirm(firmFiles);
    if (Status s = refuseFilledFiles(files, to); !s)
        return Status::error(s.code, s.message + ".\n" + wayPastFilledFiles(files, to));
    return Status::ok();
}

Status copyUnderMark(File<CopiaIncompleta>& mark, StoreKind from, StoreKind to, std::ostream& report,
    std::span<const FileDecl* const> firmFiles, const std::function<void()>& progress)
{
    bool found = false;
    if (Status s = readMark(mark, found); !s)
        return s;
    if (found)
        if (Status s = emptyLeftOver(mark, to, firmFiles, report); !s)
            return s;
    if (Status s = copyRefused(from, to, firmFiles); !s)
        return s;
    const std::vector<const FileDecl*> files = filesOfTheFirm(firmFiles);
    if (Status s = setMark(mark, found, to); !s)
        return s;
    if (progress)
        progress();
    Status s = copyByFolder(files, from, to, report, mark, progress);
    if (!s)
        takeBack(files, to, mark);
    return s;
}

} // namespace

Status copyFirmData(StoreKind from, StoreKind to, std::ostream& report, std::span<const FileDecl* const> firmFiles,
    const std::function<void()>& progress)
{
    if (setting("server").empty())
        return Status::error(ErrorCode::FileMissing, "Falta la conexión al servidor (el valor «server» de velmor.ini)");
    // The mark is held for the whole copy: no second copy and no station uses the receiving side
    // meanwhile.
    File<CopiaIncompleta> mark;
    mark.useStore(to);
    Status opened = mark.open(OpenMode::Exclusive, false);
    if (opened.code == ErrorCode::FileMissing) {
        // No copy came here before: what refuses this one is found before the mark makes its store
        // there, so that a refused copy leaves the receiving side as it found it.
        if (Status refused = copyRefused(from, to, firmFiles); !refused)
            return refused;
        opened = mark.open(OpenMode::Exclusive);
    }
    if (!opened)
        return opened;
    return copyUnderMark(mark, from, to, report, firmFiles, progress);
}

namespace {

namespace fs = std::filesystem;

fs::path withoutTrailingSeparator(const fs::path& folder)
{
    const fs::path normal = folder.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

// ".\anterior-al-servidor-2026-12-18\", or with "-2" and on when the day's is there already.
fs::path asideFolder(const fs::path& installation)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char day[11];
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    const std::string name = std::string("anterior-al-servidor-") + day;
    fs::path aside = installation / name;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = installation / (name + "-" + std::to_string(n));
    return aside;
}

// Moves a store and the log files beside it into `target`.
Status moveStore(const fs::path& store, const fs::path& target)
{
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec)
        return Status::error(
            ErrorCode::AccessDenied, fileSystemFailure(target, "CREAR LA CARPETA", ec.value()).message);
    for (const char* ending : { "", "-wal", "-shm" }) {
        const fs::path from = store.native() + ending;
        if (!fs::exists(from, ec))
            continue;
        fs::rename(from, target / (store.filename().native() + ending), ec);
        if (ec)
            return Status::error(
                ErrorCode::AccessDenied, fileSystemFailure(from, "MOVER EL ARCHIVO", ec.value()).message);
    }
    return Status::ok();
}

} // namespace

Status setAsideLocalFirm(std::span<const FileDecl* const> firmFiles, std::string& aside)
{
    const fs::path installation = withoutTrailingSeparator(pathSettings().currentFolder);
    std::vector<fs::path> folders;
    for (const FileDecl* decl : filesOfTheFirm(firmFiles)) {
        const fs::path folder = withoutTrailingSeparator(dataLocation(decl->name()).folder);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    const fs::path asideHere = asideFolder(installation);
    aside = firmFileName(asideHere);
    std::error_code ec;
    for (const fs::path& folder : folders) {
        const fs::path store = storeFile(folder);
        if (!fs::exists(store, ec))
            continue;
        // A folder outside the installation (a drive of the firm's paths) keeps its whole path inside.
        fs::path relative = folder.lexically_relative(installation);
        if (relative.empty() || *relative.begin() == "..")
            relative = folder.relative_path();
        if (Status s = moveStore(store, (asideHere / relative).lexically_normal()); !s)
            return s;
        // The store's lock files go with it, and a folder left empty (the users') too: a station on a
        // server keeps none of its own.
        fs::remove_all(folder / "velmor.locks", ec);
        if (folder != installation && fs::is_empty(folder, ec))
            fs::remove(folder, ec);
    }
    return Status::ok();
}

Status refuseUnfinishedCopy()
{
    File<CopiaIncompleta> mark;
    Status s = mark.open(OpenMode::Shared, false);
    if (s.code == ErrorCode::FileMissing)
        return Status::ok();
    // A mark another process holds is a copy under way; any other store that cannot be read says why
    // itself (a server out of reach, a damaged file): that is what the user can mend.
    const bool held = s.code == ErrorCode::FileLocked
        || (s.code == ErrorCode::AccessDenied && s.message.find(" en uso") != std::string::npos);
    if (held)
        return Status::error(s.code,
            "Se están copiando los datos de la firma a este lugar: espere a que la copia termine y vuelva a "
            "abrir Velmor");
    if (!s)
        return s;
    bool found = false;
    if (s = readMark(mark, found); !s || !found)
        return s;
    const std::string command(clip(mark.rec.ORDEN.view()));
    const std::string where = command == ToTheServer
        ? " en la carpeta de instalación de la estación de la que se copiaron los datos."
        : " en esta carpeta, con el valor «server» de velmor.ini puesto.";
    return Status::error(ErrorCode::AccessDenied,
        "La copia de los datos de la firma comenzada el " + mark.rec.INICIO.str()
            + " no terminó: aquí no están todos sus datos y no se pueden usar.\n"
            + "Termine la copia ejecutando de nuevo «" + command + "»" + where);
}

} // namespace vlm
