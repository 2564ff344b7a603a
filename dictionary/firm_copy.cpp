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

Status copyFirmData(StoreKind from, StoreKind to, std::ostream& report)
{
    if (setting("server").empty())
        return Status::error(ErrorCode::FileMissing, "Falta la conexión al servidor (el valor «server» de velmor.ini)");
    // The configuration first: it names the folder of the shared data.
    if (Status s = copyFiles(indexedFilesIn(FilePlace::CurrentFolder), from, to, report); !s)
        return s;
    if (Status s = CARGA_CONFIGURACION(); !s)
        return s;
    return copyFiles(indexedFilesIn(FilePlace::SharedData), from, to, report);
}

} // namespace vlm
