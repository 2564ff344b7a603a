#pragma once

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/file_decl.h"
#include "dictionary/fixed_string.h"

#include <optional>
#include <string>
#include <string_view>

namespace vlm {

// The Windows-style name of a table of the outside accounting program: the folder the installation
// names in the setting siscont_tables (by default the program's own folder) and the table's file name.
std::string sisContTableName(std::string_view fileName);

// What a failed opening of an outside table does: the window that asked for it does not open, and the
// user is told why: a missing table, which is never created (warning 4), a table whose columns do not
// fit (warning 1), anything else (warning 30). The program and its other windows go on.
void failSisContOpening(const FileDecl& decl, const DbfStatus& status);
// Asks whether damaged key files are to be rebuilt (warning 2); No refuses the window.
bool agreeToRebuildKeys(const FileDecl& decl, const DbfStatus& status);

// The declaration of an outside table with its name taken from the setting each time it is asked for,
// so that the forms and lists open the table where the installation keeps it.
template <class R> const FileDecl& sisContDecl()
{
    static String<100> name;
    static const FileDecl decl = [] {
        FileDecl named = FileOf<R>::decl;
        named.literalName = {};
        named.nameVariable = &name;
        return named;
    }();
    const std::string_view literal = FileOf<R>::decl.literalName;
    const auto slash = literal.find_last_of('\\');
    name = sisContTableName(slash == std::string_view::npos ? literal : literal.substr(slash + 1));
    return decl;
}

// Opens an outside table in place, with its key files kept in step, as the procedures that maintain it
// open it: damaged keys are rebuilt when the user agrees; nothing when the table cannot be opened (the
// user was told why).
template <class R> std::optional<DbfFile<R>> openSisContTable()
{
    const FileDecl& decl = sisContDecl<R>();
    const auto path = hostPath(decl.name());
    auto opened = DbfFile<R>::open(path, decl);
    if (!opened && opened.code() == DbfCode::KeysDamaged) {
        if (!agreeToRebuildKeys(decl, opened.status()))
            return std::nullopt;
        opened = DbfFile<R>::open(path, decl, DbfAccess::ReadWrite, DbfKeyRepair::Rebuild);
    }
    if (!opened) {
        failSisContOpening(decl, opened.status());
        return std::nullopt;
    }
    return std::move(opened).value();
}

} // namespace vlm
