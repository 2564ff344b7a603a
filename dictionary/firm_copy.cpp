#include "dictionary/firm_copy.h"

#include "dictionary/all_files.h"
#include "dictionary/configuration.h"
#include "dictionary/engine/store_copy.h"
#include "dictionary/settings.h"

#include <vector>

namespace vlm {

namespace {

std::vector<const FileDecl*> indexedFilesIn(FilePlace place)
{
    std::vector<const FileDecl*> files;
    for (const FileDecl* decl : allFiles())
        if (decl->kind == FileKind::Indexed && decl->place == place)
            files.push_back(decl);
    return files;
}

} // namespace

Status copyFirmData(StoreKind from, StoreKind to, std::ostream& report, std::span<const FileDecl* const> firmFiles)
{
    if (setting("server").empty())
        return Status::error(ErrorCode::FileMissing, "Falta la conexión al servidor (el valor «server» de velmor.ini)");
    // The configuration first: it names the folder of the shared data. When the data cannot follow,
    // the configuration copied is taken out again, so that a second try after the repair finds the
    // receiving store as the first did.
    std::vector<const FileDecl*> copied;
    std::vector<const FileDecl*> first = indexedFilesIn(FilePlace::CurrentFolder);
    first.insert(first.end(), firmFiles.begin(), firmFiles.end());
    if (Status s = copyFiles(first, from, to, report, &copied); !s)
        return s;
    Status s = CARGA_CONFIGURACION();
    if (s)
        s = copyFiles(indexedFilesIn(FilePlace::SharedData), from, to, report);
    if (!s)
        undoCopy(copied, to);
    return s;
}

} // namespace vlm
