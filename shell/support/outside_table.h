#pragma once

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/file_decl.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace vlm {

// What a failed opening of an outside table does: the window that asked for it does not open, and the
// user is told why: a missing table, which is never created (warning 4), a table whose columns do not
// fit (warning 1), anything else (warning 30: denied, a folder, not a dBase table). The table is named
// as the setting `setting` names it (`windowsName`), with the one cause and the setting to look at;
// this machine's path and the dBase layer's whole account go to support. The program and its other
// windows go on.
void failOutsideOpening(std::string_view windowsName, std::string_view setting, const DbfStatus& status);
// Asks whether damaged key files are to be rebuilt (warning 2); No refuses the window.
bool agreeToRebuildKeys(std::string_view windowsName, const DbfStatus& status);

// Opens an outside system's dBase table at its Windows-style name (from the setting `setting`, mapped
// to this machine), with its key files kept in step: damaged keys are rebuilt when the user agrees;
// nothing when the table cannot be opened (the user was told why).
template <class R>
std::optional<DbfFile<R>> openOutsideTable(std::string_view windowsName, std::string_view setting,
    const FileDecl& decl = FileOf<R>::decl, DbfAccess access = DbfAccess::ReadWrite)
{
    const std::filesystem::path path = hostPath(windowsName);
    auto opened = DbfFile<R>::open(path, decl, access);
    if (!opened && opened.code() == DbfCode::KeysDamaged) {
        if (!agreeToRebuildKeys(windowsName, opened.status()))
            return std::nullopt;
        opened = DbfFile<R>::open(path, decl, access, DbfKeyRepair::Rebuild);
    }
    if (!opened) {
        failOutsideOpening(windowsName, setting, opened.status());
        return std::nullopt;
    }
    return std::move(opened).value();
}

} // namespace vlm
